#!/usr/bin/env bash
# The drill under the desktop's light and dark preference, switched while it
# runs, as Qt itself follows it, with no qt6ct.
#
# First GNOME's preference, delivered as a GNOME desktop delivers it:
# written with gsettings into dconf, read by xdg-desktop-portal through its
# GTK back end, and sent to the program as the portal's SettingChanged. All
# of it runs for real, on the test's own session bus, with a home of its
# own; only GNOME Shell itself is not there (the portal's GTK back end needs
# none of it).
#
# Two platform themes, each with the key it follows, as a Debian user of
# GNOME gets them:
# - gtk3, the one Qt picks on GNOME where its GTK 3 plugin is installed (the
#   Qt GUI library recommends it): from Qt 6.5 it follows the "Dark style"
#   switch (org.freedesktop.appearance color-scheme), but takes its colours
#   from GTK 3, whose Adwaita stays light;
# - gnome, Qt's own theme where that plugin is not: from Qt 6.5 it follows
#   only the GTK theme's name (Adwaita-dark), and up to Qt 6.8 at least its
#   palette is made once, at the first asking, and kept.
# So through Qt 6.8 the window must stay exactly as in light (Qt 6.4 follows
# nothing at all); a later Qt may give a dark palette, and then every check
# but that one still holds.
#
# Then Plasma's Breeze and Breeze Dark under Qt's own KDE theme, which
# Qt takes under Plasma where KDE's own Qt 6 plugin is missing (Plasma 5 has
# none): Qt reads the colours of the scheme from kdeglobals at start and
# again when the portal says the scheme changed (Qt 6.4.2 does so already).
# Plasma writes kdeglobals; here the test writes it, with Breeze's colours, and stands in
# for xdg-desktop-portal's KDE back end, which is not installed, by sending
# the one signal it would send. Started in light and in dark, each switched
# to the other and back twice while it runs: the same checks as above, under
# dark the question box shows the scheme's field colour, and every light
# window shows the colours of the one started in light.
#
# Light, dark, light again, dark again, light once more: after each switch
# every control's colours are read off the screen: the designed back colours
# are there, every text reads on its back colour, the question's text too,
# and in light the window shows exactly what it showed at the start.
#
#   desktop_dark_style_test.sh PROGRAM SCREEN_PROBE QT_PLUGINS QT_TRANSLATIONS
set -euo pipefail
program=$1
PROBE=$2
qt_plugins=$3
qt_translations=$4
source "$(dirname "$0")/../harness/harness.sh"
source "$(dirname "$0")/colour_checks.sh"

# The desktop's own folders, removed with the runtime folder; the bus and all
# it starts (dconf, the portal) take them from this environment.
begin_run
export HOME=$XDG_RUNTIME_DIR/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=dconf
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
start_x
log=$XDG_RUNTIME_DIR/program.log
signals=$XDG_RUNTIME_DIR/portal-signals.log

# Whether this Qt is one known to keep its light palette under dark.
stays_light=yes
! qt_at_least 6.9.0 || stays_light=no
echo "Qt $DRILL_QT_VERSION is known to keep its light palette under dark: $stays_light"

# The portal starts the document portal, which mounts a FUSE file system in
# the runtime folder; it is unmounted even if the portal ends by KILL.
unmount_documents() {
  if mountpoint -q "$XDG_RUNTIME_DIR/doc"; then fusermount3 -u -z "$XDG_RUNTIME_DIR/doc"; fi
}
EXIT_HOOKS+=(unmount_documents)

# The portal's SettingChanged signals, counted to see each switch sent.
start_in_session dbus-monitor --session "type='signal',interface='org.freedesktop.portal.Settings',member='SettingChanged'" \
  >"$signals" 2>&1
sent_so_far() { grep -c 'member=SettingChanged' "$signals" || true; }

# THEME KEY LIGHT DARK: the platform theme, the key of
# org.gnome.desktop.interface the switch writes, its light and dark values.
cases=(
  "gtk3 color-scheme default prefer-dark"
  "gnome gtk-theme Adwaita Adwaita-dark"
)

