#!/usr/bin/env python3
"""Takes the drill as a screen-reader user does and checks what Orca says.

Usage: drive_drill.py ORCA_LOG VERSES PID

Finds the drill over AT-SPI by its process id PID (through the tests' one
AT-SPI client, tests/harness/atspi.py), reads the question and the ten
choices from the boxes as Orca does, works out the answer slot from VERSES
(what verse_dump prints: the verses and choice prefixes as the program holds
them), clicks with the X server's pointer (xdotool), and after each step
waits for the lines Orca writes to its debug log as "SPEECH OUTPUT". Every
wait is for a line, never for a fixed time. Exits 0 when every step was
spoken as it should be, 1 with the reason otherwise.
"""
import os
import re
import subprocess
import sys
import time

# The client is imported from the source tree, which a test leaves as it was.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import atspi  # noqa: E402  the tests' one AT-SPI client
from atspi import Failure, descendant, text_of  # noqa: E402
from gi.repository import Atspi  # noqa: E402

WAIT_SECONDS = 90  # a busy two-core machine can take long to start Orca and the program
FULL_WIDTH_DIGITS = str.maketrans("0123456789", "０１２３４５６７８９")


class OrcaSpeech:
    """What Orca has said so far, read from its debug log as it grows."""

    # "09:48:33.152843 - SPEECH OUTPUT: 'one text.'{'established': False}"
    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{[^{}]*\}\s*$")

    def __init__(self, path):
        self.path = path
        self.spoken = []
        self._offset = 0
        self._partial = b""

    def _read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                chunk = log.read()
        except FileNotFoundError:
            return
        self._offset += len(chunk)
        # Only whole lines: Orca's buffer may have been flushed in mid-line.
        lines = (self._partial + chunk).split(b"\n")
        self._partial = lines.pop()
        for line in lines:
            match = self.LINE.search(line.decode("utf-8", errors="replace"))
            if match:
                self.spoken.append(match.group(1))

    def mark(self):
        self._read()
        return len(self.spoken)

    def since(self, mark):
        self._read()
        return self.spoken[mark:]

    def wait_for(self, mark, what, check, seconds=WAIT_SECONDS):
        """Waits until the speech since mark passes check; returns it."""
        deadline = time.monotonic() + seconds
        while True:
            said = self.since(mark)
            if check(said):
                return said
            if time.monotonic() > deadline:
                raise Failure("Orca did not say %s within %d seconds; it said: %r" % (what, seconds, said))
            time.sleep(0.1)


def joined(said):
    return " ".join(said)


def wait_for_object(find, what, seconds=WAIT_SECONDS):
    return atspi.wait_for(find, what, seconds)


def window_of(pid, role, title):
    """The program's shown top-level window of that role and title, or None."""
    found = atspi.windows(pid, role, title)
    return found[0] if found else None


def give_focus(pid):
    """Gives the drill window the keyboard focus, as a window manager would on opening it.

    Found by the program's process, not by its title: the title is Japanese,
    and xdotool matches titles in the locale's encoding."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           check=True, capture_output=True, text=True, timeout=WAIT_SECONDS).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=True, timeout=WAIT_SECONDS)


def click(obj):
    x, y = atspi.centre(obj)
    # No --sync: with the pointer already in place, xdotool would wait for a
    # move that never comes. The server takes the move and the click in order.
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def press(key):
    subprocess.run(["xdotool", "key", key], check=True)


def program_verses(path):
    """Upper verse to lower verse, and each slot's choice prefix, as verse_dump printed them."""
    lowers, prefixes = {}, {}
    with open(path, encoding="utf-8") as dump:
        for line in dump.read().split("\n"):
            fields = line.split("\t")
            if fields[0] == "verse" and len(fields) == 4:
                lowers[fields[2]] = fields[3]
            elif fields[0] == "prefix" and len(fields) == 3:
                prefixes[int(fields[1])] = fields[2]
    if len(lowers) != 100 or len(prefixes) != 10:
        raise Failure("%s holds %d verses and %d prefixes, not 100 and 10" % (path, len(lowers), len(prefixes)))
    return lowers, prefixes


def answer_slot(question, boxes, lowers, prefixes):
    lower = lowers[text_of(question)]
    for slot, box in boxes.items():
        if text_of(box) == prefixes[slot] + lower:
            return slot
    raise Failure("no box shows the lower verse %r" % lower)


def counts(right, wrong):
    return "正解 %d、間違い %d" % (right, wrong)


def expect_once(said, text, what):
    times = joined(said).count(text)
    if times != 1:
        raise Failure("Orca said %s %d times, not once: %r" % (what, times, said))


