#!/usr/bin/env python3
"""Runs Orca with its debug log written as it goes, so that a test can read
what Orca says while it runs: Orca keeps its log file buffered, so a GLib
timeout flushes it five times a second.

Usage: orca_with_live_log.py LOG_FILE

Orca refuses to start while another Orca of the same user runs anywhere on
the machine (it looks them up by name, not by session); this Orca has a
private bus, display and home of its own and cannot meet another, so that
check is left out.
"""
import sys

from gi.repository import GLib

ORCA = "/usr/bin/orca"


def flush_log():
    import orca.debug
    if orca.debug.debugFile:
        orca.debug.debugFile.flush()
    return True


def main():
    log_file = sys.argv[1]
    sys.argv = [ORCA, "--debug", "--debug-file", log_file]
    with open(ORCA, encoding="utf-8") as source:
        code = compile(source.read(), ORCA, "exec")
    namespace = {"__name__": "orca_launcher", "__file__": ORCA}
    exec(code, namespace)
    namespace["otherOrcas"] = lambda: []
    GLib.timeout_add(200, flush_log)
    return namespace["main"]()


if __name__ == "__main__":
    sys.exit(main())
