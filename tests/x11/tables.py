#!/usr/bin/python3
"""Tables of black-box cases through the real window on Xvfb with real input: one editor run
serves many rows. The harness (Xvfb, buses, the editor, AT-SPI look-ups) is blackbox.py's.

Usage: /usr/bin/python3 tables.py CASE EDITOR
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import blackbox  # noqa: E402
from blackbox import Failure, check, wait_for  # noqa: E402
from controls import Controls  # noqa: E402

QUIET = 1.0  # seconds to wait for something that must not happen


class Run(blackbox.Session):
    """The editor started with optional arguments (a file to open); `prepare(folder)` makes the
    files it needs in its working folder first."""

    def __init__(self, editor, arguments=(), prepare=None, **kwargs):
        self.editor_path = editor
        self.arguments = list(arguments)
        self.prepare = prepare
        super().__init__(editor, **kwargs)

    def start(self, editor):
        if self.prepare is not None:
            self.prepare(self.scratch)
        super().start(editor)

    def spawn(self, command, quiet=False):
        if command and command[0] == getattr(self, "editor_path", None):
            command = command + self.arguments
        return super().spawn(command, quiet)

    def restart(self):
        """A fresh editor on the same display and buses (a process reaches one accessibility
        bus only)."""
        if self.editor.poll() is None:
            self.editor.terminate()
            self.editor.wait(10)
        self.editor = self.spawn([self.editor_path])
        self.window = wait_for("the editor's window", lambda: self.find_window("^ZqTrainData"))
        self.app = wait_for("the editor on the accessibility bus", self.find_app)
        self.main = wait_for("the editor's controls",
                             lambda: self.find(self.app, "list", "列車一覧"))

    def title(self):
        return self.window_name(self.window)

    def dirty(self):
        return self.title().endswith(" *")

    def list(self):
        return self.find(self.main_window(), "list", "列車一覧")

    def lines(self):
        lst = self.list()
        return [lst.get_child_at_index(i).get_name() for i in range(lst.get_child_count())]

    def selected_line(self):
        lst = self.list()
        for i in range(lst.get_child_count()):
            if lst.get_child_at_index(i).get_state_set().contains(blackbox.Atspi.StateType.SELECTED):
                return i
        return -1

    def activate(self):
        """No window manager: a click activates the window. The selected line takes it (a click
        on the selected line is no action); an empty list takes it itself."""
        lst = self.list()
        line = max(self.selected_line(), 0)
        self.click(lst.get_child_at_index(line) if lst.get_child_count() else lst)
        time.sleep(0.3)

    def button(self, name):
        return self.find(self.main_window(), "push button", name)

    def save_as(self, name):
        self.click(self.button("TrainData.dat保存"))
        self.answer_file_dialog(os.path.join(self.scratch, name))
        wait_for("the saved title", lambda: self.title() == "ZqTrainDataｴﾃﾞｨﾀ - %s -" % name)
        self.activate()

    def exit_question_asked(self):
        """Escape: the exit question (answered Cancel by Escape) or, on a clean document, the end."""
        self.xdotool("key", "Escape")
        deadline = time.monotonic() + blackbox.TIMEOUT
        while time.monotonic() < deadline:
            if self.editor.poll() is not None:
                return False
            box = self.message_box()
            if box is not None:
                check(self.find(box, "push button", "キャンセル") is not None,
                      "not the exit question")
                self.xdotool("key", "Escape")
                wait_for("the question to close", lambda: self.message_box() is None)
                check(self.editor.poll() is None, "Cancel ended the editor")
                self.activate()
                return True
            time.sleep(0.1)
        raise Failure("neither the exit question nor the end after Escape")


# Each command of the dirty table: how to run it on a window showing three trains (line 1
# selected), and whether it marks the document by itself (New and Copy alone do not).
def run_new(s):
    s.click(s.button("新規列車作成"))
    wait_for("four lines", lambda: len(s.lines()) == 4)


def run_copy(s):
    s.click(s.button("コピーして作成"))
    wait_for("four lines", lambda: len(s.lines()) == 4)


def run_add(s):
    s.activate()
    s.xdotool("key", "Insert")
    s.answer_file_dialog(os.path.join(s.scratch, s.source))
    wait_for("six lines", lambda: len(s.lines()) == 6)
    s.activate()


def run_delete(s):
    s.activate()
    s.xdotool("key", "Delete")
    box = wait_for("the delete question", s.message_box)
    check(s.find(box, "push button", "はい") is not None, "not a yes/no question")
    s.xdotool("key", "alt+y")
    wait_for("two lines", lambda: len(s.lines()) == 2)
    s.activate()


def run_move(s):
    s.activate()
    s.xdotool("key", "alt+Down")
    wait_for("the train moved down", lambda: s.lines()[2] == "B")


def run_field(s):
    s.type_into("速度", "123")
    s.activate()


def run_rename(s):
    s.type_into("日本語名", "R")
    wait_for("the renamed line", lambda: s.lines()[1] == "R")
    s.activate()


DIRTY_COMMANDS = [  # name, command, marks by itself
    ("new", run_new, False),
    ("copy", run_copy, False),
    ("add from files", run_add, True),
    ("delete", run_delete, True),
    ("move", run_move, True),
    ("field edit", run_field, True),
    ("rename", run_rename, True),
]


def three_named_trains(s):
    """Three trains named A, B, C (New alone leaves the document clean); line 1 (B) selected."""
    for _ in range(2):
        s.click(s.button("新規列車作成"))
    wait_for("three lines", lambda: len(s.lines()) == 3)
    for line, name in enumerate("ABC"):
        s.click(s.list().get_child_at_index(line))
        s.type_into("日本語名", name)
    wait_for("the named lines", lambda: s.lines() == ["A", "B", "C"])


def case_dirty_title_table(editor):
    """Each command x after it / undo / redo / save then undo / save then undo then redo: the
    title's mark, and the exit question wherever the title is marked; at the end a clean window
    closes without asking."""
    failures = []
    s = Run(editor)
    for number, (name, command, marks) in enumerate(DIRTY_COMMANDS):
        try:
            if number:
                s.restart()
            three_named_trains(s)
            # Saved twice: the source of 追加読込, and a clean start for every command.
            # Names of their own: a name saved before would bring the overwrite question.
            s.source = "source%d.dat" % number
            s.save_as(s.source)
            s.click(s.list().get_child_at_index(1))
            time.sleep(0.3)
            check(not s.dirty(), "not clean after the save: " + s.title())
            rows = []

            def row(state, expected):
                time.sleep(0.3)
                shown = s.dirty()
                print("  %s / %s: %s" % (name, state, s.title()), flush=True)
                asked = s.exit_question_asked() if expected else None
                if shown != expected or (expected and not asked):
                    rows.append("%s / %s: title %r, exit question %r" %
                                (name, state, s.title(), asked))

            command(s)
            row("after it", marks)
            s.xdotool("key", "ctrl+z")
            row("after undo", False)
            s.xdotool("key", "ctrl+y")
            row("after redo", True)  # a step taken back is a difference, New's too
            s.save_as("saved%d.dat" % number)
            s.xdotool("key", "ctrl+z")
            row("after save then undo", True)
            s.xdotool("key", "ctrl+y")
            row("after save then undo then redo", False)
            check(not s.exit_question_asked(), "the clean window asked before closing")
            wait_for("the editor to end", lambda: s.editor.poll() is not None)
            failures += rows
            print("row %s: %s" % (name, "ok" if not rows else "FAILED"), flush=True)
        except Failure as failure:
            failures.append("%s: %s" % (name, failure))
    s.close()
    check(not failures, "\n".join(failures))


def case_one_message_table(editor):
    """An invalid 列車ID x each action that reads the window first: exactly one message box,
    answered by its key, and nothing after it."""
    s = Run(editor)
    try:
        for _ in range(3):
            s.click(s.button("新規列車作成"))
        wait_for("four lines", lambda: len(s.lines()) == 4)

        def in_list(key):
            def act():
                s.activate()  # the selected line: the focus goes to the list, no action
                check(s.message_box() is None, "a message box for a click on the selected line")
                s.xdotool("key", key)
            return act

        def other_line():
            s.click(s.list().get_child_at_index((s.selected_line() + 1) % len(s.lines())))

        actions = [
            ("a click on another line", other_line),
            ("Ctrl+Z", lambda: s.xdotool("key", "ctrl+z")),
            ("Alt+Up in the list", in_list("alt+Up")),
            ("Insert in the list", in_list("Insert")),
            ("Delete in the list", in_list("Delete")),
            ("Ctrl+F", lambda: s.xdotool("key", "ctrl+f")),
        ]
        failures = []
        for what, act in actions:
            s.type_into("列車ID", "0x")
            act()
            box = wait_for("the message box of " + what, s.message_box)
            check(box.get_role_name() == "alert", "not a message box: " + box.get_role_name())
            s.xdotool("key", "Return")
            time.sleep(1.5)
            # What may follow is the action's own dialog (the file dialog of Insert, the delete
            # question, the find prompt), answered by Escape; never a second message box.
            follows = []
            while True:
                other = s.message_box()
                if other is None:
                    break
                question = s.find(other, "push button", "はい") is not None
                follows.append("question" if question else other.get_role_name())
                s.xdotool("key", "Escape")
                time.sleep(1)
                check(len(follows) < 4, "the windows after %s do not close" % what)
            print("  %s: one box, then %r" % (what, follows), flush=True)
            if "alert" in follows:
                failures.append("a second message box after " + what)
            s.activate()
        check(not failures, "\n".join(failures))
    finally:
        s.close()


# The focus x key table. Each focus row: how the focus gets there, how to read the focused
# control's own value, and the command each key runs there: "move up", "move down", "delete"
# (the question), "add" (the file dialog of 追加読込...), "undo", "redo", "opens" and "closes"
# (the drop-down list's own popup, a platform meaning, no command); None: nothing at all.
KEYS = ["alt+Up", "alt+Down", "Delete", "Insert", "F4", "ctrl+z", "ctrl+y"]
LIST_KEYS = dict(zip(KEYS, ["move up", "move down", "delete", "add", None, "undo", "redo"]))
EDIT_KEYS = dict(zip(KEYS, [None, None, None, None, None, "undo", "redo"]))
# A drop-down list keeps the platform's keys: Alt+Down and F4 open and close it, Alt+Up is
# nothing to it. An open list holds the keyboard until it closes: the window's keys wait.
CLOSED_LIST_KEYS = dict(zip(KEYS, [None, "opens", None, None, "opens", "undo", "redo"]))
OPEN_LIST_KEYS = dict(zip(KEYS, [None, "closes", None, None, "closes", None, None]))


def in_list(s):
    """The focus on line B (line 1 when nothing moved)."""
    s.click(s.list().get_child_at_index(s.lines().index("B")))


def in_edit(name, to_end="End"):
    def focus(s):
        s.click(s.edit(name))
        s.xdotool("key", to_end)
    return focus


def in_drop_down(first, open_it):
    """A click opens the list; Escape closes it again and leaves the focus there."""
    def focus(s):
        s.click(s.controls().lists[first])
        wait_for("the list to open", lambda: s.popups() == 1, timeout=5)
        if not open_it:
            s.xdotool("key", "Escape")
            wait_for("the list to close", lambda: s.popups() == 0, timeout=5)
    return focus


def text_of(name):
    return lambda s: s.text_of(s.edit(name))


def entry_of(first):
    return lambda s: s.controls().lists[first].get_name()


DROP_DOWN_LISTS = [("タイプ", "通勤型"), ("会社", "JR北海道"), ("各号車", "先頭車")]  # first entries

FOCUS_ROWS = {  # case: [(focus row, how the focus gets there, its own value, keys)]
    "list_keys_outside_the_list": [
        ("the train list", in_list, lambda s: s.lines(), LIST_KEYS),
        ("a line edit (速度)", in_edit("速度"), text_of("速度"), EDIT_KEYS),
        ("the description", in_edit("日本語説明", "ctrl+End"), text_of("日本語説明"), EDIT_KEYS),
        ("an up-down's edit (最小両数)", in_edit("最小両数"), text_of("最小両数"), EDIT_KEYS),
    ],
    "drop_down_keys": [
        ("closed " + name, in_drop_down(entry, False), entry_of(entry), CLOSED_LIST_KEYS)
        for name, entry in DROP_DOWN_LISTS
    ] + [
        ("open " + name, in_drop_down(entry, True), entry_of(entry), OPEN_LIST_KEYS)
        for name, entry in DROP_DOWN_LISTS
    ],
}


class KeyRun(Run):
    def controls(self):
        if not hasattr(self, "found"):
            self.found = Controls(self)
        return self.found

    def popups(self):
        """The editor's windows besides the main one: an open drop-down list's popup."""
        ids = self.run("xdotool", "search", "--onlyvisible", "--class", "^ZqTrain$").split()
        return len([i for i in ids if i != self.window])


def key_cell(s, focus, value, key, fares):
    """What pressing `key` with that focus does: the set of what happened."""
    # A step to take back for Ctrl+Z; one taken back, to bring again, for Ctrl+Y.
    old_fare, typed = s.text_of(s.edit("運賃")), None
    if key in ("ctrl+z", "ctrl+y"):
        typed = next(fares)
        s.type_into("運賃", typed)
        if key == "ctrl+y":
            in_list(s)
            s.xdotool("key", "ctrl+z")
            wait_for("the fare taken back", lambda: s.text_of(s.edit("運賃")) == old_fare)
    focus(s)
    lines, fare, own, title, popups = (s.lines(), s.text_of(s.edit("運賃")), value(s),
                                       s.title(), s.popups())
    s.xdotool("key", key)
    time.sleep(QUIET)
    happened = set()
    box = s.message_box()
    if box is not None:
        happened.add("delete" if s.find(box, "push button", "はい") else "add")
        s.xdotool("key", "Escape")  # No, or Cancel
        wait_for("it to close", lambda: s.message_box() is None)
    now = s.popups()
    if now != popups:
        happened.add("opens" if now > popups else "closes")
    if now:
        s.xdotool("key", "Escape")
        wait_for("the list to close", lambda: s.popups() == 0, timeout=5)
    if s.lines() != lines:
        moves = {"BAC": "move up", "ACB": "move down"}
        happened.add(moves.get("".join(s.lines()), "lines %r" % s.lines()))
        in_list(s)
        s.xdotool("key", "ctrl+z")
        wait_for("the move taken back", lambda: s.lines() == lines)
    elif value(s) != own:
        happened.add("its own value %r -> %r" % (own, value(s)))
    fare_now = s.text_of(s.edit("運賃"))
    if fare_now != fare:
        happened.add("undo" if fare_now == old_fare else "redo" if fare_now == typed else
                     "運賃 %r -> %r" % (fare, fare_now))
    elif s.title() != title:
        happened.add("title %r -> %r" % (title, s.title()))
    return happened


def focus_key_table(editor, rows):
    s = KeyRun(editor)
    try:
        three_named_trains(s)
        fares = iter(str(n) for n in range(100, 1000))
        failures = []
        for row, focus, value, keys in rows:
            for key in KEYS:
                expected = {keys[key]} - {None}
                happened = key_cell(s, focus, value, key, fares)
                print("  %s / %s: %s" % (row, key, sorted(happened) or "nothing"), flush=True)
                if happened != expected:
                    failures.append("%s / %s: %s, expected %s" % (
                        row, key, sorted(happened) or "nothing", sorted(expected) or "nothing"))
        check(not failures, "\n".join(failures))
    finally:
        s.close()


def case_list_keys_outside_the_list(editor):
    """The keys of the list (Alt+Up, Alt+Down, Delete, Insert), F4, Ctrl+Z and Ctrl+Y with the
    focus in the list, a line edit, the description and an up-down's edit: in the list they run
    the list's commands; elsewhere they run none; Ctrl+Z and Ctrl+Y are the document's undo and
    redo everywhere. Nothing else happens."""
    focus_key_table(editor, FOCUS_ROWS["list_keys_outside_the_list"])


def case_drop_down_keys(editor):
    """The same keys in the drop-down lists タイプ, 会社 and 各号車, closed and open: closed,
    Alt+Down and F4 open the list, as the platform's lists do, and Ctrl+Z and Ctrl+Y are the
    document's; an open list takes the keys for itself until it closes. No train moves."""
    focus_key_table(editor, FOCUS_ROWS["drop_down_keys"])


