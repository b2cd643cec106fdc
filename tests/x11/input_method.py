#!/usr/bin/python3
"""A real input method (ibus with Anthy, as Japanese users type) in each text field of the
editor, through the real window on Xvfb: moving the focus in, a preedit, its cancel and a switch
of the engine are no edit; a commit is one, marks the title and one Ctrl+Z takes it back; the
stored bytes are code page 932; a commit past the field's byte limit is cut at a character, with
a hint next to the caret. The saved bytes are read back with the project's tool.

Usage: /usr/bin/python3 input_method.py CASE EDITOR   (ZQ_CLI names zqtrain-cli)
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tables  # noqa: E402
import trainfiles  # noqa: E402
from blackbox import Failure, check, wait_for  # noqa: E402
from controls import Controls, tool_tip  # noqa: E402

QUIET = 0.6  # seconds to wait for something that must not happen

FIELDS = [  # the field's name on screen, the stored field (its path in the dump), its bytes
    ("日本語名", "nameJa", 32),
    ("英語名", "nameEn", 32),
    ("車両画像格納フォルダ↓", "imageFolder", 24),
    ("車内照明", "carPatterns[0].lighting", 24),
    ("車体", "carPatterns[0].body", 24),
    ("ライト", "carPatterns[0].light", 24),
    ("日本語説明", "descriptionJa", 416),
]

LIMIT_HINT = "ここには %d 文字までしか入力できません（全角文字は 2 文字分）。"


class Typist:
    """The user at the keyboard: which field has the focus, and Anthy's mode (the engine's, not
    the field's: it starts in Latin, Ctrl+J switches between Latin and hiragana)."""

    def __init__(self, s):
        self.s, self.c, self.kana = s, Controls(s), False

    def text(self, name):
        return self.c.text(name)

    def texts(self):
        return {name: self.text(name) for name, _, _ in FIELDS}

    def focus(self, name):
        self.s.click(self.c.get("text", name))
        time.sleep(0.3)

    def mode(self, kana):
        if self.kana != kana:
            self.s.xdotool("key", "ctrl+j")
            self.kana = kana
            time.sleep(0.3)

    def to_end(self, name):
        self.s.xdotool("key", "ctrl+End" if name == "日本語説明" else "End")

    def commit(self, romaji):
        """Typed in hiragana and committed as it stands (Return, no conversion)."""
        self.mode(True)
        self.s.xdotool("type", "--delay", 80, romaji)
        time.sleep(0.3)
        self.s.xdotool("key", "Return")

    def switch_engine(self):
        """To the Latin keyboard engine and back to Anthy, which keeps its mode."""
        for engine in ("xkb:us::eng", "anthy"):
            self.s.run("ibus", "engine", engine)  # exits 1 even when it worked: read it back
            wait_for("the engine " + engine,
                     lambda: self.s.run("ibus", "engine").strip() == engine, timeout=10)
        time.sleep(0.3)


