// The editor window over a file of benchmark trains, its prompts answered without a dialog: what
// the window benchmarks share.
#pragma once

#include "app/EditorApp.h"
#include "app/ProgramName.h"
#include "formats/TrainDataFile.h"
#include "session/Prompts.h"
#include "ui/EditorDialog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
            if (saveTrainDataFile(path, list) != FileStatus::Ok) {
                // Timing an editor without its file would measure an error path.
                std::fprintf(stderr, "the benchmark's train file could not be written\n");
                std::exit(1);
            }
        } // freed before the editor loads its own copy
        prompts = std::make_unique<BenchPrompts>(path);
        editor = std::make_unique<EditorDialog>(*prompts);
        EditorApp::prepareEditor(*editor);
        editor->show();
        QCoreApplication::processEvents();
    }
};

// The main of a window benchmark: offscreen unless told otherwise, under the editor's application
// object; `tearDown` frees the benchmark's editor before the application goes.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& tearDown) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    ProgramName qtArguments(argc, argv);
    EditorApp app(qtArguments.argc(), qtArguments.argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tearDown();
    return 0;
}

} // namespace zq::bench
