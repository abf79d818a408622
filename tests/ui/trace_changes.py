#!/usr/bin/env python3
"""Which characterisation sequences a change of behaviour changed, and whether each change is of
a kind that was meant.

usage: trace_changes.py OLD NEW [--ignore NAME]... [--expect KIND]...

OLD and NEW are directories of .trace files or git revisions (their tests/ui/traces). For every
sequence whose trace differs, the first step that differs is found and put down to the first of
the expected kinds that explains it, judged on what the old trace shows up to that step. Prints
one line per changed sequence and a count per kind; exits with 1 when a sequence changed that no
expected kind explains. --ignore drops an observation from both sides before comparing, for a
change of what the traces observe.

Kinds, each also bound in what it may change at that step:
  equals-key              the keypad's ＝ was clicked at that step and kept the focus before
  return-on-answer        Return or ＝ on an answer line unchanged since it was answered, which
                          before answered it again: one more copy in the history, or a status
                          message where the answer line fails its own check
  toggle-during-answer    the keypad was toggled while an answer line showed, which before lost
                          the answer for the history and the first key after it
  answer-during-slide     Return or ＝ during a slide, which before stopped the slide where it was
                          (an answer) or at the status message's tick (a failed check)
  toggle-with-status-due  the keypad was toggled while a status message was still to come, which
                          before kept the message from showing
  shut-after-early-clear  the keypad was shut after clearing the history had moved it down before
                          it grew, which before left it a step up, in sight under the line
  toggled-back-at-once    the keypad was toggled and toggled back before the slide's next step,
                          which before took a step past where it was going: the shut panel a step
                          lower than the line, the open one a step further down
  up-down-key             the step presses Up or Down where the sequence pressed a caret key
                          (Left, Right, Home or End) before, when Up and Down joined the actions
  long-paste-refused      a paste (Ctrl+V or 式の貼り付け) of more than the line has room for,
                          which before was cut at the line's limit and now goes in not at all,
                          the caption saying so
  document-text           the line held an operator of Japanese documents (x, ▲, ー, ...), a
                          character that changes a number's value (%, 万, ...) or one between two
                          numbers, which before was dropped: an answer or a status message differs
  line-command-focus      式の消去 or 式の貼り付け run while another control had the keyboard,
                          which before left it there and now brings it to the line
"""
import argparse
import os
import re
import subprocess
import sys

OBSERVATIONS = ("visible", "window", "caption", "line", "caret", "selection", "focus", "line@",
                "history", "historyText", "panel", "keys", "keypadCommand", "timer", "clipboard",
                "failure")
OBSERVATION = re.compile(r" (%s)=" % "|".join(re.escape(name) for name in OBSERVATIONS))
TRACES = "tests/ui/traces"


def read_traces(source):
    """{file name: text} of a directory or of a git revision."""
    if os.path.isdir(source):
        return {name: open(os.path.join(source, name), encoding="utf-8").read()
                for name in sorted(os.listdir(source)) if name.endswith(".trace")}
    names = subprocess.run(["git", "ls-tree", "--name-only", f"{source}:{TRACES}"], check=True,
                           capture_output=True, text=True).stdout.split()
    return {name: subprocess.run(["git", "show", f"{source}:{TRACES}/{name}"], check=True,
                                 capture_output=True, text=True).stdout
            for name in names if name.endswith(".trace")}


def observations(text):
    """[(name, value)] of " name=value name=value ..." in the order written."""
    parts = OBSERVATION.split(" " + text if not text.startswith(" ") else text)
    return list(zip(parts[1::2], (value.rstrip() for value in parts[2::2])))


class Step:
    def __init__(self, number, action, changes, ignored):
        self.number = number
        self.action = action
        self.changes = [(name, value) for name, value in changes if name not in ignored]
        self.raw = changes  # with the ignored observations, for judging the old trace

    def text(self):
        return f"{self.number} {self.action} ->" + "".join(f" {n}={v}" for n, v in self.changes)


def sequences(traces, ignored):
    """{sequence number: [Step]}; step 0 is the start with every observation."""
    result = {}
    current = None
    for text in traces.values():
        for line in text.splitlines():
            if line.startswith("== sequence "):
                current = result.setdefault(int(line.split()[2]), [])
            elif line.startswith("start"):
                current.append(Step(0, "start", observations(line[len("start"):]), ignored))
            elif line:
                head, _, changes = line.partition(" ->")
                number, _, action = head.partition(" ")
                current.append(Step(int(number), action, observations(changes), ignored))
    return result