def main():
    log, verses, pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    speech = OrcaSpeech(log)
    lowers, prefixes = program_verses(verses)

    start = 0
    window = wait_for_object(lambda: window_of(pid, Atspi.Role.FRAME, "百人一首"), "the drill window")
    question = wait_for_object(lambda: descendant(window, Atspi.Role.TEXT, "問題"), "the question box")
    boxes = {slot: wait_for_object(
        lambda slot=slot: descendant(window, Atspi.Role.TEXT, "選択肢" + str(slot).translate(FULL_WIDTH_DIGITS)),
        "choice box %d" % slot) for slot in range(1, 11)}
    next_button = wait_for_object(lambda: descendant(window, Atspi.Role.PUSH_BUTTON, "次へ"), "the button 次へ")

    # Orca reads the window's first focus, the question box, once the window is
    # active: its name, then its verse. The verse alone is not enough: the drill
    # also says it as it shows the question, which Orca 48 hears before the
    # window is active, and a Tab pressed before Orca has moved to the question
    # box is taken by Orca 48 as a move it has already made, and not read.
    give_focus(pid)
    upper = text_of(question)

    def question_box_read(said):
        focus = [at for at, spoken in enumerate(said) if spoken.startswith("問題")]
        return bool(focus) and upper.rstrip() in joined(said[focus[0]:])
    speech.wait_for(start, "the question box at start", question_box_read)
    print("ok: at start Orca reads the question box whole")

    # Every choice read whole, its last character included, as the Tab key reaches it.
    for slot in range(1, 11):
        mark = speech.mark()
        press("Tab")
        choice = text_of(boxes[slot]).rstrip()
        speech.wait_for(mark, "choice %d whole (%r)" % (slot, choice), lambda said: choice in joined(said))
    print("ok: Tab reaches each choice and Orca reads it whole")

    # The answer, read before a verse is typed over one of the choices.
    answer = answer_slot(question, boxes, lowers, prefixes)
    wrong = 1 if answer != 1 else 2
    print("the answer is in slot %d; slot %d is wrong" % (answer, wrong))

    # A verse that ends in its last character, no blank after it, typed into
    # the focused box (nothing reacts to typing) and read on the next visit:
    # a text read short loses a character that is heard.
    unpadded = next(lower for lower in lowers.values() if not lower.endswith(" "))
    boxes[10].queryEditableText().setTextContents(unpadded)
    wait_for_object(lambda: text_of(boxes[10]) == unpadded, "the typed verse")
    # Away and back, each move heard before the next: Orca skips a focus that
    # a newer one follows in its queue.
    mark = speech.mark()
    press("shift+Tab")
    speech.wait_for(mark, "choice 9 again", lambda said: any(s.startswith("選択肢９") for s in said))
    mark = speech.mark()
    press("Tab")

    def read_whole(said):
        # What follows the box's name on its last visit: the verse, perhaps "selected".
        visits = [at for at, spoken in enumerate(said[:-1]) if spoken.startswith("選択肢１０")]
        if not visits:
            return False
        read = said[visits[-1] + 1]
        for ending in (" selected.", "."):
            if read.endswith(ending):
                read = read[:-len(ending)]
                break
        if read != unpadded and unpadded[:-1] in read:
            raise Failure("Orca read the box short: %r for %r" % (read, unpadded))
        return read == unpadded

    speech.wait_for(mark, "the typed verse %r whole after the box's name" % unpadded, read_whole)
    print("ok: a verse with no blank after it is read to its last character")

    steps = [
        ("the first miss", "間違いです。" + counts(0, 0)),
        ("the second miss", "間違いです。" + counts(0, 0)),
        ("the reveal", "正解は%2d番です。" % answer + counts(0, 1)),
    ]
    for what, said_text in steps:
        mark = speech.mark()
        click(boxes[wrong])
        said = speech.wait_for(mark, "%s: %r" % (what, said_text), lambda said: said_text in joined(said))
        print("ok: after %s Orca says %r" % (what, said_text))
        last = (mark, said_text, what)

    mark = speech.mark()
    click(next_button)
    new_upper = wait_for_object(lambda: (lambda t: t if t != upper else None)(text_of(question)), "the next question")
    speech.wait_for(mark, "the new upper verse %r" % new_upper.rstrip(),
                    lambda said: new_upper.rstrip() in joined(said))
    expect_once(speech.since(last[0]), last[1], last[2])
    print("ok: after 次へ Orca reads the new upper verse whole")

    answer = answer_slot(question, boxes, lowers, prefixes)
    mark = speech.mark()
    click(boxes[answer])
    said_text = "正解です。" + counts(1, 1)
    speech.wait_for(mark, "the right answer: %r" % said_text, lambda said: said_text in joined(said))
    last = (mark, said_text, "the right answer")
    print("ok: after the right answer Orca says %r" % said_text)

    mark = speech.mark()
    # The menu 説明 on the menu bar, then its item 説明 in the menu that opens.
    menu_bar = descendant(window, Atspi.Role.MENU_BAR)
    menu = wait_for_object(lambda: next(child for child in menu_bar if child.name == "説明"), "the menu 説明")
    click(menu)
    def menu_item():
        # Qt hangs the open menu under the menu bar's item; other toolkits make it a window of its own.
        for top in [menu] + [top for top in atspi.windows(pid, showing=False) if top != window]:
            item = atspi.pyatspi.findDescendant(top, lambda n: n is not None and n.name == "説明" and n.getRole() in (
                Atspi.Role.MENU_ITEM, Atspi.Role.MENU) and n.getState().contains(Atspi.StateType.SHOWING))
            if item:
                return item
        return None

    # The open menu takes the keys; its one item is chosen with them, as its
    # place on screen is only known once the menu has settled.
    wait_for_object(menu_item, "the menu item 説明")
    press("Down")
    press("Return")
    explanation = wait_for_object(lambda: window_of(pid, Atspi.Role.DIALOG, "説明"), "the explanation window")
    texts = [label.name for label in atspi.pyatspi.findAllDescendants(explanation,
                                                                      lambda n: n.getRole() == Atspi.Role.LABEL)]
    expected = ["説明"] + texts

    def in_order(said):
        spoken = joined(said)
        at = 0
        for text in expected:
            at = spoken.find(text, at)
            if at < 0:
                return False
            at += len(text)
        return True

    said = speech.wait_for(mark, "the explanation window's title and then its texts %r" % expected, in_order)
    expect_once(speech.since(last[0]), last[1], last[2])
    print("ok: the explanation window is read: its title, then its texts: %r" % said)

    close = descendant(explanation, Atspi.Role.PUSH_BUTTON, "分かりました")
    click(close)
    wait_for_object(lambda: window_of(pid, Atspi.Role.DIALOG, "説明") is None, "the explanation window's closing")
    click(descendant(window, Atspi.Role.PUSH_BUTTON, "終了"))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