# Writes the preference; once the program runs, waits for the portal to have
# sent it, for the program to answer over AT-SPI (it has then handled what
# came before on the bus), and for the screen to settle.
prefer() {
  local key=$1 value=$2 before
  before=$(sent_so_far)
  gsettings set org.gnome.desktop.interface "$key" "$value"
  [[ -n ${DRILL_PID:-} ]] || return 0
  sent() { (($(sent_so_far) > before)); }
  poll 30 sent || fail "the portal sent no SettingChanged for $key $value"
  read_drill --timeout 30 frame
  wait_until_settled "$(colours)"
}

# The portal runs from the start of a desktop session, whether or not the
# program asks it anything (Qt 6.4 never does): started here by a first read.
gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
  --method org.freedesktop.portal.Settings.Read org.freedesktop.appearance color-scheme >/dev/null ||
  fail "the desktop portal does not answer"

for case in "${cases[@]}"; do
  read -r theme key light dark <<<"$case"
  echo "theme $theme, $key switched between $light and $dark"
  prefer "$key" "$light"
  run=$program
  if [[ $theme == gnome ]]; then
    # Qt tries every theme plugin before its own themes, so "gnome" is
    # reached only where the GTK 3 plugin is not installed: a copy of the
    # program sees Qt's plugins without it, through a qt.conf of its own.
    own=$XDG_RUNTIME_DIR/without-gtk3
    mkdir -p "$own/plugins/platformthemes"
    for found in "$qt_plugins"/*; do
      [[ $found == */platformthemes ]] || ln -s "$found" "$own/plugins/"
    done
    for found in "$qt_plugins"/platformthemes/*; do
      [[ $found == */libqgtk3.so ]] || ln -s "$found" "$own/plugins/platformthemes/"
    done
    printf '[Paths]\nPrefix=/usr\nPlugins=%s\nTranslations=%s\n' "$own/plugins" "$qt_translations" >"$own/qt.conf"
    cp "$program" "$own/"
    run=$own/$(basename "$program")
  fi
  # GTK's own accessibility bridge stays out of the program: otherwise GTK 3,
  # loaded by the plugin, would show a second, empty application of the same
  # process to AT-SPI.
  DRILL_PID=
  start_drill env NO_AT_BRIDGE=1 QT_LOGGING_RULES='qt.qpa.theme=true' "$run" 2>"$log"
  wait_for_drill_window
  read_drawn_window "$PROBE"
  grep -q "Successfully created platform theme \"$theme\"" "$log" ||
    fail "Qt did not take the $theme platform theme: $(grep 'qt.qpa.theme' "$log")"
  read_text_areas
  FIRST=$(colours)
  FIRST_PICTURE=$XDG_RUNTIME_DIR/first.png
  "$PROBE" "$DRILL_WINDOW" --save "$FIRST_PICTURE" >/dev/null
  check_colours "$FIRST" light
  for step in "dark:$dark" "light again:$light" "dark again:$dark" "light once more:$light"; do
    name=${step%%:*}
    prefer "$key" "${step#*:}"
    check_colours "$SHOWN" "$name"
    contrast=$(awk '$1 == "Text1" { print $4 }' <<<"$SHOWN")
    awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' || fail "under $name the question's text stands out only $contrast:1"
    if [[ $name == light* || $stays_light == yes ]]; then
      check_as_at_start "$SHOWN" "$name"
    fi
  done
  press_end_button 10
  [[ $DRILL_STATUS -eq 0 ]] || fail "the program ended with status $DRILL_STATUS"
  check_nothing_left
done

# Breeze's colours as Plasma writes them into kdeglobals, light or dark: only
# the groups and keys Qt's KDE theme reads.
write_kdeglobals() {
  local view view_alternate window button text
  if [[ $1 == dark ]]; then
    view=27,30,32 view_alternate=35,38,41 window=42,46,50 button=49,54,59 text=252,252,252
  else
    view=255,255,255 view_alternate=247,247,247 window=239,240,241 button=252,252,252 text=35,38,41
  fi
  {
    printf '[General]\nColorScheme=%s\n' "$([[ $1 == dark ]] && echo BreezeDark || echo BreezeLight)"
    printf '\n[Colors:View]\nBackgroundNormal=%s\nBackgroundAlternate=%s\nForegroundNormal=%s\n' "$view" "$view_alternate" "$text"
    printf '\n[Colors:Window]\nBackgroundNormal=%s\nForegroundNormal=%s\n' "$window" "$text"
    printf '\n[Colors:Button]\nBackgroundNormal=%s\nForegroundNormal=%s\n' "$button" "$text"
    printf '\n[Colors:Tooltip]\nBackgroundNormal=%s\nForegroundNormal=%s\n' "$button" "$text"
    printf '\n[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=252,252,252\n'
  } >"$XDG_CONFIG_HOME/kdeglobals.new"
  mv "$XDG_CONFIG_HOME/kdeglobals.new" "$XDG_CONFIG_HOME/kdeglobals"
}
# The question box's field colour under Breeze Dark (View's background).
breeze_dark_field='#1B1E20'

