#!/usr/bin/env python3
"""The calculator on a real X display, used the way a person uses it.

usage: pekano_e2e.py <path to pekano>

Starts a private Xvfb, starts the program, types ASCII and full-width text with xdotool, evaluates
with Return and with the keypad's Enter, reads the expression line back through select-all, copy
and xclip, reads the window title, clicks menu items and keypad buttons with the mouse, toggles
the keypad while an answer shows and answers while it slides, closes error boxes with Return,
brings earlier expressions back with Up and Down, and closes the window from its menu. Pastes
too long for the line, by keys, menu and middle click, must leave the line as it was and say
so in the title; a pasted spreadsheet column is refused by name and an account's ▲ is a minus. Any failure, a display that does not start included, ends with a non-zero
exit and a picture of the window next to the test's working directory.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pekano_window import (EDIT_HEIGHT, PANEL_OPEN_HEIGHT, PASTE_TOO_LONG,  # noqa: E402
                           PROMPT, PROMPT_AT_START, PekanoWindow, close_by_the_menu,
                           picture_on_failure)
from x11session import Display, Failure, end_program, poll, run_session  # noqa: E402

FAILURE_PICTURE = "pekano-e2e-failure.png"
FULL_WIDTH = "２３＋４"  # typed below as 「２(３＋４)」


def step(text):
    print(f"-- {text}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)


def keyboard(window, display):
    step("start-up: the prompt in the title")
    window.wait_title(PROMPT_AT_START)

    step("ASCII and Return")
    window.focus_line()
    display.type("1+2")
    display.key("Return")
    window.expect_line("1+2=3")
    window.wait_title(PROMPT)

    step("typing after an answer keeps the keystroke; the keypad's Enter")
    display.type("*4")
    display.key("KP_Enter")
    window.expect_line("1+2*4=9")

    step("full-width text")
    window.menu("式の消去")
    display.type("２(３＋４)")
    display.key("KP_Enter")
    window.expect_line("2*(3+4)=14")

    step("答えのコピー puts the result on the clipboard")
    display.set_clipboard("not the answer")
    window.menu("答えのコピー")
    poll("the answer on the clipboard", lambda: True if display.clipboard() == "14" else None)
    window.expect_line("2*(3+4)=14")

    step("a status message in the title")
    window.menu("式の消去")
    display.type("5*")
    display.key("Return")
    window.wait_title("Pekano  式の最後に記号があります。")
    window.expect_line("5*")


def long_pastes(window, display):
    too_long = "1+" * 20_000  # 40,000 characters
    pastes = (("Ctrl+V", lambda: display.key("ctrl+v")),
              ("Shift+Insert", lambda: display.key("shift+Insert")),
              ("式の貼り付け", lambda: window.menu("式の貼り付け")),
              ("a middle click", lambda: window.focus_line(button=2)))
    for how, paste in pastes:
        step(f"{how}: a paste the line cannot hold goes in not at all, and the title says so")
        window.menu("式の消去")
        display.type("1+2")
        display.key("Return")
        window.wait_title(PROMPT)
        display.type("+3")
        display.set_clipboard(too_long, "primary" if how == "a middle click" else "clipboard")
        paste()
        window.wait_title(PASTE_TOO_LONG)
        window.expect_line("1+2+3")

    step("a middle click pastes a selection that fits where it is clicked")
    display.set_clipboard("*4", "primary")
    window.focus_line(button=2)
    window.expect_line("1+2+3*4")


def document_pastes(window, display):
    step("a pasted spreadsheet column is refused, the title naming the line break")
    window.menu("式の消去")
    display.set_clipboard("1,200\n3,400\n5,600")
    display.key("ctrl+v")
    display.key("Return")
    window.wait_title("Pekano  数の間の「改行」は読めません。")
    line = window.line()
    check("1,200" in line and "5,600" in line and "=" not in line,
          f"the refused column left the line reading {line!r}")

    step("a pasted negative amount of an account is answered as one")
    window.menu("式の消去")
    display.set_clipboard("▲1,200")
    display.key("ctrl+v")
    display.key("Return")
    window.expect_line("-1200=-1200")
    window.wait_title(PROMPT)


def keypad(window, display):
    step("キーボードの表示 slides the keypad open under the history")
    collapsed, opened = window.toggle_keypad()
    history_height = collapsed - window.menu_height - (EDIT_HEIGHT - 1)
    check(history_height > 17, f"no history box under the line (window height {collapsed})")
    # The panel slides down 3 pixels a tick until it clears the line and the history box.
    panel_top = -(-(EDIT_HEIGHT + history_height) // 3) * 3
    check(opened == window.menu_height + panel_top + PANEL_OPEN_HEIGHT,
          f"open keypad: window height {opened}, expected the panel at {panel_top}, "
          f"{PANEL_OPEN_HEIGHT} high, under a {window.menu_height}-pixel menu bar")

    step("keypad buttons build and evaluate an expression")
    window.menu("式の消去")
    for caption in ("7", "×", "（", "1", "＋", "2", "9", "Ｃ", "）", "＝"):
        window.button(caption)
    window.expect_line("7*(1+2)=21")
    window.wait_title(PROMPT)

    step("AC empties the line; the digits and the point")
    window.button("AC")
    for caption in ("0", "・", "5", "÷", "4", "－", "3", "6", "8", "＝"):
        window.button(caption)
    window.expect_line("0.5/4-368=-367.875")


def answers_slides_and_boxes(window, display):
    step("toggling the keypad while an answer shows keeps the answer and the next keys")
    window.menu("式の消去")
    display.type("2+2")
    display.key("Return")
    display.type("*3")
    display.key("Return")
    window.expect_line("2+2*3=8")
    window.toggle_keypad()
    display.type("+1")
    window.expect_line("2+2*3+1")
    display.key("Return")
    window.expect_line("2+2*3+1=9")

    step("Return at once after キーボードの表示: the keypad still slides all the way out")
    window.menu("式の消去")
    display.type("2+3")
    _, _, _, closed = display.settled_geometry(window.id)
    window.menu("キーボードの表示")
    display.key("Return")
    window.expect_line("2+3=5")
    display.type("+1")
    # The top row stands where the open keypad under the history puts it. The history is full
    # already: the answer it takes leaves its height, and the window's, as they were.
    window.wait_slide_from(closed)
    window.button("7")
    window.expect_line("2+3+17")

    answers = (("＝", lambda: window.button("＝")), ("Return", lambda: display.key("Return")))
    for how, answer in answers:
        step(f"after the error box of {how}, closed with Return, the next keys go into the line")
        window.menu("式の消去")
        display.type("1/0")
        answer()
        window.wait_windows(2)
        display.key("Return")
        window.wait_windows(1)
        display.type("+5")
        window.expect_line("1/0+5")

    step("Return again and again on an answer line changes nothing")
    window.menu("式の消去")
    display.type("1+2")
    display.key("Return")
    _, _, _, height = display.settled_geometry(window.id)
    display.key(*["Return"] * 20)
    window.expect_line("1+2=3")
    _, _, _, height_after = display.settled_geometry(window.id)
    check(height_after == height, f"the window grew from {height} to {height_after}: "
          "the answer went into the history again")


def history_lines(window, display):
    """The history box's lines, read by going to it with Tab, select-all and copy; Shift+Tab goes
    back to the line."""
    sentinel = "\u2063pekano-e2e-sentinel"
    display.set_clipboard(sentinel)
    display.key("Tab", "ctrl+a", "ctrl+c")

    def copied():
        text = display.clipboard()
        return None if text in (None, sentinel) else text
    text = poll("the history on the clipboard after ctrl+c", copied)
    display.key("shift+Tab")
    return text.split("\n")


def earlier_expressions(window, display):
    step("Up and Down bring back the expressions answered, and the draft")
    window.answer_afresh(("1+2", "3*4", "10-5"))
    display.type("7+")
    for key, expected in (("Up", "10-5"), ("Up", "3*4"), ("Up", "1+2"), ("Up", "1+2"),
                          ("Down", "3*4"), ("Down", "10-5"), ("Down", "7+")):
        display.key(key)
        window.expect_line(expected)

    step("on an answer line, Up gives its expression and moves the answer into the history once")
    display.key("Escape")
    display.type("6*7")
    display.key("Return")
    window.expect_line("6*7=42")
    display.key("Up")
    window.expect_line("6*7")
    lines = history_lines(window, display)
    check(lines[-2:] == ["10-5=5", "6*7=42"] and lines.count("6*7=42") == 1,
          f"the history reads {lines!r}, expected 6*7=42 once, at its end")
    display.key("Up")
    window.expect_line("10-5")

    step("after 履歴の消去, Up brings nothing back")
    window.menu("履歴の消去")
    window.menu("式の消去")
    display.type("8")
    display.key("Up")
    window.expect_line("8")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    display = Display()
    print(f"display {display.name}", flush=True)
    display.bind_keys(FULL_WIDTH)
    process = display.start(sys.argv[1])
    window = None

    def steps():
        nonlocal window
        window = PekanoWindow(display, process)
        keyboard(window, display)
        long_pastes(window, display)
        document_pastes(window, display)
        keypad(window, display)
        answers_slides_and_boxes(window, display)
        earlier_expressions(window, display)
        step("閉じる closes the window and ends the program")
        close_by_the_menu(window)

    return run_session(
        display, steps,
        on_failure=lambda: picture_on_failure(display, window, process, FAILURE_PICTURE),
        closing=lambda: end_program(process))


if __name__ == "__main__":
    sys.exit(main())
