# Opens the context menu of a text box with a right click at X Y (screen
# pixels), moves into it with the Down key, and reads the menu's items as a
# screen reader learns them: from the item that takes the focus and the menu
# that holds it (Qt lists no popup among an application's windows). Prints
# each item; fails unless there are seven and every one is in Japanese.
#
#   read_context_menu.py X Y
import re
import subprocess
import sys

import pyatspi
from gi.repository import GLib

x, y = sys.argv[1], sys.argv[2]
items = []
FOCUS = "object:state-changed:focused"


def on_focus(event):
    if event.detail1 != 1 or event.source.getRoleName() != "menu item":
        return
    menu = event.source.parent
    items.extend(item.name for item in menu if item is not None and item.getRoleName() == "menu item")
    pyatspi.Registry.stop()


def program_is_listed():
    desktop = pyatspi.Registry.getDesktop(0)
    return any(app is not None and app.name == "hyakunin-drill" and app.childCount > 0 for app in desktop)


def open_menu():
    # Only once the program's windows are on the accessibility bus does the
    # menu's focus reach it; the first focus after the bus starts may still
    # be lost, so the menu is closed and opened again until it is heard.
    if not program_is_listed():
        return True
    # A program whose accessibility bridge started with the registry may not
    # hear of a listener registered early; registering again tells it anew.
    pyatspi.Registry.deregisterEventListener(on_focus, FOCUS)
    pyatspi.Registry.registerEventListener(on_focus, FOCUS)
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    # Away first: a move to where the pointer already is never ends its wait.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    subprocess.run(["xdotool", "mousemove", "--sync", x, y, "click", "3"], check=True)
    subprocess.run(["xdotool", "sleep", "0.5", "key", "Down"], check=True)
    return True  # again in two seconds, unless the focus was heard by then


def give_up():
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_focus, FOCUS)
GLib.timeout_add_seconds(2, open_menu)
GLib.timeout_add_seconds(45, give_up)
pyatspi.Registry.start()
subprocess.run(["xdotool", "key", "Escape"], check=False)

failed = len(items) != 7  # Undo, Redo, Cut, Copy, Paste, Delete, Select All
for item in items:
    # The words, without the access key "(U)" and the shortcut after a tab.
    words = re.sub(r"\(.\)", "", item.split("\t")[0])
    japanese = any(ord(c) >= 0x3000 for c in words)
    failed |= not japanese
    print(("  " if japanese else "  NOT JAPANESE: ") + item.replace("\t", " "))
if len(items) != 7:
    print(f"FAILED: {len(items)} menu items read, not 7", file=sys.stderr)
sys.exit(1 if failed else 0)
