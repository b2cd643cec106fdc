#!/usr/bin/python3
"""Black-box tests of the editor on a real X server (Xvfb) with real input (XTest via xdotool).

The editor runs as a user starts it; the tests act with the mouse and keyboard only, see the
window as window managers see it (xprop) and read the widgets over AT-SPI (roles, names, texts,
screen extents). Each case starts its own Xvfb, D-Bus session and accessibility bus.

Usage: /usr/bin/python3 blackbox.py CASE EDITOR   (it starts its own D-Bus session)
"""
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # ctest's SKIP_RETURN_CODE: a tool of the test is not installed
TOOLS = ["Xvfb", "xdotool", "xprop", "dbus-run-session", "/usr/libexec/at-spi-bus-launcher"]
INPUT_METHOD_TOOLS = ["ibus-daemon", "ibus"]

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi  # noqa: E402
except (ImportError, ValueError):
    Atspi = None

TIMEOUT = 60  # seconds for anything to appear: a fresh, busy CI machine is slow
LOCK = "/tmp/zq-x11-displays.lock"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


class Session:
    """Xvfb on a display number chosen under a lock, the accessibility bus, and the editor."""

    def __init__(self, editor, input_method=False):
        self.scratch = tempfile.mkdtemp(prefix="zq-x11-")
        self.processes = []
        self.input_method = input_method
        try:
            self.start(editor)
        except BaseException:
            self.close()
            raise

    def start(self, editor):
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        self.display = self.start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime,
                        HOME=self.scratch, TMPDIR=self.scratch,
                        LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
        os.environ["DISPLAY"] = self.display
        if self.input_method:
            self.start_ibus()
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # Asking the registry for the desktop waits until the accessibility bus is up: the editor
        # looks for it once, when it starts.
        wait_for("the accessibility bus", lambda: Atspi.get_desktop(0) is not None)
        Atspi.get_desktop(0).get_child_count()
        self.editor = self.spawn([editor])
        self.window = wait_for("the editor's window", lambda: self.find_window("^ZqTrainData"))
        self.app = wait_for("the editor on the accessibility bus", self.find_app)
        self.main = wait_for("the editor's controls", lambda: self.find(self.app, "list", "列車一覧"))

    def start_ibus(self):
        """ibus with Anthy on this display and session bus, its panel off; the engine in Latin."""
        # Anthy's engine runs the first python3 on PATH; it needs the system's (with gi).
        self.env["PATH"] = "/usr/bin:" + self.env.get("PATH", "")
        self.env.update(QT_IM_MODULE="ibus", XMODIFIERS="@im=ibus")
        self.spawn(["ibus-daemon", "--xim", "--panel", "disable", "--replace"], quiet=True)
        # `ibus engine anthy` may exit 1 even when it worked: read it back.
        def anthy():
            self.run("ibus", "engine", "anthy")
            return self.run("ibus", "engine").strip() == "anthy"
        wait_for("ibus with the Anthy engine", anthy)

    def start_xvfb(self):
        with open(LOCK, "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            number = next(n for n in range(90, 400)
                          if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                          and not os.path.exists("/tmp/.X%d-lock" % n))
            self.spawn(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten",
                        "tcp"], quiet=True)
            wait_for("Xvfb's socket", lambda: os.path.exists("/tmp/.X11-unix/X%d" % number))
        return ":%d" % number

    def spawn(self, command, quiet=False):
        out = subprocess.DEVNULL if quiet else None
        process = subprocess.Popen(command, cwd=self.scratch, stdout=out, stderr=out,
                                   env=getattr(self, "env", os.environ))
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)

    # The window system.
    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def xdotool(self, *args):
        self.run("xdotool", *[str(a) for a in args])

    def find_window(self, name):
        ids = self.run("xdotool", "search", "--onlyvisible", "--name", name).split()
        return ids[-1] if ids else None

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", window).strip()

    def xprop(self, window, *props):
        return self.run("xprop", "-id", window, *props)

    def click(self, accessible):
        x, y = self.centre(accessible)
        self.xdotool("mousemove", x, y, "click", 1)

    def centre(self, accessible):
        e = accessible.get_extents(Atspi.CoordType.SCREEN)
        return e.x + e.width // 2, e.y + e.height // 2

    # The accessibility tree.
    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.editor.pid:
                return app
        return None

    def find(self, root, role, name):
        """The first accessible below `root` with that role and a name starting with `name`."""
        stack = [root]
        while stack:
            node = stack.pop()
            try:
                if node.get_role_name() == role and (node.get_name() or "").startswith(name):
                    return node
                stack.extend(node.get_child_at_index(i)
                             for i in reversed(range(node.get_child_count())))
            except gi.repository.GLib.Error:
                continue
        return None

    def top_windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def message_box(self):
        """The application's message box or question box, if one is up."""
        for window in self.top_windows():
            if window is not None and window.get_role_name() in ("alert", "dialog") and \
                    self.find(window, "list", "列車一覧") is None:
                return window
        return None

    def type_list(self):
        """The drop-down list "タイプ": the one offering "地下鉄"."""
        stack = [self.main_window()]
        while stack:
            node = stack.pop()
            if node.get_role_name() == "combo box" and self.find(node, "list item", "地下鉄"):
                return node
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        return None

    def text_of(self, accessible):
        return Atspi.Text.get_text(accessible, 0, -1)

    def edit(self, name):
        return wait_for("the edit " + name, lambda: self.find(self.main_window(), "text", name))

    def main_window(self):
        for window in self.top_windows():
            if window is not None and self.find(window, "list", "列車一覧") is not None:
                return window
        raise Failure("the editor's window is gone")

    def answer_file_dialog(self, path):
        """Types `path` into the open file dialog's name edit and presses Return."""
        dialog = wait_for("the file dialog", self.message_box)
        time.sleep(1)
        edits = []
        stack = [dialog]
        while stack:
            node = stack.pop()
            if node.get_role_name() == "text" and \
                    node.get_state_set().contains(Atspi.StateType.EDITABLE):
                edits.append(node)
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        self.click(edits[0])
        self.xdotool("key", "ctrl+a")
        self.xdotool("type", "--delay", 20, path)
        time.sleep(0.5)
        self.xdotool("key", "Return")
        time.sleep(1)
        if self.message_box() is not None:  # the first Return took the completer's proposal
            self.xdotool("key", "Return")
        wait_for("the file dialog to close", lambda: self.message_box() is None)

    def type_into(self, name, text):
        self.click(self.edit(name))
        self.xdotool("key", "ctrl+a")
        self.xdotool("type", "--delay", 50, text)
        wait_for(name + " to show " + text, lambda: self.text_of(self.edit(name)) == text)


