"""Drives the calculator's window on an X display: its menu bar, expression line and keypad.

Positions come from the window's designed layout (the expression line 29 pixels high across the
top of the client area, the keypad buttons at their designed places inside the panel) and, for the
menu bar, whose item widths depend on the font, from a picture of the bar: the six captions are
found as six runs of ink separated by the items' padding.
"""
import collections
import os

from x11session import Failure, poll

EDIT_HEIGHT = 29
PANEL_OPEN_HEIGHT = 131
BUTTON_HEIGHT = 25
MENU = ("閉じる", "式の消去", "式の貼り付け", "答えのコピー", "履歴の消去", "キーボードの表示")
PROMPT_AT_START = "Pekano 　式を入力してリターンキーを押してください。"
PROMPT = "Pekano  式を入力してリターンキーを押してください。"
PASTE_TOO_LONG = "Pekano  貼り付ける式が長すぎます。"

# Caption: (left, top, width) inside the panel as designed; the open panel is one pixel taller
# than designed, so every row ends one pixel lower.
BUTTONS = {
    "7": (257, 6, 41), "8": (304, 6, 41), "9": (351, 6, 41),
    "4": (257, 37, 41), "5": (304, 37, 41), "6": (351, 37, 41),
    "1": (257, 68, 41), "2": (304, 68, 41), "3": (351, 68, 41),
    "0": (257, 99, 88), "・": (351, 99, 41),
    "÷": (398, 6, 41), "×": (398, 37, 41), "－": (398, 68, 41), "＋": (398, 99, 41),
    "Ｃ": (445, 6, 41), "（": (445, 37, 41), "）": (445, 68, 41), "＝": (445, 99, 41),
    "AC": (492, 6, 41),
}
OPEN_PANEL_SHIFT = PANEL_OPEN_HEIGHT - 130


def ink_runs(columns_with_ink, max_gap):
    """Groups sorted column numbers into (first, last) runs, joining gaps of up to max_gap."""
    runs = []
    for column in columns_with_ink:
        if runs and column - runs[-1][1] <= max_gap + 1:
            runs[-1][1] = column
        else:
            runs.append([column, column])
    return [tuple(run) for run in runs]


class PekanoWindow:
    def __init__(self, display, process):
        self.display = display
        self.process = process
        self.id = display.window_of(process.pid)
        x, y, width, height = display.settled_geometry(self.id)
        # At start the window holds the menu bar and the expression line only.
        self.menu_height = height - EDIT_HEIGHT
        if not 10 <= self.menu_height <= 60:
            raise Failure(f"window {width}x{height} at start: not a menu bar over one line")
        self.menu_centres = self._find_menu_items()

    def origin(self):
        x, y, _, _ = self.display.geometry(self.id)
        return x, y

    def _find_menu_items(self):
        width, _, rows = self.display.pixels(self.id)
        bar = rows[:self.menu_height]
        background = collections.Counter(pixel for row in bar for pixel in row).most_common(1)[0][0]

        def is_ink(pixel):
            return sum(abs(a - b) for a, b in zip(pixel, background)) > 120

        # Rows that are mostly ink are borders or separators, not text.
        text_rows = [row for row in bar if sum(map(is_ink, row)) < width // 2]
        columns = [x for x in range(width) if any(is_ink(row[x]) for row in text_rows)]
        runs = ink_runs(columns, max_gap=5)
        if len(runs) != len(MENU):
            raise Failure(f"expected {len(MENU)} menu captions in the bar, found runs {runs}")
        # Longer captions make wider runs: a check that the runs are the captions in order.
        widths = [last - first for first, last in runs]
        for (a, b), (wa, wb) in zip(zip(MENU, MENU[1:]), zip(widths, widths[1:])):
            if (len(a) < len(b)) != (wa < wb) and len(a) != len(b):
                raise Failure(f"menu runs {runs} do not match the captions {MENU}")
        return {caption: (first + last) // 2 for caption, (first, last) in zip(MENU, runs)}

    def menu(self, caption):
        x, y = self.origin()
        self.display.click(x + self.menu_centres[caption], y + self.menu_height // 2)

    def answer_afresh(self, expressions):
        """Clears the history and the line, answers each expression in turn and clears the line
        after each, so that they are all that Up can bring back."""
        self.menu("履歴の消去")
        self.menu("式の消去")
        for expression in expressions:
            self.display.type(expression)
            self.display.key("Return")
            self.display.key("Escape")

    def toggle_keypad(self):
        """Clicks キーボードの表示 (or 非表示) and waits for the slide to finish; returns
        the window heights before and after."""
        _, _, _, before = self.display.settled_geometry(self.id)
        self.menu("キーボードの表示")
        return before, self.wait_slide_from(before)

    def wait_slide_from(self, height):
        """Waits for a slide that began at this window height to come to rest; returns the height
        it ends at. While the panel grows behind a history box the window keeps its height for up
        to half a second, longer than a settled window is waited for: from the first change of
        height on, it changes at every step until the slide ends."""
        poll("the keypad to start sliding",
             lambda: True if self.display.geometry(self.id)[3] != height else None)
        return self.display.settled_geometry(self.id)[3]

    def focus_line(self, button=1):
        """Clicks the line's right end: the caret goes to the end of a short line; the middle
        button pastes the selection there."""
        x, y = self.origin()
        self.display.click(x + 540, y + self.menu_height + EDIT_HEIGHT // 2, button)

    def title(self):
        return self.display.title(self.id)

    def wait_title(self, expected):
        poll(f"the title {expected!r} (now {self.title()!r})",
             lambda: True if self.title() == expected else None)

    def line(self):
        """The expression line's text, read by select-all and copy; leaves the caret at the end."""
        sentinel = "\u2063pekano-e2e-sentinel"
        self.display.set_clipboard(sentinel)
        self.display.key("ctrl+a", "ctrl+c")

        def copied():
            text = self.display.clipboard()
            return None if text in (None, sentinel) else text

        text = poll("the line on the clipboard after ctrl+c", copied)
        self.display.key("End")
        return text

    def expect_line(self, expected):
        text = self.line()
        if text != expected:
            raise Failure(f"the line reads {text!r}, expected {expected!r}")

    def panel_top(self):
        """Top of the open keypad inside the client area, from the window's height."""
        _, _, _, height = self.display.geometry(self.id)
        return height - self.menu_height - PANEL_OPEN_HEIGHT

    def button(self, caption):
        left, top, width = BUTTONS[caption]
        # The keypad moves when the history box grows: aim at where it has come to rest.
        x, y, _, _ = self.display.settled_geometry(self.id, quiet_s=0.15)
        self.display.click(x + left + width // 2,
                           y + self.menu_height + self.panel_top() + top + OPEN_PANEL_SHIFT
                           + BUTTON_HEIGHT // 2)

    def wait_windows(self, count):
        """Waits until the program shows `count` windows: its own, and an error box over it."""
        self.display.wait_windows(self.process.pid, count)

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except Exception:
            raise Failure(f"the program did not end within {timeout} s")


def close_by_the_menu(window):
    """閉じる closes the window, and the program ends with status 0."""
    window.menu("閉じる")
    status = window.wait_exit()
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def picture_on_failure(display, window, process, path):
    """A picture of the window as the failure left it, while the program still runs."""
    if window is not None and process.poll() is None:
        display.screenshot(window.id, path)
        print(f"picture of the window: {os.path.abspath(path)}")
