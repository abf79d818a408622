#!/usr/bin/env python3
"""Runs a command that ends by opening the calculator, and uses the window it opens.

usage: answer_one_line.py [--timeout SECONDS] [--line TEXT --answer TEXT] -- COMMAND [ARGUMENT...]

Starts a private Xvfb and runs COMMAND with DISPLAY set to it, as a user runs `scripts/run` on
a desktop: the command may first install packages and build for many minutes. Once a window
titled Pekano appears, types 2(3+4) (or --line) and Return, reads the line back through
select-all, copy and the clipboard, expects 2*(3+4)=14 (or --answer), and closes the window from
its menu. Passes when the command
then ends with status 0. The command's own output goes to this program's output.

The window is found by its title rather than its process: the command may run the program in a
namespace of its own, where the process id the window gives is not the one seen here.
"""
import argparse
import os
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pekano_window import PROMPT, PekanoWindow, close_by_the_menu  # noqa: E402
from x11session import Display, Failure  # noqa: E402

LINE = "2(3+4)"
ANSWER = "2*(3+4)=14"
FAILURE_PICTURE = "answer-one-line-failure.png"


class WindowProcess:
    """What PekanoWindow needs of a process: the id its window gives, and a wait for the end of
    the command that started it."""

    def __init__(self, pid, command):
        self.pid = pid
        self.command = command

    def wait(self, timeout=None):
        return self.command.wait(timeout=timeout)

    def poll(self):
        return self.command.poll()


def wait_for_window(display, command, timeout):
    """The id of the first visible window titled Pekano; fails if the command ends first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if command.poll() is not None:
            raise Failure(f"the command ended with status {command.returncode} before a window "
                          "appeared")
        found = display.run("xdotool", "search", "--onlyvisible", "--name", "^Pekano",
                            check=False).split()
        if found:
            return found[0]
        time.sleep(1)
    raise Failure(f"no window within {timeout} s")


def use_the_window(display, command, timeout, line, answer):
    started = time.monotonic()
    window_id = wait_for_window(display, command, timeout)
    print(f"-- the window appeared after {time.monotonic() - started:.0f} s", flush=True)
    pid = int(display.run("xdotool", "getwindowpid", window_id).strip())
    window = PekanoWindow(display, WindowProcess(pid, command))
    print(f"-- typing {line} and Return", flush=True)
    window.focus_line()
    display.type(line)
    display.key("Return")
    window.expect_line(answer)
    window.wait_title(PROMPT)
    print(f"-- the line reads {answer}; 閉じる closes the window", flush=True)
    close_by_the_menu(window)
    return window


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timeout", type=float, default=1800,
                        help="seconds to wait for the window (default 1800)")
    parser.add_argument("--line", default=LINE, help=f"what to type (default {LINE})")
    parser.add_argument("--answer", default=ANSWER,
                        help=f"what the line must read after Return (default {ANSWER})")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    display = Display()
    print(f"-- display {display.name}", flush=True)
    # Full-width characters have no key of their own: they get one before the program starts.
    beyond_ascii = "".join(character for character in options.line if ord(character) > 127)
    if beyond_ascii:
        display.bind_keys(beyond_ascii)
    command = subprocess.Popen(options.command, env=dict(os.environ, DISPLAY=display.name))
    window_id = None
    try:
        use_the_window(display, command, options.timeout, options.line, options.answer)
        print("ok", flush=True)
        return 0
    except Failure:
        traceback.print_exc()
        if command.poll() is None:
            found = display.run("xdotool", "search", "--onlyvisible", "--name", "^Pekano",
                                check=False).split()
            window_id = found[0] if found else None
        if window_id is not None:
            display.screenshot(window_id, FAILURE_PICTURE)
            print(f"picture of the window: {os.path.abspath(FAILURE_PICTURE)}")
        return 1
    finally:
        if command.poll() is None:
            command.kill()
            command.wait()
        display.close()


if __name__ == "__main__":
    sys.exit(main())
