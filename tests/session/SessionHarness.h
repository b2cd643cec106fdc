#pragma once

#include "FakeSessionWindow.h"
#include "ScriptedPrompts.h"
#include "formats/TrainDataFile.h"
#include "session/EditorSession.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace zq::test {

// Texts the user sees, spelled out here independently of the session's own copies.
inline const QString kAppTitle = QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ");
inline const QString kNewTitle = QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - 新規 - ");
inline const QString kCaption = QStringLiteral("データの保存確認");
inline const QString kReplaceQuestion = QStringLiteral("データが変更されています。保存しますか？");
inline const QString kExitQuestion =
    QStringLiteral("データが変更されています。終了前に保存しますか？");
inline const QString kOpenError = QStringLiteral("ファイルオープンエラー");
inline const QString kWriteError = QStringLiteral("ファイル書き込みエラー");
inline const QString kNoSelection = QStringLiteral("列車が選択されていません");
inline const QString kSelectSource = QStringLiteral("コピー元列車を選択してください");
inline const QString kDatFilter = QStringLiteral("ZqTrainDataファイル(*.dat)|*.dat||");
inline const QString kZqtFilter = QStringLiteral("zqtファイル(*.zqt)|*.zqt||");
inline const std::string kNewTrainName = "-----\x90\x56\x8b\x4b\x97\xf1\x8e\xd4-----";

inline QString countText(int n) {
    return QStringLiteral("列車数%1").arg(n);
}
inline QString fileTitle(const QString& name) {
    return kAppTitle + QStringLiteral(" - ") + name + QStringLiteral(" - ");
}

// The commands and their document, with a view stand-in listening and scripted prompts,
// started as the window starts them.
struct Editor {
    FakeSessionWindow window;
    ScriptedPrompts prompts;
    EditorSession session{prompts};
    TrainDocument& doc = session.document();

    explicit Editor(bool initialized = true) {
        window.document = &doc;
        doc.addListener(window);
        if (initialized)
            session.initialize();
    }
    // Makes `train` the document's one train, current, as importing it from a file does.
    void hold(const TrainRecord& train);
    // A user edit outside any display.
    void edit() { doc.setSpeed(doc.current() ? doc.current()->speed + 1 : 1); }
    void load(const QString& path) {
        prompts.expectOpenFile(path);
        session.loadCommand();
    }
    // Clicks a line of the list box, which shows its train.
    void select(int line) { window.click(line); }
};

// A session test with a scratch folder.
class SessionTest : public ::testing::Test {
  protected:
    Editor ed;
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // A train data file of `count` distinct trains; the list written is returned.
    std::unique_ptr<TrainList> writeTrainData(const QString& file, int count);
    // The list loaded from a fresh file of `count` trains.
    void loadTrains(int count, const QString& name = QStringLiteral("TrainData.dat"));
};

} // namespace zq::test