CASES = {
    "list_keys_outside_the_list": case_list_keys_outside_the_list,
    "drop_down_keys": case_drop_down_keys,
    "one_message_table": case_one_message_table,
    "dirty_title_table": case_dirty_title_table,
}


def main(cases=None, script=__file__):
    """Runs one case of `cases` (this file's by default) from the command line of `script`."""
    cases = CASES if cases is None else cases
    case, editor = sys.argv[1], os.path.abspath(sys.argv[2])
    missing = [t for t in blackbox.TOOLS if blackbox.shutil.which(t) is None]
    if blackbox.Atspi is None:
        missing.append("Atspi")
    if case.startswith("input_method"):
        missing += [t for t in blackbox.INPUT_METHOD_TOOLS if blackbox.shutil.which(t) is None]
        if not os.path.exists("/usr/share/ibus/component/anthy.xml"):
            missing.append("ibus-anthy")
    if missing:
        print("skipped: not installed: %s (scripts/install-deps.sh test installs them)" %
              ", ".join(missing))
        return blackbox.SKIP
    if os.environ.get("ZQ_X11_SESSION") != "1":
        return subprocess.run(["dbus-run-session", "--", sys.executable, script, case, editor],
                              env=dict(os.environ, ZQ_X11_SESSION="1")).returncode
    try:
        cases[case](editor)
    except Failure as failure:
        print("FAILED: %s: %s" % (case, failure))
        return 1
    print("passed: " + case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
