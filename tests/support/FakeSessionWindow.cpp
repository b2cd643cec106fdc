/*
 * Keeps an in-memory list box in step with the document's announcements, reading each line's text
 * back from the document's list, so every handler expects the list to hold the change already. A
 * display of the current train only counts and runs the test's onShow hook.
 */
#include "FakeSessionWindow.h"

#include <gtest/gtest.h>

namespace zq::test {

std::string FakeSessionWindow::lineText(std::int32_t line) const {
    const TrainRecord* train = document->list()->find(line);
    return train ? textOf(train->nameJa) : std::string();
}

void FakeSessionWindow::click(int line) {
    listBox.selected = line;
    document->select(line);
}

void FakeSessionWindow::show() {
    ++showTrainCalls;
    if (onShow)
        onShow();
}

void FakeSessionWindow::documentReset() {
    listBox.lines.clear();
    listBox.selected = -1;
    // With no list, the box stays empty and no display is counted.
    if (!document->list())
        return;
    for (std::int32_t i = 0; i < document->list()->count(); ++i)
        listBox.lines.push_back(lineText(i));
    show();
}

void FakeSessionWindow::fieldChanged(std::int32_t line, FieldKey key) {
    ASSERT_TRUE(line >= 0 && line < std::int32_t(listBox.lines.size())) << "line " << line;
    if (key.field == EditedField::NameJa || key.field == EditedField::Record)
        listBox.lines[std::size_t(line)] = lineText(line);
}

void FakeSessionWindow::linesInserted(std::int32_t first, std::int32_t count) {
    ASSERT_TRUE(first >= 0 && first <= std::int32_t(listBox.lines.size())) << "insert " << first;
    for (std::int32_t i = 0; i < count; ++i)
        listBox.lines.insert(listBox.lines.begin() + first + i, lineText(first + i));
    if (listBox.selected >= first)
        listBox.selected += count;
}

void FakeSessionWindow::linesRemoved(std::int32_t first, std::int32_t count) {
    ASSERT_TRUE(first >= 0 && first + count <= std::int32_t(listBox.lines.size()))
        << "remove " << first << "+" << count;
    listBox.lines.erase(listBox.lines.begin() + first, listBox.lines.begin() + first + count);
    // Lines past the removed range move up, and a selected line inside the range is lost. Removing
    // two lines at 1 turns a selection of 4 into 2, and a selection of 2 into -1.
    if (listBox.selected >= first + count)
        listBox.selected -= count;
    else if (listBox.selected >= first)
        listBox.selected = -1;
}

void FakeSessionWindow::lineMoved(std::int32_t from, std::int32_t to) {
    for (std::int32_t i = std::min(from, to); i <= std::max(from, to); ++i)
        listBox.lines[std::size_t(i)] = lineText(i);
}

void FakeSessionWindow::currentChanged(std::int32_t selectedLine) {
    ASSERT_TRUE(selectedLine >= -1 && selectedLine < std::int32_t(listBox.lines.size()));
    listBox.selected = selectedLine;
    show();
}

void FakeSessionWindow::titleChanged(const QString& text) {
    title = text;
    ++titleWrites;
}

} // namespace zq::test
