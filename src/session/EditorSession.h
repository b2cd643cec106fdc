#pragma once

#include "Prompts.h"
#include "SessionWindow.h"
#include "TrainList.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

enum class SaveQuestion { Replace, Exit };

// The three car counts as the dialog shows them (unsigned, as its bound values are).
struct CarCounts {
    std::uint32_t minCars = 0;
    std::uint32_t maxCars = 0;
    std::uint32_t standardCars = 0;
    bool operator==(const CarCounts&) const = default;
};

// The document held by the editor window: its train list, the train on display, the paths last
// used, the title and the dirty state, with every command and field edit the window runs.
// Record texts are code-page-932 byte strings here; the window converts them.
class EditorSession {
  public:
    EditorSession(SessionWindow& window, Prompts& prompts);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Document state.
    QString zqtPath;
    QString datPath;
    QString appTitle;
    bool updating = false;
    bool dirty = false;
    QString titleBase;
    QString fileName;
    TrainRecord* current = nullptr;
    std::unique_ptr<TrainList> list;

    // The document as a whole.
    void markDirty();
    void markClean();
    bool confirmSave(SaveQuestion question); // true: proceed
    void setFileTitle(const QString& name);
    void newDocument();
    QString windowTitle() const; // titleBase, plus " *" while dirty

    // File commands.
    void loadCommand();
    bool saveCommand(); // true when the file was written
    void exportCommand();
    void importCommand();
    void newDataCommand();
    // OK: asks the exit question, then runs `validate` (the dialog's read-back); true when the
    // dialog may close, the document then released.
    template <typename Validate> bool okCommand(Validate&& validate) {
        if (!confirmSave(SaveQuestion::Exit) || !validate())
            return false;
        list.reset();
        current = nullptr;
        return true;
    }
    bool cancelCommand(); // true when the dialog may close, the document then released

    // Train list commands.
    void newTrain();
    void copyTrain(int lineCount, int selectedIndex);
    void selectTrain(int selectedIndex); // current = list.find(selectedIndex)
    void renameTrain(std::string_view text, int selectedIndex);

    // Field edits of the current train. The car-count edits return the counts to show, or none
    // when there is no document yet.
    std::optional<CarCounts> setStandardCars(CarCounts shown);
    std::optional<CarCounts> setMaxCars(CarCounts shown);
    std::optional<CarCounts> setMinCars(CarCounts shown);
    void setTrainType(std::int32_t index);
    void setCompany(std::int32_t index);
    void setTrainId(std::int32_t value);
    void setSpeed(std::int32_t value);
    void setFare(std::int32_t value);
    void setStartSound(std::int32_t value);
    void setDriveSound(std::int32_t value);
    void setHornSound(std::int32_t value);
    void setBrakeSound(std::int32_t value);
    void setCapacity(int carPosition, std::int32_t value);
    void setRunningCost(int carPosition, std::int32_t value);
    void setPrice(int carPosition, std::int32_t value);
    void setNameEn(std::string_view text);
    void setImageFolder(std::string_view text);
    void setDescriptionJa(std::string_view text);
    void setPatternLighting(int pattern, std::string_view text);
    void setPatternBody(int pattern, std::string_view text);
    void setPatternLight(int pattern, std::string_view text);
    void setReverseNumber(int pattern, std::int32_t value);
    void setFormationImage(int formation, int slot, std::uint32_t value);
    void setFormationReversed(int formation, const std::array<bool, 7>& checked);

  private:
    SessionWindow& window_;
    Prompts& prompts_;
};

} // namespace zq
