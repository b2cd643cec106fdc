#!/usr/bin/python3
"""The empty document through the real window on Xvfb with real input: the editor opens a file of
0 trains; typing in each kind of control, add from files, undo, redo and new train follow as a
user would do them. While no train is current, the train's controls are disabled and empty and
nothing typed is stored; whenever one is current, the window shows it and edits reach it. The
saved bytes are read back with the project's tool.

Usage: /usr/bin/python3 empty_document.py CASE EDITOR   (ZQ_CLI names zqtrain-cli)
"""
import copy
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tables  # noqa: E402
import trainfiles  # noqa: E402
from blackbox import Atspi, check, wait_for  # noqa: E402
from controls import Controls, chosen, checked, enabled  # noqa: E402

QUIET = 0.6  # seconds to wait for something that must not happen
SETTLE = 5  # seconds for the window to show what it should

# The file added to the empty document: two trains that differ from a new one in every field the
# table looks at.
SOURCE = [
    trainfiles.train(nameJa="甲", nameEn="Alpha", speed=100, fare=10, trainType=1, company=3,
                     minCars=2, descriptionJa="一行目\n二行目", capacity=[11] * 7),
    trainfiles.train(nameJa="乙", nameEn="Beta", speed=200, fare=20, trainType=4, company=5,
                     minCars=3, descriptionJa="乙の説明", capacity=[22] * 7,
                     formationReversed=[[1] * 7 for _ in range(6)]),
]


def lead_reversed(train, formation):
    """The lead car's reversal in the formation shown (right-aligned: the lead car of f + 2 cars
    stands at position 5 - f)."""
    return bool(train["formationReversed"][formation][5 - formation])


def in_formation(name, formation):
    """Whether a car slot's control ("３ 反転") belongs to a car of the formation shown: slots
    0..f and the tail; the others stay disabled."""
    heads = ["先", "２", "３", "４", "５", "６", "後"]
    head = name.split(" ")[0]
    return head not in heads or heads.index(head) <= formation or head == "後"


# What the window shows of the current train: name, how to read it, what the train holds.
DISPLAY = [
    ("日本語名", lambda c: c.text("日本語名"), lambda t, v: t["nameJa"]),
    ("英語名", lambda c: c.text("英語名"), lambda t, v: t["nameEn"]),
    ("速度", lambda c: c.text("速度"), lambda t, v: str(t["speed"])),
    ("運賃", lambda c: c.text("運賃"), lambda t, v: str(t["fare"])),
    ("定員", lambda c: c.text("定員"), lambda t, v: str(t["capacity"][v["car"]])),
    ("日本語説明", lambda c: c.text("日本語説明"), lambda t, v: t["descriptionJa"]),
    ("タイプ", lambda c: chosen(c.lists["通勤型"]), lambda t, v: t["trainType"]),
    ("会社", lambda c: chosen(c.lists["JR北海道"]), lambda t, v: t["company"]),
    ("最小両数", lambda c: c.text("最小両数"), lambda t, v: str(t["minCars"])),
    ("先 反転", lambda c: checked(c.get("check box", "先 反転")),
     lambda t, v: lead_reversed(t, v["formation"])),
]


def view(c):
    """The view settings the display depends on: the formation and car position shown."""
    return {"formation": chosen(c.lists["２両編成"]), "car": chosen(c.lists["先頭車"])}


def shows_nothing(node):
    role = node.get_role_name()
    if role == "text":
        return Atspi.Text.get_text(node, 0, -1) == ""
    if role == "check box":
        return not checked(node)
    if role == "combo box":
        return chosen(node) == -1
    return True


# What the user does in each kind of control, and what that does to a shown train. Each act
# starts with the focus in the train list, where keys that reach no other control change nothing.
def typed(name, text):
    def act(s, c):
        s.activate()
        s.click(c.get("text", name))
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", 30, text)
    return act