# Plasma 5 with Debian 12's Qt, Plasma 6 with Debian 13's.
start_under_plasma() {
  DRILL_PID=
  start_drill env XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION="$(qt_at_least 6.5.0 && echo 6 || echo 5)" \
    QT_LOGGING_RULES='qt.qpa.theme=true' "$program" 2>"$log"
  wait_for_drill_window
  read_drawn_window "$PROBE"
  grep -q 'Successfully created platform theme "kde"' "$log" ||
    fail "Qt did not take its KDE platform theme: $(grep 'qt.qpa.theme' "$log")"
  read_text_areas
}

# Fails unless SHOWN has the dark field in the question box, its text
# readable on it, and every designed colour.
check_dark() {
  local name=$1 back contrast
  check_colours "$SHOWN" "$name"
  read -r back contrast < <(awk '$1 == "Text1" { print $2, $4 }' <<<"$SHOWN")
  [[ $back == "$breeze_dark_field" ]] || fail "under $name the question box shows $back, not $breeze_dark_field"
  awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' || fail "under $name the question's text stands out only $contrast:1"
  echo "ok: under $name the question box shows the scheme's field colour, its text $contrast:1"
}

# Started in light, then in dark; switched to the other and back twice while
# the drill runs. A light window shows the colours of the run started in
# light (a different question, so not the same picture), and in that run
# exactly its first picture.
light_colours=
for first in light dark; do
  echo "Plasma: started under $first, switched while the drill runs"
  write_kdeglobals "$first"
  start_under_plasma
  if [[ $first == light ]]; then
    steps=(light dark "light again" "dark again" "light once more")
  else
    steps=(dark light "dark again" "light again" "dark once more")
  fi
  for name in "${steps[@]}"; do
    if [[ $name != "${steps[0]}" ]]; then
      before=$(colours)
      write_kdeglobals "${name%% *}"
      # What the portal's KDE back end sends once Plasma has written the scheme.
      gdbus emit --session --object-path /org/freedesktop/portal/desktop \
        --signal org.freedesktop.portal.Settings.SettingChanged org.kde.kdeglobals.General ColorScheme \
        "<'$([[ $name == dark* ]] && echo BreezeDark || echo BreezeLight)'>" >/dev/null
      # The signal reaches Qt on another connection than AT-SPI's: wait for
      # the screen to change before waiting for it to settle.
      changed() { [[ $(colours) != "$before" ]]; }
      poll 30 changed || fail "under $name the window did not change"
      read_drill --timeout 30 frame
      wait_until_settled "$(colours)"
    else
      SHOWN=$(colours)
    fi
    name="$name (started in $first)"
    if [[ $name == dark* ]]; then
      check_dark "$name"
    elif [[ -z $light_colours ]]; then
      light_colours=$SHOWN FIRST=$SHOWN
      "$PROBE" "$DRILL_WINDOW" --save "$FIRST_PICTURE" >/dev/null
      check_colours "$SHOWN" "$name"
    else
      check_colours "$SHOWN" "$name"
      if [[ $SHOWN != "$light_colours" ]]; then
        diff <(echo "$light_colours") <(echo "$SHOWN") >&2 || true
        fail "under $name the controls do not show what they show when started in light"
      fi
      echo "ok: under $name every control shows the colours it shows when started in light"
      [[ $first == dark ]] || check_as_at_start "$SHOWN" "$name"
    fi
  done
  press_end_button 10
  [[ $DRILL_STATUS -eq 0 ]] || fail "the program ended with status $DRILL_STATUS"
done
check_nothing_left
