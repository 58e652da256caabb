#!/usr/bin/python3
"""The tests' one AT-SPI client: reads the drill's windows as a screen reader
does, on the session bus in DBUS_SESSION_BUS_ADDRESS (the test's own). The
program is always found by its process id. Roles and states are compared by
AT-SPI's values (Atspi.Role.PUSH_BUTTON), never by the English names AT-SPI
gives them, which change between its versions; they are written out as the
values' own names ("push button" for PUSH_BUTTON).

  atspi.py dump PID
      every control of every shown window of the program with process PID,
      one a line, fields separated by tabs:
        WINDOW KEY ROLE LEFT TOP WIDTH HEIGHT STATES VALUE TEXT_PLACE
      WINDOW is the role of its top-level window ("frame" for the drill
      window, "dialog" for the explanation window); KEY is a window's title,
      else the control's accessible description where it has one (the
      counts, the feedback line), else its accessible name; places are in
      screen pixels; STATES is a comma-separated list; VALUE is the text of a
      text box, else the accessible name (the caption of a label);
      TEXT_PLACE is, for a text box, "LEFT TOP WIDTH HEIGHT" of the box its
      text covers on the screen.
  atspi.py wait PID [--timeout SECONDS] CONDITION...
      waits until every condition holds, then dumps as above. A condition is
        WINDOW              that window is shown
        !WINDOW             no such window is shown
        WINDOW:KEY=VALUE    that control shows VALUE (!= for "does not")
        WINDOW:KEY+STATE    that control has STATE (- for "has not")
      KEY may be followed by @ROLE; of several controls that match, the
      last one counts (a menu's item comes after the menu's title).
      Fails (status 1) after the timeout, saying which condition did not
      hold and what was last seen.
  atspi.py pick KEY WINDOW ROLE FIELDS < DUMP
      of a dump, the last control that matches KEY in WINDOW (of ROLE, unless
      empty): its FIELDS, space-separated names among window key role left
      top width height states value text_place, or place (left top width
      height) and centre (x y).
  atspi.py context-menu PID X Y
      opens the context menu at X Y (screen pixels) with a right click,
      moves into it with the Down key, and prints its items, one a line, as
      a screen reader learns them: from the item that takes the focus and the
      menu that holds it (Qt lists no popup among an application's windows).

Scripts in Python import it for the same: application, windows, descendant,
text_of, centre, wait_for.

Debian's python3-pyatspi belongs to /usr/bin/python3, hence the first line.
"""

import re
import subprocess
import sys
import time

sys.stdout.reconfigure(encoding="utf-8")
sys.stderr.reconfigure(encoding="utf-8")

FIELDS = ["window", "key", "role", "left", "top", "width", "height", "states", "value", "text_place"]
WAIT_SECONDS = 60.0


class Failure(Exception):
    pass


def _atspi():
    # Imported only where the bus is read: picking from a dump needs neither.
    global pyatspi, Atspi
    import pyatspi
    from gi.repository import Atspi
    return pyatspi


def role_name(accessible):
    """The name of the role's value, "push button" for Atspi.Role.PUSH_BUTTON.

    at-spi2-core 2.56 calls that role "button", 2.46 "push button": the tests
    name each role one way, whatever the release."""
    role = accessible.getRole()
    if role == Atspi.Role.PUSH_BUTTON:
        return "push button"
    return role.value_nick.replace("-", " ")


def state_names(states):
    return sorted(Atspi.StateType(state).value_nick.replace("-", " ") for state in states.getStates())


def application(pid):
    """The program with process id pid on the accessibility bus, or None."""
    desktop = _atspi().Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away while asked
            continue
    return None


def windows(pid, role=None, name=None, showing=True):
    """The program's top-level windows, of role (an Atspi.Role) and name if given."""
    app = application(pid)
    if app is None:
        return []
    found = []
    for window in app:
        if window is None or (role is not None and window.getRole() != role):
            continue
        if name is not None and window.name != name:
            continue
        if showing and not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        found.append(window)
    return found


def descendant(root, role, name=None):
    """The first object under root of that role (and name, if given)."""
    return _atspi().findDescendant(root, lambda node: node is not None and node.getRole() == role
                                   and (name is None or node.name == name))


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return accessible.name or ""


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(accessible):
    x, y, width, height = extents(accessible)
    return x + width // 2, y + height // 2