def states(steps):
    """What the trace shows after each step: the start, then each step's changes applied."""
    state = {}
    shown = []
    for step in steps:
        state = dict(state)
        state.pop("failure", None)
        state.update(step.raw)
        shown.append(state)
    return shown


EQUALS_KEY = 15  # its place in the keys observation


def rect(text):
    return [int(number) for number in text.split(",")]


def equals_key_reachable(state):
    """Whether a click at the middle of ＝ reaches it: inside the panel, below the line and not
    under the history box."""
    panel_x, panel_y, _, panel_height = rect(state["panel"])
    _, key_y, _, key_height = rect(state["keys"].split()[EQUALS_KEY])
    y = panel_y + key_y + key_height // 2
    _, line_y, _, line_height = rect(state["line@"])
    covered_to = line_y + line_height
    if state["history"].startswith("shown"):
        _, history_y, _, history_height = rect(state["history"].split()[1])
        covered_to = max(covered_to, history_y + history_height)
    return covered_to <= y < panel_y + panel_height


def answers(action, before):
    if action == "click keyEquals":
        return equals_key_reachable(before)
    return before.get("focus") == "expressionLine" and re.fullmatch(
        r"key (Ctrl\+)?(Shift\+)?(Keypad\+)?(Return|Enter)", action) is not None


def answer_showing(steps, shown, k):
    """Whether an answer line showed before step k, unchanged since it was answered: the line is
    still what an answering step left it with, and that step answered: the line holds an "=", no
    failure was reported, and no status message is waiting (the timer does not run for one)."""
    line = shown[k - 1].get("line", "")
    for j in range(k - 1, 0, -1):
        if shown[j].get("line") != line:
            return False
        if answers(steps[j].action, shown[j - 1]):
            failed = any(name == "failure" for name, _ in steps[j].raw)
            return "=" in line and not failed and shown[j].get("timer") == "off"
    return False


def equals_key(steps, shown, k):
    return steps[k].action == "click keyEquals" and shown[k].get("focus") == "keyEquals"


def return_on_answer(steps, shown, k):
    return answers(steps[k].action, shown[k - 1]) and answer_showing(steps, shown, k)


# What the separate clocks of the slide and the status message change at a step: where the keypad
# is, and with it the window's size, and the caption. The first edit of an answer changes the
# line, the history and, as the history grows, the keypad under it.
SLIDE_OR_CAPTION = {"window", "panel", "keys", "caption"}
FIRST_EDIT = {"window", "line", "caret", "selection", "history", "historyText", "panel", "keys"}


def toggle_during_answer(steps, shown, k):
    for j in range(k - 1, 0, -1):
        if shown[j].get("line") != shown[k - 1].get("line"):
            return False
        if steps[j].action == "menu toggleKeypadAction" and answer_showing(steps, shown, j):
            return True
    return False


def slide_running(state):
    return state.get("timer") == "on 20"


def answer_during_slide(steps, shown, k):
    return any(answers(steps[j].action, shown[j - 1]) and slide_running(shown[j - 1])
               for j in range(1, k + 1))


def toggle_with_status_due(steps, shown, k):
    return any(steps[j].action == "menu toggleKeypadAction" and shown[j - 1].get("timer") == "on 50"
               for j in range(1, k + 1))


def shut_after_early_clear(steps, shown, k):
    for j in range(1, k + 1):
        if steps[j].action != "menu clearHistoryAction":
            continue
        _, top, _, height = rect(shown[j]["panel"])
        if top > 0 and height <= rect(shown[j]["line@"])[3]:
            return any(steps[i].action == "menu toggleKeypadAction" for i in range(j + 1, k + 1))
    return False


def toggled_back_at_once(steps, shown, k):
    toggled = False
    for j in range(1, k + 1):
        if steps[j].action.startswith("tick"):
            toggled = False
        elif steps[j].action == "menu toggleKeypadAction":
            if toggled:
                return True
            toggled = True
    return False


CARET_KEY = re.compile(r"key (Shift\+)?(Left|Right|Home|End)")
UP_OR_DOWN = re.compile(r"key (Keypad\+)?(Up|Down)")


def up_down_key(steps, new_steps, k):
    """Judged on both traces: the action itself is what changed."""
    return CARET_KEY.fullmatch(steps[k].action) is not None and \
        UP_OR_DOWN.fullmatch(new_steps[k].action) is not None


LINE_LIMIT = 32767
PASTES = ("key Ctrl+V", "menu pasteAction")


def long_paste_refused(steps, shown, k):
    return steps[k].action in PASTES and \
        shown[k].get("line", "").startswith(f"len={LINE_LIMIT}#")