def next_type(s, c):
    """A click opens the list, Escape closes it and leaves the focus there, Down chooses the
    next entry. A disabled list takes no click, and nothing else of it can be reached."""
    s.activate()
    combo = c.lists["通勤型"]
    s.click(combo)
    time.sleep(QUIET)
    if enabled(combo):
        s.xdotool("key", "Escape")
        time.sleep(0.3)
        s.xdotool("key", "Down")


def clicked(role, name):
    def act(s, c):
        s.activate()
        s.click(c.get(role, name))
    return act


def setting(key, value):
    def change(t, v):
        t[key] = value
    return change


def stepping(key):
    def change(t, v):
        t[key] += 1
    return change


def toggle_lead_reversed(t, v):
    f = v["formation"]
    t["formationReversed"][f][5 - f] ^= 1


KINDS = [  # kind of control, what the user does, what it does to the train shown
    ("one-line edit", typed("日本語名", "abc"), setting("nameJa", "abc")),
    ("number edit", typed("速度", "42"), setting("speed", 42)),
    ("description", typed("日本語説明", "xyz"), setting("descriptionJa", "xyz")),
    ("drop-down list", next_type, stepping("trainType")),
    ("up-down", clicked("push button", "最小両数 増やす"), stepping("minCars")),
    ("check box", clicked("check box", "先 反転"), toggle_lead_reversed),
]


class Model:
    """The trains the document should hold, with the steps undo and redo walk."""

    def __init__(self):
        self.trains, self.done, self.undone = [], [], []

    def do(self, trains):
        self.done.append(self.trains)
        self.trains, self.undone = trains, []

    def undo(self):
        self.undone.append(self.trains)
        self.trains = self.done.pop()

    def redo(self):
        self.done.append(self.trains)
        self.trains = self.undone.pop()


class Table:
    def __init__(self, s):
        self.s, self.c = s, Controls(s)
        self.model, self.failures, self.saves = Model(), [], 0

    def fail(self, row, what):
        self.failures.append("%s: %s" % (row, what))
        print("  FAILED %s: %s" % (row, what), flush=True)

    def current(self):
        """The line of the current train: the selected one, else the first."""
        return max(self.s.selected_line(), 0) if self.model.trains else -1

    def display_faults(self):
        """Where the window does not show the document: its lines, and the current train or
        nothing."""
        s, c, trains = self.s, self.c, self.model.trains
        names = [t["nameJa"] for t in trains]
        if s.lines() != names:
            return ["lines %r, the document holds %r" % (s.lines(), names)]
        if s.message_box() is not None:
            return ["a message box is up"]
        if not trains:
            wrong = [n.get_name() for n in c.train if enabled(n) or not shows_nothing(n)]
            return ["no train, but these controls are enabled or show something: %r" % wrong
                    ] if wrong else []
        line, v = self.current(), view(c)
        shown = {name: read(c) for name, read, _ in DISPLAY}
        held = {name: expected(trains[line], v) for name, _, expected in DISPLAY}
        faults = []
        if shown != held:
            faults.append("line %d: shows %r, the train holds %r" % (
                line, {k: shown[k] for k in shown if shown[k] != held[k]},
                {k: held[k] for k in shown if shown[k] != held[k]}))
        disabled = [n.get_name() for n in c.train
                    if not enabled(n) and in_formation(n.get_name(), v["formation"])]
        if disabled:
            faults.append("a train is shown, but these controls are disabled: %r" % disabled)
        return faults

    def expect_display(self, row, change=True):
        """The window comes to show the document (given a moment when it should change), and
        stays so."""
        deadline = time.monotonic() + (SETTLE if change else 0)
        time.sleep(0.1 if change else QUIET)
        faults = self.display_faults()
        while faults and time.monotonic() < deadline:
            time.sleep(0.2)
            faults = self.display_faults()
        for fault in faults:
            self.fail(row, fault)

    def expect_saved(self, row):
        """Saved under a new name, the file holds what the document should."""
        self.saves += 1
        name = "saved%d.dat" % self.saves
        self.s.save_as(name)
        found = trainfiles.differences(trainfiles.dump(os.path.join(self.s.scratch, name)),
                                       self.model.trains)
        print("  %s: saved %d trains%s" % (row, len(self.model.trains),
                                            "" if not found else ", differing"), flush=True)
        for difference in found:
            self.fail(row + ", saved", difference)

    def typing(self, when):
        """Each kind of control, typed into as a user would: nothing happens without a current
        train; with one, the edit reaches it and the window shows it."""
        s = self.s
        for kind, act, change in KINDS:
            row = "%s / %s" % (when, kind)
            title, line = s.title(), self.current()
            v = view(self.c)
            act(s, self.c)
            if line >= 0:
                trains = copy.deepcopy(self.model.trains)
                change(trains[line], v)
                self.model.do(trains)
            self.expect_display(row, change=line >= 0)
            if line < 0 and s.title() != title:
                self.fail(row, "the title changed from %r to %r" % (title, s.title()))
            print("  %s: lines %r" % (row, s.lines()), flush=True)

    def key_steps(self, key, what, steps, step):
        """`key` pressed `steps` times, each one step of the model; one more press does nothing."""
        self.s.activate()
        for n in range(steps + 1):
            self.s.xdotool("key", key)
            if n < steps:
                step()
            self.expect_display("%s %d" % (what, n + 1), change=n < steps)


