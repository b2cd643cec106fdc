"""The editor window's controls, read over the accessibility bus. They live as long as the
window, so they are found once, in one walk of its tree."""
from blackbox import Atspi


class Controls:
    """The main window's controls by role and name; the drop-down lists by their first entry
    (a closed list is named by the entry it shows)."""

    def __init__(self, s):
        self.by_name, self.lists, self.train = {}, {}, []
        stack = [s.main_window()]
        while stack:
            node = stack.pop()
            role, name = node.get_role_name(), node.get_name() or ""
            if role == "combo box":
                self.lists[entries(node)[0]] = node
                continue
            self.by_name.setdefault((role, name), node)
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        # Every control that shows a field of the train: not the view settings (formation, car
        # position, pattern number) nor the train list.
        self.train = [node for (role, name), node in self.by_name.items()
                      if role in ("text", "check box") and not name.startswith("車両番号") or
                      role == "push button" and name.endswith((" 増やす", " 減らす")) and
                      not name.startswith("車両番号")]
        self.train += [self.lists["通勤型"], self.lists["JR北海道"]]

    def get(self, role, name):
        return self.by_name[(role, name)]

    def text(self, name):
        return Atspi.Text.get_text(self.get("text", name), 0, -1)


def entries(combo):
    items = combo.get_child_at_index(0)
    return [items.get_child_at_index(i).get_name() for i in range(items.get_child_count())]


def chosen(combo):
    """The index of the entry a closed drop-down list shows, or -1 (it is then named by its
    label)."""
    names = entries(combo)
    return names.index(combo.get_name()) if combo.get_name() in names else -1


def enabled(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.ENABLED)


def checked(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.CHECKED)


def focused(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.FOCUSED)


def tool_tip(s):
    """The text of the hint shown next to the caret, or None."""
    for window in s.top_windows():
        if window is not None and window.get_role_name() == "tool tip":
            return window.get_name()
    return None
