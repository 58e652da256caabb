#!/usr/bin/python3
"""Reads the drill's windows as a screen reader does: over AT-SPI, on the
session bus in DBUS_SESSION_BUS_ADDRESS (the test's own).

  atspi_probe.py PID dump
      every control of every shown window of the program with process PID,
      one a line, fields separated by tabs:
        WINDOW KEY ROLE LEFT TOP WIDTH HEIGHT STATES VALUE TEXT_PLACE
      WINDOW is the role of its top-level window ("frame" for the drill
      window, "dialog" for the explanation window); KEY is a window's title,
      else the control's accessible description where it has one (the counts,
      the feedback line), else its accessible name; places are in screen pixels; STATES
      is a comma-separated list; VALUE is the text of a text box, else the
      accessible name (the caption of a label); TEXT_PLACE is, for a text
      box, "LEFT TOP WIDTH HEIGHT" of the box its text covers on the screen.
  atspi_probe.py PID wait [--timeout SECONDS] CONDITION...
      waits until every condition holds, then dumps as above. A condition is
        WINDOW              that window is shown
        !WINDOW             no such window is shown
        WINDOW:KEY=VALUE    that control shows VALUE (!= for "does not")
        WINDOW:KEY+STATE    that control has STATE (- for "has not")
      KEY may be followed by @ROLE; of several controls that match, the
      last one counts (a menu's item comes after the menu's title).
      Fails (status 1) after the timeout, saying which condition did not
      hold and what was last seen.

Debian's python3-pyatspi belongs to /usr/bin/python3, hence the first line.
"""

import re
import sys
import time

import pyatspi

sys.stdout.reconfigure(encoding="utf-8")
sys.stderr.reconfigure(encoding="utf-8")


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away while asked
            continue
    return None


def value_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return accessible.name or ""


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
    """Lines of every control in every showing top-level window."""
    app = application(pid)
    if app is None:
        return []
    lines = []

    def walk(window, accessible):
        states = accessible.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return  # a closed menu and what it holds
        try:
            box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            place = [box.x, box.y, box.width, box.height]
        except NotImplementedError:
            place = [0, 0, 0, 0]
        names = sorted(pyatspi.stateToString(state) for state in states.getStates())
        # A window by its title: the explanation window's description holds
        # its whole text, for screen readers to read after the title.
        if accessible.getRoleName() in ("frame", "dialog"):
            key = accessible.name or ""
        else:
            key = accessible.description or accessible.name or ""
        fields = [window, key, accessible.getRoleName()] + [str(p) for p in place]
        fields += [",".join(names), value_of(accessible), text_place(accessible)]
        lines.append("\t".join(field.replace("\t", " ").replace("\n", " ") for field in fields))
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None:
                walk(window, child)

    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None:
            walk(window.getRoleName(), window)
    return lines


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
    found = [row for row in rows if row[0] == window and row[1] == key and role in (None, row[2])]
    if not found:
        return False
    row = found[-1]  # a menu's item comes after its title
    if operator == "=":
        return row[8] == wanted
    if operator == "!=":
        return row[8] != wanted
    has = wanted in row[7].split(",")
    return has if operator == "+" else not has


def main(arguments):
    if len(arguments) < 2 or arguments[1] not in ("dump", "wait"):
        raise SystemExit(__doc__)
    pid = int(arguments[0])
    if arguments[1] == "dump":
        print("\n".join(controls(pid)))
        return 0
    conditions = arguments[2:]
    timeout = 60.0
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


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
