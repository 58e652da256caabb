# Reads a client's Wayland protocol log (WAYLAND_DEBUG=client) and prints what
# the windows told the compositor, one fact a line, each window named by its
# title:
#   window TITLE app_id ID
#   window TITLE parent TITLE|none
#   window TITLE geometry WIDTH HEIGHT     (xdg window geometry, logical px)
#   window TITLE scale N                   (wl_surface.set_buffer_scale)
#   window TITLE buffer WIDTH HEIGHT       (each buffer attached, device px)
#   window TITLE pointer X Y               (where the pointer entered it)
#   window TITLE closed
#   popup PARENT anchor X Y                (where a menu opens, in PARENT)
#   popup PARENT placed X Y WIDTH HEIGHT   (where the compositor put it)
#   program says LINE                      (anything not from the protocol)
#
#   awk -f protocol_summary.awk LOG

function object(text) {
  # "xdg_toplevel@14" -> "xdg_toplevel@14"; "nil" stays "nil"
  sub(/^new id /, "", text)
  gsub(/[ ()]/, "", text)
  return text
}
function arguments(line, parts,    inner) {
  inner = line
  sub(/^[^(]*\(/, "", inner)
  sub(/\)[^)]*$/, "", inner)
  return split(inner, parts, /, /)
}
function quoted(text) {
  sub(/^"/, "", text)
  sub(/"$/, "", text)
  return text
}
function name_of(toplevel) {
  return (toplevel in title) ? title[toplevel] : toplevel
}
function window_of_surface(surface,    xdg) {
  for (xdg in surface_of_xdg) {
    if (surface_of_xdg[xdg] == surface && (xdg in toplevel_of_xdg)) return toplevel_of_xdg[xdg]
  }
  return ""
}

!/^\[ *[0-9]+\.[0-9]+\] / {
  print "program says " $0
  next
}
{
  # Requests carry " -> "; events do not.
  message = $0
  sub(/^\[[^]]*\] +(-> )?/, "", message)
  target = message
  sub(/\(.*/, "", target)
  split(target, t, ".")
  self = t[1]
  verb = t[2]
  n = arguments(message, a)
}
verb == "get_xdg_surface" { surface_of_xdg[object(a[1])] = object(a[2]) }
verb == "get_toplevel" { toplevel_of_xdg[self] = object(a[1]); xdg_of_toplevel[object(a[1])] = self }
verb == "get_popup" {
  popup_parent[object(a[1])] = object(a[2])
  popup_positioner[object(a[1])] = object(a[3])
  if (object(a[3]) in anchor) {
    split(anchor[object(a[3])], xy, " ")
    print "popup " name_of(toplevel_of_xdg[object(a[2])]) " anchor " xy[1] " " xy[2]
  }
}
verb == "set_anchor_rect" { anchor[self] = a[1] " " a[2] }
self ~ /^xdg_popup@/ && verb == "configure" && n == 4 {
  print "popup " name_of(toplevel_of_xdg[popup_parent[self]]) " placed " a[1] " " a[2] " " a[3] " " a[4]
}
verb == "set_title" && self ~ /^xdg_toplevel@/ { title[self] = quoted(a[1]) }
verb == "set_app_id" { print "window " name_of(self) " app_id " quoted(a[1]) }
verb == "set_parent" {
  print "window " name_of(self) " parent " (object(a[1]) == "nil" ? "none" : name_of(object(a[1])))
}
verb == "set_window_geometry" && (self in toplevel_of_xdg) {
  print "window " name_of(toplevel_of_xdg[self]) " geometry " a[3] " " a[4]
}
verb == "create_buffer" { buffer_size[object(a[1])] = a[3] " " a[4] }
verb == "set_buffer_scale" && (window = window_of_surface(self)) != "" {
  print "window " name_of(window) " scale " a[1]
}
verb == "attach" && object(a[1]) in buffer_size && (window = window_of_surface(self)) != "" {
  print "window " name_of(window) " buffer " buffer_size[object(a[1])]
}
self ~ /^wl_pointer@/ && verb == "enter" && (window = window_of_surface(object(a[2]))) != "" {
  printf "window %s pointer %d %d\n", name_of(window), a[3], a[4]
}
self ~ /^xdg_toplevel@/ && verb == "destroy" {
  print "window " name_of(self) " closed"
  delete toplevel_of_xdg[xdg_of_toplevel[self]]
  delete title[self]
}
self ~ /^xdg_surface@/ && verb == "destroy" {
  delete surface_of_xdg[self]
  delete toplevel_of_xdg[self]
}
