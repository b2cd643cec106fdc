// The editor window over a file of benchmark trains, its prompts answered without a dialog: what
// the window benchmarks share.
#pragma once

#include "app/EditorApp.h"
#include "formats/TrainDataFile.h"
#include "session/Prompts.h"
#include "ui/EditorDialog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace zq::bench {

// Every file dialog chooses the benchmark's file; a clean document asks no save question before a
// load (No, should one come); a yes/no question (the overview's delete) is answered Yes.
class BenchPrompts : public Prompts {
  public:
    explicit BenchPrompts(QString path) : path_(std::move(path)) {}
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::No; }
    Answer askYesNo(const QString&, const QString&) override { return Answer::Yes; }
    void showMessage(const QString&) override {}
    std::optional<ChosenFile> chooseFile(const FileDialogRequest&) override {
        return ChosenFile{path_, QStringLiteral("TrainData.dat")};
    }

  private:
    QString path_;
};

// A file of `count` trains made by `record(i)`, and the editor shown beside it, not yet loaded.
struct BenchEditor {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("TrainData.dat"));
    std::unique_ptr<BenchPrompts> prompts;
    std::unique_ptr<EditorDialog> editor;

    template <typename MakeRecord> BenchEditor(int count, MakeRecord record) {
        {
            TrainList list;
            list.reserve(count);
            for (int i = 0; i < count; ++i)
                list.appendCopy(record(i));
            saveTrainDataFile(path, list);
        } // freed before the editor loads its own copy
        prompts = std::make_unique<BenchPrompts>(path);
        editor = std::make_unique<EditorDialog>(*prompts);
        EditorApp::prepareEditor(*editor);
        editor->show();
        QCoreApplication::processEvents();
    }
};

} // namespace zq::bench
