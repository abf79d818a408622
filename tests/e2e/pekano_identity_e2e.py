#!/usr/bin/env python3
"""The calculator's window as a desktop sees it: its icon, its class and its title bar's buttons.

usage: pekano_identity_e2e.py <path to pekano> <path to the desktop file>

Starts a private Xvfb with a window manager and the program, and reads the window's properties
with xprop: the icon (_NET_WM_ICON) at every size a desktop asks for, with the program's own
picture in it rather than the window manager's stand-in; the class (WM_CLASS) the desktop file's
StartupWMClass names; minimise and close but no maximise in the window's Motif hints and in what
the window manager allows. Then the same icon on an error box, and Ctrl+Q closes the window.
"""
import configparser
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11session import Display, Failure, end_program, run_session  # noqa: E402

ICON_SIZES = [16, 24, 32, 48, 64, 128]
# At 128 pixels the icon is its SVG at its own size: the plus key's orange at (90, 55).
PLUS_KEY = (90, 55, 0xFFF2994A)
# _MOTIF_WM_HINTS: its flags, functions and decorations words, and their bits.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x08, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


def step(text):
    print(f"-- {text}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)


def cardinals(display, window, name):
    """A property of 32-bit numbers as a list."""
    out = display.run("xprop", "-id", window, "-len", "8000000", "-notype", "-f", name, "32c",
                      name)
    _, _, values = out.partition("=")
    check(values.strip(), f"the window has no {name}: {out.strip()!r}")
    return [int(value, 0) for value in values.replace("\n", "").split(",")]


def icons(display, window):
    """_NET_WM_ICON's pictures by size: {(width, height): pixels as ARGB numbers}."""
    values = cardinals(display, window, "_NET_WM_ICON")
    found, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        found[(width, height)] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return found


def the_icon(display, window):
    step("the window carries the program's icon at every size from 16 to 128")
    check_program_icon(display, window)


def check_program_icon(display, window):
    found = icons(display, window)
    check(sorted(found) == [(size, size) for size in ICON_SIZES],
          f"_NET_WM_ICON holds the sizes {sorted(found)}")
    x, y, colour = PLUS_KEY
    pixel = found[(128, 128)][y * 128 + x]
    check(pixel == colour, f"the 128-pixel icon has {pixel:#x} at ({x}, {y}), not the plus key's "
                           f"{colour:#x}: not the program's picture")


def the_error_box_icon(display, process, window):
    step("an error box carries the same icon")
    display.type("1/0")
    display.key("Return")
    box, = (each for each in display.wait_windows(process.pid, 2) if each != window)
    check_program_icon(display, box)
    display.key("Return")
    display.wait_windows(process.pid, 1)


def the_class(display, window, desktop_file):
    step("the window's class is the one the desktop file names")
    entry = configparser.ConfigParser(interpolation=None)
    entry.read(desktop_file, encoding="utf-8")
    expected = entry["Desktop Entry"]["StartupWMClass"]
    out = display.run("xprop", "-id", window, "-notype", "WM_CLASS")
    names = [part.strip().strip('"') for part in out.partition("=")[2].split(",")]
    check(expected in names, f"WM_CLASS is {names}, the desktop file names {expected!r}")


def the_buttons(display, window):
    step("the title bar offers minimise and close, and no maximise")
    flags, functions, decorations = cardinals(display, window, "_MOTIF_WM_HINTS")[:3]
    check(flags & 0x3 == 0x3, f"_MOTIF_WM_HINTS names no functions or decorations: {flags:#x}")
    check(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE) == MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE
          and not functions & MWM_FUNC_MAXIMIZE, f"Motif functions {functions:#x}")
    check(decorations & MWM_DECOR_MINIMIZE and not decorations & MWM_DECOR_MAXIMIZE,
          f"Motif decorations {decorations:#x}")
    allowed = display.run("xprop", "-id", window, "-notype", "_NET_WM_ALLOWED_ACTIONS")
    check("_NET_WM_ACTION_MINIMIZE" in allowed and "_NET_WM_ACTION_CLOSE" in allowed
          and "MAXIMIZE" not in allowed, f"the window manager allows {allowed.strip()}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    display = Display()
    process = None

    def steps():
        nonlocal process
        display.start_window_manager()
        print(f"display {display.name}", flush=True)
        process = display.start(sys.argv[1])
        window = display.window_of(process.pid)
        display.settled_geometry(window)
        the_icon(display, window)
        the_class(display, window, sys.argv[2])
        the_buttons(display, window)
        the_error_box_icon(display, process, window)
        step("Ctrl+Q closes the window and ends the program")
        display.key("ctrl+q")
        status = process.wait(timeout=10)
        check(status == 0, f"the program ended with status {status}")

    return run_session(display, steps, closing=lambda: end_program(process))


if __name__ == "__main__":
    sys.exit(main())
