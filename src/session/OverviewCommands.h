#pragma once

#include "session/FieldKey.h"
#include "session/Prompts.h"
#include "session/TrainDocument.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zq {

// The commands on many trains at once, for the overview of trains and the list's drag: each
// change is one undo step of the document (undone and redone as a whole), made through the
// document's operations so that every view hears of it. Lines are given in any order; they
// are taken ascending, each once. The design's own commands stay as they are.
class OverviewCommands {
  public:
    OverviewCommands(TrainDocument& document, Prompts& prompts)
        : document_(document), prompts_(prompts) {}

    // Stores into each train through `store`, as one step; trains it leaves as they were are
    // not part of it, and nothing happens when it changes none.
    void changeTrains(std::vector<std::int32_t> lines, FieldKey key,
                      const TrainDocument::Store& store);
    // After one question naming the count. The last train of the document stays: with every
    // line chosen, the first of them is kept (and not counted).
    void deleteTrains(std::vector<std::int32_t> lines);
    // Copies appended in list order, the first copy selected. The copies mark the document
    // dirty: unlike the window's Copy train they are many, and closing must not lose them
    // without the save question.
    void copyTrains(std::vector<std::int32_t> lines);
    // One place up (-1) or down (+1) together; nothing when the block touches that end.
    void moveTrains(std::vector<std::int32_t> lines, int delta);
    // One train to another place (a drag in the list), selected and shown there.
    void moveTrain(std::int32_t from, std::int32_t to);
    // One ".zqt" per train in a folder chosen once, named by line number and English name. An
    // existing file is replaced only after a question (No skips it, Cancel stops); files that
    // could not be written are named in one message. The document does not change.
    void exportTrains(std::vector<std::int32_t> lines);

    // The file name a train is exported under: "<line>_<English name>.zqt", with characters
    // that file systems refuse made "_"; "<line>.zqt" without an English name.
    static QString exportName(std::int32_t line, const TrainRecord& train);

  private:
    // Ascending, each once, within the list.
    std::vector<std::int32_t> validLines(std::vector<std::int32_t> lines) const;

    TrainDocument& document_;
    Prompts& prompts_;
    QString exportFolder_;
};

} // namespace zq