def add_from_files(table):
    s = table.s
    s.activate()
    s.xdotool("key", "Insert")  # 追加読込... of the list
    s.answer_file_dialog(os.path.join(s.scratch, "source.dat"))
    wait_for("the added lines", lambda: len(s.lines()) == len(SOURCE))
    table.model.do(table.model.trains + copy.deepcopy(SOURCE))


def new_train(table):
    table.s.click(table.s.button("新規列車作成"))
    wait_for("a new line", lambda: len(table.s.lines()) == len(table.model.trains) + 1)
    table.model.do(table.model.trains + [trainfiles.train()])


def undo_all(table):
    table.key_steps("ctrl+z", "undo", len(table.model.done), table.model.undo)


def redo_all(table):
    table.key_steps("ctrl+y", "redo", len(table.model.undone), table.model.redo)


SCRIPT = [  # what the user does; after each, the window must show the document
    ("opened: a file of 0 trains", lambda t: None),
    ("no train", lambda t: t.typing("no train")),
    ("no train", lambda t: t.expect_saved("no train")),
    ("add from files", add_from_files),
    ("after add from files", lambda t: t.typing("after add from files")),
    ("after add from files", lambda t: t.expect_saved("edits after add from files")),
    ("undo every step", undo_all),
    ("undone to no train", lambda t: t.typing("undone to no train")),
    ("undone to no train", lambda t: t.expect_saved("undone to no train")),
    ("redo every step", redo_all),
    ("redo every step", lambda t: t.expect_saved("redone")),
    ("undo to no train again", undo_all),
    ("new train", new_train),
    ("after new train", lambda t: t.typing("after new train")),
    ("after new train", lambda t: t.expect_saved("edits after new train")),
]


def case_empty_document_table(editor):
    def prepare(folder):
        trainfiles.build(os.path.join(folder, "empty.dat"), [])
        trainfiles.build(os.path.join(folder, "source.dat"), SOURCE)

    s = tables.Run(editor, ["empty.dat"], prepare=prepare)
    try:
        check(s.title() == "ZqTrainDataｴﾃﾞｨﾀ - empty.dat -", "opened as " + s.title())
        table = Table(s)
        for what, step in SCRIPT:
            step(table)
            table.expect_display(what)
            print("row %s: %s" % (what, "ok" if not table.failures else "failures so far"),
                  flush=True)
        check(not table.failures, "\n".join(table.failures))
    finally:
        s.close()


CASES = {"empty_document_table": case_empty_document_table}

if __name__ == "__main__":
    sys.exit(tables.main(CASES, __file__))
