#pragma once

#include "session/EditorSession.h"
#include "session/SessionWindow.h"
#include "session/TrainListBox.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace zq::test {

// An in-memory train list box: lines and one selected line, nothing more.
class FakeTrainListBox : public TrainListBox {
  public:
    std::vector<std::string> lines;
    int selected = -1;

    void addLine(const std::string& text) override;
    void insertLine(int index, const std::string& text) override;
    void deleteLine(int index) override; // removing the selected line leaves none selected
    void clear() override;
    int lineCount() const override { return int(lines.size()); }
    int selectedLine() const override { return selected; }
    void selectLine(int index) override;
};

// An in-memory stand-in for the editor window: it keeps what the document reports (title,
// count label). showTrain behaves as the window's does for the session: with `updating` raised
// it makes the train at the selection current, then runs `onShow` (a test can store values
// back there, as the window's handlers do).
class FakeSessionWindow : public SessionWindow {
  public:
    EditorSession* session = nullptr; // set once the session exists
    QString title;
    QString countLabel;
    FakeTrainListBox listBox;
    int showTrainCalls = 0;
    int titleWrites = 0;
    std::function<void()> onShow;

    void titleChanged(const QString& text) override;
    void countChanged(const QString& label) override { countLabel = label; }
    TrainListBox& trainListBox() override { return listBox; }
    void showTrain() override;
};

} // namespace zq::test