def wait_for(find, what, seconds=WAIT_SECONDS):
    """Calls find until it returns something; raises Failure after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # the tree is still being built, or an object went away
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("%s did not appear over AT-SPI within %d seconds" % (what, seconds))
        time.sleep(0.05)


def text_place(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return ""
    if text.characterCount == 0:
        return ""
    box = text.getRangeExtents(0, text.characterCount, pyatspi.DESKTOP_COORDS)
    return " ".join(str(number) for number in box)


def controls(pid):
    """Dump lines of every control in every showing top-level window."""
    app = application(pid)
    if app is None:
        return []
    lines = []

    def walk(window, accessible):
        states = accessible.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return  # a closed menu and what it holds
        try:
            place = list(extents(accessible))
        except NotImplementedError:
            place = [0, 0, 0, 0]
        # A window by its title: the explanation window's description holds
        # its whole text, for screen readers to read after the title.
        if accessible.getRole() in (Atspi.Role.FRAME, Atspi.Role.DIALOG):
            key = accessible.name or ""
        else:
            key = accessible.description or accessible.name or ""
        fields = [window, key, role_name(accessible)] + [str(p) for p in place]
        fields += [",".join(state_names(states)), text_of(accessible), text_place(accessible)]
        lines.append("\t".join(field.replace("\t", " ").replace("\n", " ") for field in fields))
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None:
                walk(window, child)

    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None:
            walk(role_name(window), window)
    return lines


def select(rows, window, key, role):
    """The last row of that window and key (and role, unless None or empty)."""
    found = [row for row in rows if row[0] == window and row[1] == key and role in (None, "", row[2])]
    return found[-1] if found else None  # a menu's item comes after its title


CONDITION = re.compile(r"^(!?)([a-z ]+)(?::(.*?)(?:@([a-z ]+))?(=|!=|\+|-)(.*))?$")


def holds(condition, lines):
    match = CONDITION.match(condition)
    if not match:
        raise SystemExit(f"not a condition: {condition}")
    negated, window, key, role, operator, wanted = match.groups()
    rows = [line.split("\t") for line in lines]
    if key is None:
        shown = any(row[0] == window and row[2] == window for row in rows)
        return shown != bool(negated)
    row = select(rows, window, key, role)
    if row is None:
        return False
    if operator == "=":
        return row[8] == wanted
    if operator == "!=":
        return row[8] != wanted
    has = wanted in row[7].split(",")
    return has if operator == "+" else not has


def wait(pid, arguments):
    conditions = arguments
    timeout = WAIT_SECONDS
    if conditions[:1] == ["--timeout"]:
        timeout = float(conditions[1])
        conditions = conditions[2:]
    deadline = time.monotonic() + timeout
    while True:
        try:
            lines = controls(pid)
        except Exception as error:  # a window closing while it is read
            lines, failing = [], f"the read failed: {error}"
        else:
            failing = next((c for c in conditions if not holds(c, lines)), None)
        if failing is None:
            print("\n".join(lines))
            return 0
        if time.monotonic() > deadline:
            print(f"after {timeout:g} s, '{failing}' does not hold; last seen:", file=sys.stderr)
            print("\n".join(lines) or "(no window of process %d over AT-SPI)" % pid, file=sys.stderr)
            return 1
        time.sleep(0.05)


def pick(key, window, role, names):
    rows = [line.split("\t") for line in sys.stdin.read().split("\n") if line]
    rows = [row + [""] * (len(FIELDS) - len(row)) for row in rows]
    row = select(rows, window, key, role)
    if row is None:
        print(f"no control '{key}' in the {window} window", file=sys.stderr)
        return 1
    named = dict(zip(FIELDS, row))
    out = []
    for name in names.split():
        if name == "place":
            out += [named[field] for field in ("left", "top", "width", "height")]
        elif name == "centre":
            left, top, width, height = (int(named[field]) for field in ("left", "top", "width", "height"))
            out += [str(left + width // 2), str(top + height // 2)]
        else:
            out.append(named[name])
    print(" ".join(out))
    return 0


def context_menu(pid, x, y):
    from gi.repository import GLib
    registry = _atspi().Registry
    items = []
    focus = "object:state-changed:focused"

    def on_focus(event):
        try:
            if event.detail1 != 1 or event.source.getRole() != Atspi.Role.MENU_ITEM:
                return
            if event.source.get_process_id() != pid:
                return
        except Exception:  # an object that went away
            return
        menu = event.source.parent
        items.extend(item.name for item in menu if item is not None and item.getRole() == Atspi.Role.MENU_ITEM)
        registry.stop()

    def open_menu():
        # Only once the program's windows are on the accessibility bus does the
        # menu's focus reach it; the first focus after the bus starts may still
        # be lost, so the menu is closed and opened again until it is heard.
        app = application(pid)
        if app is None or app.childCount == 0:
            return True
        # A program whose accessibility bridge started with the registry may not
        # hear of a listener registered early; registering again tells it anew.
        registry.deregisterEventListener(on_focus, focus)
        registry.registerEventListener(on_focus, focus)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        # Away first: a move to where the pointer already is never ends its wait.
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "3"], check=True)
        subprocess.run(["xdotool", "sleep", "0.5", "key", "Down"], check=True)
        return True  # again in two seconds, unless the focus was heard by then

    def give_up():
        registry.stop()
        return False

    registry.registerEventListener(on_focus, focus)
    GLib.timeout_add_seconds(2, open_menu)
    GLib.timeout_add_seconds(45, give_up)
    registry.start()
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    for item in items:
        print(item)
    if not items:
        print("no menu item of process %d took the focus within 45 seconds" % pid, file=sys.stderr)
        return 1
    return 0


def main(arguments):
    command = arguments[0] if arguments else ""
    if command == "pick" and len(arguments) == 5:
        return pick(*arguments[1:])
    if command == "dump" and len(arguments) == 2:
        print("\n".join(controls(int(arguments[1]))))
        return 0
    if command == "wait" and len(arguments) >= 2:
        return wait(int(arguments[1]), arguments[2:])
    if command == "context-menu" and len(arguments) == 4:
        return context_menu(int(arguments[1]), int(arguments[2]), int(arguments[3]))
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