def case_window_type_and_japanese_buttons(s):
    """A normal top-level window for window managers; Qt's button texts in Japanese, with the
    question box modal over the editor."""
    props = s.xprop(s.window, "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR", "_NET_WM_STATE")
    check("_NET_WM_WINDOW_TYPE_NORMAL" in props, "not a normal window:\n" + props)
    check("_NET_WM_WINDOW_TYPE_DIALOG" not in props, "announced as a dialog:\n" + props)
    check("WM_TRANSIENT_FOR:  not found" in props, "transient for another window:\n" + props)
    check("MODAL" not in props, "modal for the window manager:\n" + props)
    # A typed speed makes the document dirty; Escape asks the save question.
    s.type_into("速度", "12")
    wait_for("the dirty mark", lambda: s.window_name(s.window).endswith(" *"))
    s.xdotool("key", "Escape")
    box = wait_for("the save question", s.message_box)
    names = [b.get_name() for b in (s.find(box, "push button", w)
                                    for w in ("はい", "いいえ", "キャンセル")) if b is not None]
    check(len(names) == 3, "buttons not in Japanese: %r" % [
        box.get_child_at_index(i).get_name() for i in range(box.get_child_count())])
    question = wait_for("the question's window", lambda: s.find_window("^データの保存確認$"))
    props = s.xprop(question, "WM_TRANSIENT_FOR", "_NET_WM_STATE")
    check("window id # 0x" in props and "MODAL" in props,
          "the question is not modal over the editor:\n" + props)
    s.click(s.find(box, "push button", "キャンセル"))
    wait_for("the question to close", lambda: s.message_box() is None)
    check(s.editor.poll() is None, "the editor closed on Cancel")
    # Escape again, answered No: the program ends.
    s.click(s.edit("速度"))
    s.xdotool("key", "Escape")
    box = wait_for("the save question", s.message_box)
    s.click(s.find(box, "push button", "いいえ"))
    check(wait_for("the editor to end", lambda: s.editor.poll() is not None) is not None, "")
    check(s.editor.returncode == 0, "exit status %d" % s.editor.returncode)