class Table:
    def __init__(self, s):
        self.s, self.t, self.failures = s, Typist(s), []

    def row(self, field, column, faults):
        print("  %s / %s: %s" % (field, column, "ok" if not faults else "; ".join(faults)),
              flush=True)
        self.failures += ["%s / %s: %s" % (field, column, f) for f in faults]

    def no_edit(self, before):
        """Faults if anything looks edited: the title's mark, a field's text, a box."""
        s, faults = self.s, []
        time.sleep(QUIET)
        if s.dirty():
            faults.append("the title is marked: " + s.title())
        now = self.t.texts()
        faults += ["%s changed from %r to %r" % (n, before[n], now[n]) for n in now
                   if now[n] != before[n]]
        if s.editor.poll() is not None:
            raise Failure("the editor ended")
        if s.message_box() is not None:
            faults.append("a box came up")
            s.xdotool("key", "Escape")  # Cancel, for the rows that follow
            wait_for("the box to close", lambda: s.message_box() is None)
        return faults

    def changed(self, name, before, expected, dirty):
        """Faults unless `name` comes to show `expected`, the others stay, the title is marked
        or not."""
        try:
            wait_for(name + " to show " + expected, lambda: self.t.text(name) == expected,
                     timeout=5)
        except Failure as failure:
            return [str(failure) + ", shows %r" % self.t.text(name)]
        time.sleep(0.2)
        now, faults = self.t.texts(), []
        faults += ["%s changed from %r to %r" % (n, before[n], now[n]) for n in now
                   if n != name and now[n] != before[n]]
        if self.s.dirty() != dirty:
            faults.append("the title is %r" % self.s.title())
        return faults

    def quiet_columns(self, name, previous):
        """Focus moved in from another field with hiragana on, a preedit, its cancel, a switch
        of the engine: no edit."""
        t = self.t
        before = t.texts()
        t.focus(previous)
        t.mode(True)
        t.focus(name)
        self.row(name, "focus in", self.no_edit(before))
        t.to_end(name)
        self.s.xdotool("type", "--delay", 80, "ka")
        self.row(name, "preedit", self.no_edit(before))
        self.s.xdotool("key", "Escape")
        self.row(name, "cancel", self.no_edit(before))
        t.switch_engine()
        self.row(name, "engine switched", self.no_edit(before))

    def commit_columns(self, name):
        """A commit at the end: shown, the title marked; Ctrl+Z takes it back and the title is
        clean; Ctrl+Y brings it again; Ctrl+Z leaves the field as it was for the next row."""
        t, s = self.t, self.s
        t.focus(name)
        t.to_end(name)
        before = t.texts()
        t.commit("ka")
        self.row(name, "commit", self.changed(name, before, before[name] + "か", True))
        s.xdotool("key", "ctrl+z")
        self.row(name, "commit undone", self.changed(name, before, before[name], False))
        s.xdotool("key", "ctrl+y")
        self.row(name, "commit redone", self.changed(name, before, before[name] + "か", True))
        s.xdotool("key", "ctrl+z")
        self.row(name, "undone again", self.changed(name, before, before[name], False))

    def limit_column(self, name, limit):
        """Latin letters up to 3 bytes short of the limit, then "かき" (4 bytes) committed: "か"
        is kept, "き" cut whole, and the hint names the limit."""
        t, s = self.t, self.s
        t.mode(False)
        t.focus(name)
        s.xdotool("key", "ctrl+a")
        filler = "a" * (limit - 3)
        s.xdotool("type", "--delay", 2, filler)
        wait_for(name + " to hold the letters", lambda: t.text(name) == filler)
        before = t.texts()
        t.commit("kaki")
        faults = self.changed(name, before, filler + "か", True)
        deadline = time.monotonic() + 3
        while tool_tip(s) is None and time.monotonic() < deadline:
            time.sleep(0.1)
        if tool_tip(s) != LIMIT_HINT % limit:
            faults.append("the hint: %r" % tool_tip(s))
        self.row(name, "commit past the limit", faults)
        return t.text(name)

    def stored_column(self, kept):
        """Saved, each field holds what it shows (`kept`), in code page 932."""
        self.t.mode(False)  # the file dialog gets the engine's mode too
        self.s.activate()
        self.s.save_as("saved.dat")
        saved = trainfiles.dump(os.path.join(self.s.scratch, "saved.dat"))
        check(len(saved) == 1, "%d trains saved" % len(saved))
        for name, path, width in FIELDS:
            stored = trainfiles.stored_text(saved[0], path, width)
            expected = kept[name].encode("cp932")
            self.row(name, "stored bytes", [] if stored == expected else
                     ["stored %s, the field shows %s" % (stored.hex(" "), expected.hex(" "))])


def case_input_method_table(editor):
    s = tables.Run(editor, input_method=True)
    try:
        table = Table(s)
        check(not s.dirty(), "a new document is marked: " + s.title())
        kept = {}
        for i, (name, _, limit) in enumerate(FIELDS):
            table.quiet_columns(name, FIELDS[i - 1][0])
            table.commit_columns(name)
        for name, _, limit in FIELDS:
            kept[name] = table.limit_column(name, limit)
        table.stored_column(kept)
        check(not table.failures, "\n".join(table.failures))
    finally:
        s.close()


CASES = {"input_method_table": case_input_method_table}

if __name__ == "__main__":
    sys.exit(tables.main(CASES, __file__))
