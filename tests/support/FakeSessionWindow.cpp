#include "FakeSessionWindow.h"

#include <gtest/gtest.h>

namespace zq::test {

void FakeTrainListBox::addLine(const std::string& text) {
    lines.push_back(text);
}

void FakeTrainListBox::insertLine(int index, const std::string& text) {
    ASSERT_TRUE(index >= 0 && index <= lineCount()) << "insertLine(" << index << ")";
    lines.insert(lines.begin() + index, text);
    if (selected >= index)
        ++selected;
}

void FakeTrainListBox::deleteLine(int index) {
    ASSERT_TRUE(index >= 0 && index < lineCount()) << "deleteLine(" << index << ")";
    lines.erase(lines.begin() + index);
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
}

void FakeTrainListBox::clear() {
    lines.clear();
    selected = -1;
}

void FakeTrainListBox::selectLine(int index) {
    ASSERT_TRUE(index >= -1 && index < lineCount()) << "selectLine(" << index << ")";
    selected = index;
}

void FakeSessionWindow::titleChanged(const QString& text) {
    title = text;
    ++titleWrites;
}

void FakeSessionWindow::showTrain() {
    ++showTrainCalls;
    if (!session)
        return;
    const EditorSession::DisplayGuard guard(*session);
    session->selectTrain(listBox.selectedLine());
    if (onShow)
        onShow();
}

} // namespace zq::test
