/*
 * Carries out commands on several chosen trains of the document's list: change, delete, copy, move
 * and export. Each command first passes its lines through validLines. It then builds one undo step
 * and hands it to the document's perform, so the history and every listener get the whole change
 * at once. The selection is set afterwards with select. Questions and the folder choice go through
 * Prompts, and the last export folder is remembered in exportFolder_ between calls.
 */
#include "session/OverviewCommands.h"

#include "formats/Cp932.h"
#include "formats/SingleTrainFile.h"
#include "save/FileName.h"
#include "session/OverviewSteps.h"
#include "session/OverviewTexts.h"
#include "session/SessionTexts.h"
#include "session/UndoSteps.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace zq {

std::vector<std::int32_t> OverviewCommands::validLines(std::vector<std::int32_t> lines) const {
    // A document without a list gives a count of 0, so every line is dropped.
    const std::int32_t count = document_.list() ? document_.list()->count() : 0;
    std::erase_if(lines, [count](std::int32_t line) { return line < 0 || line >= count; });
    // Sorting comes before std::unique because unique only removes adjacent duplicates: {3, 1, 3,
    // 9} with a count of 5 becomes {1, 3}.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void OverviewCommands::changeTrains(std::vector<std::int32_t> lines, FieldKey key,
                                    const TrainDocument::Store& store) {
    std::vector<RecordSwapStep::Swap> swaps;
    for (std::int32_t line : validLines(std::move(lines))) {
        const TrainRecord& train = *document_.list()->find(line);
        auto after = std::make_unique<TrainRecord>(train);
        store(*after);
        // Only trains that store actually changed join the step.
        if (!(*after == train))
            swaps.push_back({line, std::move(after)});
    }
    // When nothing changed, no step is performed, so no empty undo entry appears.
    if (!swaps.empty())
        document_.perform(std::make_unique<RecordSwapStep>(std::move(swaps), key, false));
}

void OverviewCommands::deleteTrains(std::vector<std::int32_t> lines) {
    lines = validLines(std::move(lines));
    if (!lines.empty() && std::int32_t(lines.size()) == document_.list()->count())
        lines.erase(lines.begin()); // the document keeps one train
    if (lines.empty())
        return;
    if (prompts_.askYesNo(texts::deleteCaption(),
                          texts::overview::deleteQuestion(int(lines.size()))) != Answer::Yes)
        return;
    const std::int32_t first = lines.front();
    document_.perform(std::make_unique<RemoveRunsStep>(lines));
    document_.select(std::min(first, document_.list()->count() - 1));
}

void OverviewCommands::copyTrains(std::vector<std::int32_t> lines) {
    lines = validLines(std::move(lines));
    if (lines.empty())
        return;
    TrainList& list = *document_.mutableList();
    // The old count is the index the first copy will have.
    const std::int32_t first = list.count();
    for (std::int32_t line : lines)
        list.appendCopy(*list.find(line));
    // Taken out again, so that the step's first apply puts them in and every view hears of it.
    document_.perform(
        std::make_unique<InsertLinesStep>(first, document_.takeAppended(first), true));
    document_.select(first);
}

void OverviewCommands::moveTrains(std::vector<std::int32_t> lines, int delta) {
    lines = validLines(std::move(lines));
    if (lines.empty() || (delta != -1 && delta != 1))
        return;
    // A block already at an end would leave the list, so nothing moves.
    if ((delta < 0 && lines.front() == 0) ||
        (delta > 0 && lines.back() == document_.list()->count() - 1))
        return;
    const std::int32_t shown = lines.front() + delta;
    document_.perform(std::make_unique<MoveLinesStep>(std::move(lines), delta));
    document_.select(shown);
}

void OverviewCommands::moveTrain(std::int32_t from, std::int32_t to) {
    const std::int32_t count = document_.list() ? document_.list()->count() : 0;
    // Out-of-range ends and a move onto itself make no step.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    document_.perform(std::make_unique<MoveLineStep>(from, to));
    document_.select(to);
}

QString OverviewCommands::exportName(std::int32_t line, const TrainRecord& train) {
    // The English name is decoded from its CP932 bytes and trimmed before characters are replaced.
    QString name = cp932::decodeLenient(textOf(train.nameEn)).trimmed();
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name)
        if (refused.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    const QString base =
        name.isEmpty() ? QString::number(line) : QString::number(line) + QLatin1Char('_') + name;
    return base + QStringLiteral(".zqt");
}

void OverviewCommands::exportTrains(std::vector<std::int32_t> lines) {
    lines = validLines(std::move(lines));
    if (lines.empty())
        return;
    const auto folder =
        prompts_.chooseFolder(texts::overview::exportFolderCaption(), exportFolder_);
    if (!folder)
        return;
    exportFolder_ = *folder;
    const QDir dir(*folder);
    QStringList failed;
    for (std::int32_t line : lines) {
        const QString fileName = exportName(line, *document_.list()->find(line));
        const QString path = dir.filePath(fileName);
        // The question is asked only for an existing file; Cancel stops the remaining lines and No
        // skips just this one.
        if (fileNameExists(path)) {
            const Answer answer = prompts_.askYesNoCancel(
                texts::overview::exportCaption(), texts::overview::replaceQuestion(fileName));
            if (answer == Answer::Cancel)
                break;
            if (answer == Answer::No)
                continue;
        }
        // Saving a copy leaves the document's own train untouched.
        TrainRecord copy = *document_.list()->find(line); // the save may set its pattern count
        if (saveSingleTrainFile(path, copy) != FileStatus::Ok)
            failed << fileName;
    }
    // Failures are collected and reported in one message after the loop.
    if (!failed.isEmpty())
        prompts_.showMessage(texts::overview::notWritten() + QStringLiteral("\n") +
                             failed.join(QStringLiteral("\n")));
}

} // namespace zq
