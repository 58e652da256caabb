# Reads a client's Wayland protocol log (WAYLAND_DEBUG=client) and prints what
# the windows told the compositor, one fact a line, each window named by its
# title:
#   window TITLE app_id ID
#   window TITLE parent TITLE|none
#   window TITLE geometry WIDTH HEIGHT     (xdg window geometry, logical px)
#   window TITLE scale N                   (wl_surface.set_buffer_scale)
#   window TITLE buffer WIDTH HEIGHT       (each buffer attached, device px)
#   window TITLE pointer X Y               (where the pointer entered or moved in it)
#   window TITLE keyboard                  (it got the keyboard focus)
#   window TITLE closed
#   window TITLE closed with its frame on its way  (a frame callback asked for
#                                          and not yet answered when it closed)
#   popup TITLE anchor X Y WIDTH HEIGHT    (the menu title a menu opens under)
#   popup TITLE placed X Y WIDTH HEIGHT    (where the compositor put it)
#   program says LINE                      (anything not from the protocol)
#
#   awk -f protocol_summary.awk LOG

# "new id xdg_toplevel@14" -> "xdg_toplevel@14"
function object(text) {
  sub(/^new id /, "", text)
  return text
}
function quoted(text) {
  sub(/^"/, "", text)
  sub(/"$/, "", text)
  return text
}
# Object ids are reused once destroyed, so each toplevel gets a window number;
# facts name windows by number until the end, when every title is known (a
# window may be given its parent before its title).
function say(window, text) {
  fact_window[++facts] = window
  fact_text[facts] = text
}
function window_of_surface(surface,    xdg) {
  for (xdg in surface_of_xdg)
    if (surface_of_xdg[xdg] == surface && (xdg in window_of_xdg)) return window_of_xdg[xdg]
  return ""
}

# libwayland 1.22 and later write "[ 1234.567] {Default Queue}  -> wl_surface#7…":
# the queue's name after the time, and '#' between an interface and its id.
# Each line is read as libwayland 1.21 writes it.
function as_before(line,    out) {
  if (match(line, /^\[[^]]*\] \{[^}]*\} /)) line = substr(line, 1, index(line, "]") + 1) substr(line, RSTART + RLENGTH)
  out = ""
  while (match(line, /[]A-Za-z_0-9]#[0-9]/)) {
    out = out substr(line, 1, RSTART) "@"
    line = substr(line, RSTART + 2)
  }
  return out line
}
{ $0 = as_before($0) }

!/^\[ *[0-9]+\.[0-9]+\] / {
  say("", "program says " $0)
  next
}
{
  # "[ 1234.567]  -> wl_surface@7.attach(wl_buffer@19, 0, 0)": requests carry
  # the arrow, events do not.
  message = $0
  sub(/^\[[^]]*\] +(-> )?/, "", message)
  target = message
  sub(/\(.*/, "", target)
  self = target
  sub(/\..*/, "", self)
  verb = target
  sub(/^[^.]*\./, "", verb)
  inner = message
  sub(/^[^(]*\(/, "", inner)
  sub(/\)$/, "", inner)
  n = split(inner, a, /, /)
}
verb == "get_xdg_surface" { surface_of_xdg[object(a[1])] = a[2] }
verb == "get_toplevel" {
  window_of_xdg[self] = ++windows
  window_of_toplevel[object(a[1])] = windows
  title[windows] = object(a[1])
}
verb == "set_title" && (self in window_of_toplevel) { title[window_of_toplevel[self]] = quoted(a[1]) }
verb == "set_app_id" { say(window_of_toplevel[self], "app_id " quoted(a[1])) }
verb == "set_parent" {
  say(window_of_toplevel[self], "parent " (a[1] == "nil" ? "none" : "#" window_of_toplevel[a[1]]))
}
verb == "set_window_geometry" && (self in window_of_xdg) { say(window_of_xdg[self], "geometry " a[3] " " a[4]) }
verb == "create_buffer" { buffer_size[object(a[1])] = a[3] " " a[4] }
verb == "set_buffer_scale" && (window = window_of_surface(self)) != "" { say(window, "scale " a[1]) }
verb == "attach" && (a[1] in buffer_size) && (window = window_of_surface(self)) != "" {
  say(window, "buffer " buffer_size[a[1]])
}
self ~ /^wl_pointer@/ && verb == "enter" { pointer_in = window_of_surface(a[2]) }
self ~ /^wl_pointer@/ && verb == "leave" { pointer_in = "" }
self ~ /^wl_pointer@/ && verb == "enter" && pointer_in != "" { say(pointer_in, sprintf("pointer %d %d", a[3], a[4])) }
self ~ /^wl_pointer@/ && verb == "motion" && pointer_in != "" { say(pointer_in, sprintf("pointer %d %d", a[2], a[3])) }
self ~ /^wl_keyboard@/ && verb == "enter" && (window = window_of_surface(a[2])) != "" { say(window, "keyboard") }
verb == "set_anchor_rect" { anchor[self] = a[1] " " a[2] " " a[3] " " a[4] }
verb == "get_popup" {
  popup_window[object(a[1])] = window_of_xdg[a[2]]
  if (a[3] in anchor) say("popup " window_of_xdg[a[2]], "anchor " anchor[a[3]])
}
self ~ /^xdg_popup@/ && verb == "configure" && n == 4 {
  say("popup " popup_window[self], "placed " a[1] " " a[2] " " a[3] " " a[4])
}
verb == "frame" && (window = window_of_surface(self)) != "" { frame_of[object(a[1])] = window }
self ~ /^wl_callback@/ && verb == "done" { delete frame_of[self] }
self ~ /^xdg_toplevel@/ && verb == "destroy" {
  say(window_of_toplevel[self], "closed")
  for (callback in frame_of)
    if (frame_of[callback] == window_of_toplevel[self]) {
      say(window_of_toplevel[self], "closed with its frame on its way")
      delete frame_of[callback]
    }
  delete window_of_toplevel[self]
}
self ~ /^xdg_surface@/ && verb == "destroy" {
  delete surface_of_xdg[self]
  delete window_of_xdg[self]
}

END {
  for (i = 1; i <= facts; i++) {
    text = fact_text[i]
    if (match(text, /#[0-9]+$/)) text = substr(text, 1, RSTART - 1) title[substr(text, RSTART + 1)]
    window = fact_window[i]
    if (window == "") print text
    else if (window ~ /^popup /) print "popup " title[substr(window, 7)] " " text
    else print "window " title[window] " " text
  }
}