DOCUMENT_CHARACTER = re.compile(
    r"[xX✕✖▲△ー―‐–—﹣%％万千百億兆割]"
    r"|[0-9０-９.．・][^0-9０-９.．・+\-*/()＋－×÷＊／（）−=＝\"]+[0-9０-９.．・]")


def document_text(steps, shown, k):
    """Judged on the line as the last answer found it (an empty line is no answer): its status
    message may come later."""
    j = k
    while j > 0 and not (answers(steps[j].action, shown[j - 1]) and
                         shown[j - 1].get("line", '""') != '""'):
        j -= 1
    line = shown[j - 1].get("line", "") if j > 0 else ""
    if line.startswith("len="):
        # A long line is kept as its length and hash: only a status message's tick is let by.
        return steps[k].action.startswith("tick")
    return DOCUMENT_CHARACTER.search(line.split("=")[0]) is not None


LINE_COMMANDS = ("menu clearLineAction", "menu pasteAction")


def line_command_focus(steps, shown, k):
    return steps[k].action in LINE_COMMANDS and shown[k - 1].get("focus") != "expressionLine"


# Kinds judged on the old trace and the new one together.
JUDGED_ON_BOTH = {"up-down-key"}

# Each kind: whether it explains a first difference at step k, and what it may change there.
KINDS = {
    "equals-key": (equals_key, {"focus", "caret", "selection"}),
    "return-on-answer": (return_on_answer, FIRST_EDIT | {"caption", "failure", "timer"}),
    "toggle-during-answer": (toggle_during_answer, FIRST_EDIT),
    "answer-during-slide": (answer_during_slide, SLIDE_OR_CAPTION),
    "toggle-with-status-due": (toggle_with_status_due, SLIDE_OR_CAPTION),
    "shut-after-early-clear": (shut_after_early_clear, SLIDE_OR_CAPTION),
    "toggled-back-at-once": (toggled_back_at_once, SLIDE_OR_CAPTION),
    # What a caret key changed and a recall changes: the line, the caret, the selection, and the
    # history where the line was an answer line.
    "up-down-key": (up_down_key, FIRST_EDIT | {"focus"}),
    "long-paste-refused": (long_paste_refused, FIRST_EDIT | {"caption"}),
    "document-text": (document_text, FIRST_EDIT | {"caption", "failure", "timer"}),
    "line-command-focus": (line_command_focus, {"focus", "caret", "selection"}),
}


def differing(old_step, new_step):
    """The observations a step's changes differ in."""
    old = dict(old_step.changes) if old_step else {}
    new = dict(new_step.changes) if new_step else {}
    return {name for name in set(old) | set(new) if old.get(name) != new.get(name)}


def explains(kind, steps, new_steps, k):
    judge, may_change = KINDS[kind]
    if not 0 < k < len(steps) or k >= len(new_steps):
        return False
    if kind in JUDGED_ON_BOTH:
        return differing(steps[k], new_steps[k]) <= may_change and judge(steps, new_steps, k)
    return differing(steps[k], new_steps[k]) <= may_change and judge(steps, states(steps), k)


def first_difference(old, new):
    for k in range(max(len(old), len(new))):
        if k >= len(old) or k >= len(new) or old[k].text() != new[k].text():
            return k
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--ignore", action="append", default=[])
    parser.add_argument("--expect", action="append", choices=sorted(KINDS), default=[])
    arguments = parser.parse_args()
    ignored = set(arguments.ignore)
    old = sequences(read_traces(arguments.old), ignored)
    new = sequences(read_traces(arguments.new), ignored)
    counts = {kind: 0 for kind in arguments.expect}
    unexplained = 0
    for number in sorted(set(old) | set(new)):
        k = first_difference(old.get(number, []), new.get(number, []))
        if k is None:
            continue
        kind = next((name for name in arguments.expect
                     if explains(name, old[number], new.get(number, []), k)), None)
        if kind is None:
            unexplained += 1
            kind = "UNEXPLAINED"
        else:
            counts[kind] += 1
        print(f"sequence {number}, step {k}: {kind}")
        print(f"  before: {old[number][k].text() if k < len(old[number]) else '(end)'}")
        print(f"  now:    {new[number][k].text() if k < len(new[number]) else '(end)'}")
    total = sum(counts.values()) + unexplained
    print(f"{total} of {len(old)} sequences changed: " +
          ", ".join(f"{count} {kind}" for kind, count in counts.items()) +
          (f", {unexplained} UNEXPLAINED" if unexplained else ""))
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
