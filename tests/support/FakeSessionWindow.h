#pragma once

#include "session/DocumentListener.h"
#include "session/TrainDocument.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace zq::test {

// An in-memory list box: lines and one selected line, kept from the document's announcements.
struct FakeTrainListBox {
    std::vector<std::string> lines;
    int selected = -1;
    int lineCount() const { return int(lines.size()); }
};

// An in-memory view of the document: it keeps what the document announces (lines, selection,
// title, count label, undo state) and counts the displays of the current train (a reset, a
// change of the current train, a change of the shown train that it did not make itself).
class FakeSessionWindow : public DocumentListener {
  public:
    TrainDocument* document = nullptr; // set once the document exists
    QString title;
    QString countLabel;
    FakeTrainListBox listBox;
    int showTrainCalls = 0;
    int titleWrites = 0;
    bool canUndo = false;
    bool canRedo = false;
    std::function<void()> onShow;

    // The user clicks a line: the view selects it in the document.
    void click(int line);

    void documentReset() override;
    void fieldChanged(std::int32_t line, FieldKey key) override;
    void linesInserted(std::int32_t first, std::int32_t count) override;
    void linesRemoved(std::int32_t first, std::int32_t count) override;
    void lineMoved(std::int32_t from, std::int32_t to) override;
    void currentChanged(std::int32_t selectedLine) override;
    void titleChanged(const QString& text) override;
    void countChanged(const QString& label) override { countLabel = label; }
    void undoStateChanged(bool undo, bool redo) override {
        canUndo = undo;
        canRedo = redo;
    }

  private:
    void show();
    std::string lineText(std::int32_t line) const;
};

} // namespace zq::test