def case_wheel_over_unfocused_drop_down(s):
    """A wheel notch over an unfocused drop-down list changes nothing; focused, it does."""
    s.click(s.edit("速度"))
    title = s.window_name(s.window)
    check(not title.endswith(" *"), "dirty from the start: " + title)
    combo = wait_for("the type list", lambda: s.type_list())
    entry = combo.get_name()  # a closed drop-down list is named by its entry
    x, y = s.centre(combo)
    s.xdotool("mousemove", x, y, "click", 5, "click", 5)
    time.sleep(1.5)
    check(s.window_name(s.window) == title and s.type_list().get_name() == entry,
          "the wheel changed the unfocused list: %s, %s" % (s.window_name(s.window),
                                                           s.type_list().get_name()))
    # Focused, the wheel changes the entry: the notches above did reach the window.
    def focused():
        return s.type_list().get_state_set().contains(Atspi.StateType.FOCUSED)

    for _ in range(100):  # the keyboard's way there: Tab from control to control
        if focused():
            break
        s.xdotool("key", "Tab")
        time.sleep(0.1)
    wait_for("the type list to have the focus", focused, timeout=5)
    s.xdotool("mousemove", x, y, "click", 5)
    wait_for("the focused list to change", lambda: s.window_name(s.window).endswith(" *"))
    check(s.type_list().get_name() != entry, "the focused list kept its entry")


def case_held_arrow_with_message_box(s):
    """An arrow held when a read-back's message box comes up steps no more, and the next press
    steps once."""
    s.type_into("列車ID", "0x")  # refused by every read-back
    arrow = s.find(s.main_window(), "push button", "最小両数 増やす")
    count = s.edit("最小両数")
    start = int(s.text_of(count))
    x, y = s.centre(arrow)
    s.xdotool("mousemove", x, y, "mousedown", 1)
    box = wait_for("the message box", s.message_box)
    time.sleep(2)  # held on: an auto-repeat would step about 15 times
    s.xdotool("mouseup", 1)
    s.click(s.find(box, "push button", "OK"))
    wait_for("the message box to close", lambda: s.message_box() is None)
    time.sleep(1.5)
    check(s.message_box() is None, "another message box came")
    shown = int(s.text_of(count))
    check(shown in (start, start + 1), "held arrow stepped from %d to %d" % (start, shown))
    # With the train ID valid again, one click is one step.
    s.type_into("列車ID", "5")
    s.xdotool("mousemove", x, y, "click", 1)
    wait_for("one step", lambda: int(s.text_of(count)) == shown + 1)
    time.sleep(1)
    check(int(s.text_of(count)) == shown + 1, "the click stepped more than once")
    check(s.message_box() is None, "a message box after the train ID was corrected")


def list_names(s):
    """The lines of the main window's train list, top to bottom."""
    box = s.find(s.main_window(), "list", "列車一覧")
    return [box.get_child_at_index(i).get_name() for i in range(box.get_child_count())]


def line_item(s, row):
    return s.find(s.main_window(), "list", "列車一覧").get_child_at_index(row)


def overview_table(s):
    for window in s.top_windows():
        if window is not None and (window.get_name() or "").startswith("列車一覧 - "):
            return s.find(window, "table", "列車一覧")
    return None


def table_cell(s, row, column):
    return Atspi.Table.get_accessible_at(overview_table(s), row, column)


def click_cell(s, row, column, modifier=None):
    x, y = s.centre(table_cell(s, row, column))
    if modifier:
        s.xdotool("mousemove", x, y, "keydown", modifier, "click", 1, "keyup", modifier)
    else:
        s.xdotool("mousemove", x, y, "click", 1)


def question_text(box):
    stack = [box]
    while stack:
        node = stack.pop()
        if node.get_role_name() == "label" and "削除" in (node.get_name() or ""):
            return node.get_name()
        stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
    return ""


def case_overview_rows_drag_and_questions(s):
    """Four trains made and named in the main window; a line dragged to the top with the mouse
    is one undo step; in the overview (Ctrl+L) rows chosen with Shift and Ctrl+click are
    deleted after one real question answered by keys, and a typed cell shows in the main
    window."""
    new_train = s.find(s.main_window(), "push button", "新規列車作成")
    for _ in range(3):
        s.click(new_train)
    wait_for("four lines", lambda: len(list_names(s)) == 4)
    for row, name in enumerate("ABCD"):
        s.click(line_item(s, row))
        s.type_into("日本語名", name)
    wait_for("the names in the list", lambda: list_names(s) == list("ABCD"))
    # Drag D above A, in small steps as a hand moves.
    x, y = s.centre(line_item(s, 3))
    top = line_item(s, 0).get_extents(Atspi.CoordType.SCREEN)
    s.xdotool("mousemove", x, y, "mousedown", 1)
    for step in range(1, 9):
        s.xdotool("mousemove", x, y - (y - top.y - 2) * step // 8)
        time.sleep(0.1)
    time.sleep(0.3)
    s.xdotool("mouseup", 1)
    wait_for("D dragged to the top", lambda: list_names(s) == list("DABC"))
    wait_for("the dragged train shown", lambda: s.text_of(s.edit("日本語名")) == "D")
    check(line_item(s, 0).get_state_set().contains(Atspi.StateType.SELECTED),
          "the dragged line is not selected")
    check(s.window_name(s.window).endswith(" *"), "not dirty after the drag")
    s.click(s.edit("速度"))
    s.xdotool("key", "ctrl+z")
    wait_for("one undo to take the drag back", lambda: list_names(s) == list("ABCD"))
    # The overview.
    s.click(line_item(s, 0))
    s.xdotool("key", "ctrl+l")
    table = wait_for("the overview's table", lambda: overview_table(s))
    check(Atspi.Table.get_n_rows(table) == 4, "rows: %d" % Atspi.Table.get_n_rows(table))
    click_cell(s, 0, 2)
    click_cell(s, 2, 2, "shift")
    s.xdotool("key", "Delete")
    box = wait_for("the delete question", s.message_box)
    text = question_text(box)
    check(text == "選択した 3 本の列車を削除しますか？", "question: %r" % text)
    s.xdotool("key", "Escape")  # No: nothing deleted
    wait_for("the question to close", lambda: s.message_box() is None)
    check(list_names(s) == list("ABCD"), "deleted after No: %r" % list_names(s))
    click_cell(s, 0, 2)
    click_cell(s, 3, 2, "ctrl")
    s.xdotool("key", "Delete")
    box = wait_for("the delete question", s.message_box)
    text = question_text(box)
    check(text == "選択した 2 本の列車を削除しますか？", "question: %r" % text)
    s.xdotool("key", "Return")  # Yes, the default button
    wait_for("A and D deleted", lambda: list_names(s) == list("BC"))
    check(Atspi.Table.get_n_rows(overview_table(s)) == 2, "the table kept deleted rows")
    check(s.window_name(s.window).endswith(" *"), "not dirty after the delete")
    # A typed cell: speed of the first row, then Enter shows that train in the main window.
    click_cell(s, 0, 5)
    s.xdotool("type", "--delay", 50, "123")
    s.xdotool("key", "Return")
    wait_for("the cell to show 123", lambda: table_cell(s, 0, 5).get_name() == "123")
    s.xdotool("key", "Return")
    wait_for("the main window to show 123", lambda: s.text_of(s.edit("速度")) == "123")
    s.xdotool("key", "ctrl+z")
    wait_for("the overview's Ctrl+Z to take the speed back",
              lambda: table_cell(s, 0, 5).get_name() != "123")


def case_input_method_edits(s):
    """With ibus + Anthy: focus, preedit and a cancelled preedit are no edit; a commit is stored
    and one Ctrl+Z takes it back; the description takes no more than its 416 bytes."""
    title = lambda: s.window_name(s.window)
    clean = wait_for("the window title", title)
    check(not clean.endswith(" *"), "a new document is dirty: " + clean)
    name = s.edit("日本語名")
    description = s.edit("日本語説明")
    # Focus from 日本語名 into 日本語説明 and back, the input method on (hiragana) in each.
    for field in (name, description, name, description):
        s.click(field)
        s.xdotool("key", "ctrl+j")
        time.sleep(0.5)
    check(title() == clean, "moving the focus marked the document: " + title())
    before = s.text_of(s.edit("日本語説明"))  # the new train's description
    s.xdotool("key", "ctrl+End")
    s.xdotool("key", "ctrl+j")  # the mode is the engine's, not the field's: hiragana again
    time.sleep(0.5)
    # A preedit, then cancelled: nothing typed.
    s.xdotool("type", "--delay", 80, "ka")
    time.sleep(0.5)
    s.xdotool("key", "Escape")
    time.sleep(0.5)
    check(title() == clean, "a cancelled preedit marked the document: " + title())
    typed = s.text_of(s.edit("日本語説明"))
    check(typed == before, "a cancelled preedit was typed: " + repr(typed))
    # A commit: stored, the title marked; one Ctrl+Z takes it back.
    s.xdotool("type", "--delay", 80, "ka")
    s.xdotool("key", "Return")
    wait_for("the commit", lambda: s.text_of(s.edit("日本語説明")) == before + "か")
    wait_for("the dirty mark", lambda: title().endswith(" *"))
    s.xdotool("key", "ctrl+z")
    wait_for("the undo", lambda: s.text_of(s.edit("日本語説明")) == before)
    wait_for("the clean title", lambda: title() == clean)
    # The limit: 415 bytes typed in Latin, then a two-byte commit does not fit.
    s.xdotool("key", "ctrl+j")  # back to Latin
    time.sleep(0.5)
    s.xdotool("key", "ctrl+a")
    s.xdotool("type", "--delay", 2, "a" * 415)
    wait_for("415 letters", lambda: len(s.text_of(s.edit("日本語説明"))) == 415)
    s.xdotool("key", "ctrl+j")
    time.sleep(0.5)
    s.xdotool("type", "--delay", 80, "ka")
    s.xdotool("key", "Return")
    time.sleep(1.5)
    shown = s.text_of(s.edit("日本語説明"))
    check(shown == "a" * 415, "the description holds more than its field: %d characters" %
          len(shown))


def case_one_message_per_action(s):
    """An invalid 列車ID: a click on another line, Ctrl+Z, and Alt+Up in the list each bring one
    real message box, and nothing more."""
    for _ in range(2):
        s.click(s.find(s.main_window(), "push button", "新規列車作成"))
    lst = s.find(s.main_window(), "list", "列車一覧")
    wait_for("three lines", lambda: lst.get_child_count() == 3)

    def one_box(what, act):
        act()
        box = wait_for("the message box of " + what, s.message_box)
        s.click(s.find(box, "push button", "OK"))
        wait_for("the message box to close", lambda: s.message_box() is None)
        time.sleep(1.5)
        check(s.message_box() is None, "a second message box after " + what)

    s.type_into("列車ID", "0x")
    one_box("a click on a line", lambda: s.click(lst.get_child_at_index(2)))
    s.type_into("列車ID", "0x")
    one_box("Ctrl+Z", lambda: s.xdotool("key", "ctrl+z"))
    s.type_into("列車ID", "0x")
    # The selected line (the undo took the second new train away and shows the line above):
    # the focus goes to the list, no action.
    s.click(lst.get_child_at_index(lst.get_child_count() - 1))
    time.sleep(1)
    check(s.message_box() is None, "a message box for a click on the selected line")
    one_box("Alt+Up", lambda: s.xdotool("key", "alt+Up"))


def case_alt_arrows_stay_with_the_drop_down(s):
    """Alt+Down and Alt+Up in タイプ are the drop-down list's; in the train list they move the
    selected train."""
    s.click(s.find(s.main_window(), "push button", "新規列車作成"))
    lst = s.find(s.main_window(), "list", "列車一覧")
    wait_for("two lines", lambda: lst.get_child_count() == 2)
    s.click(lst.get_child_at_index(0))
    s.type_into("日本語名", "A")
    name = lambda i: lst.get_child_at_index(i).get_name()
    wait_for("the renamed line", lambda: name(0) == "A")
    combo = s.type_list()
    s.click(combo)  # opens its list; Escape closes it and leaves the focus there
    time.sleep(0.5)
    s.xdotool("key", "Escape")
    time.sleep(0.5)
    # Alt+Down opens the list (Escape closes it again); Alt+Up does nothing there.
    for key in ("alt+Down", "Escape", "alt+Up"):
        s.xdotool("key", key)
        time.sleep(0.5)
    check(name(0) == "A", "Alt+Down or Alt+Up in タイプ moved the train")
    check(s.message_box() is None, "a message box came")
    s.click(lst.get_child_at_index(0))
    s.xdotool("key", "alt+Down")
    wait_for("the train moved down from the list", lambda: name(1) == "A")


def case_dirty_title_across_a_save(s):
    """New train, saved, Ctrl+Z: the title is marked and closing asks; Ctrl+Y back to the saved
    state: clean, and closing asks nothing."""
    title = lambda: s.window_name(s.window)
    s.click(s.find(s.main_window(), "push button", "新規列車作成"))
    lst = s.find(s.main_window(), "list", "列車一覧")
    wait_for("two lines", lambda: lst.get_child_count() == 2)
    check(not title().endswith(" *"), "New train marked the document: " + title())
    s.click(s.find(s.main_window(), "push button", "TrainData.dat保存"))
    s.answer_file_dialog(os.path.join(s.scratch, "saved.dat"))
    wait_for("the saved title", lambda: title() == "ZqTrainDataｴﾃﾞｨﾀ - saved.dat -")
    s.click(lst.get_child_at_index(0))  # no window manager: a click activates the window
    s.xdotool("key", "ctrl+z")
    wait_for("one line", lambda: lst.get_child_count() == 1)
    wait_for("the dirty mark after the undo", lambda: title().endswith(" *"))
    s.xdotool("key", "Escape")
    box = wait_for("the exit question", s.message_box)
    s.click(s.find(box, "push button", "キャンセル"))
    wait_for("the question to close", lambda: s.message_box() is None)
    s.click(lst.get_child_at_index(0))
    s.xdotool("key", "ctrl+y")
    wait_for("two lines again", lambda: lst.get_child_count() == 2)
    wait_for("the clean title", lambda: title() == "ZqTrainDataｴﾃﾞｨﾀ - saved.dat -")
    s.xdotool("key", "Escape")
    wait_for("the editor to end", lambda: s.editor.poll() is not None)


CASES = {
    "dirty_title_across_a_save": case_dirty_title_across_a_save,
    "alt_arrows_stay_with_the_drop_down": case_alt_arrows_stay_with_the_drop_down,
    "one_message_per_action": case_one_message_per_action,
    "input_method_edits": case_input_method_edits,
    "overview_rows_drag_and_questions": case_overview_rows_drag_and_questions,
    "window_type_and_japanese_buttons": case_window_type_and_japanese_buttons,
    "wheel_over_unfocused_drop_down": case_wheel_over_unfocused_drop_down,
    "held_arrow_with_message_box": case_held_arrow_with_message_box,
}


def main():
    case, editor = sys.argv[1], os.path.abspath(sys.argv[2])
    tools = TOOLS + (INPUT_METHOD_TOOLS if case.startswith("input_method") else [])
    missing = [t for t in tools if shutil.which(t) is None] + ([] if Atspi else ["Atspi"])
    if case.startswith("input_method") and not os.path.exists("/usr/share/ibus/component/anthy.xml"):
        missing.append("ibus-anthy")
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP
    if os.environ.get("ZQ_X11_SESSION") != "1":
        # A D-Bus session bus of its own, for the accessibility bus.
        return subprocess.run(["dbus-run-session", "--", sys.executable, __file__, case, editor],
                              env=dict(os.environ, ZQ_X11_SESSION="1")).returncode
    session = None
    try:
        session = Session(editor, input_method=case.startswith("input_method"))
        CASES[case](session)
    except Failure as failure:
        print("FAILED: %s: %s" % (case, failure))
        return 1
    finally:
        if session is not None:
            session.close()
    print("passed: " + case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
