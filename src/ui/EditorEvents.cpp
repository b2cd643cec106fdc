// The event table of the editor window: which session operation each control notification
// runs, and how the handler reads its input (a read-back and a bound value, the control's own
// number or text, or a list's selection).
#include "ui/EditorDialog.h"

#include "res/EditorTemplate.h"
#include "ui/toolkit/NumberText.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace zq {

using namespace res::editor;

void EditorDialog::wireEvents() {
    wireCommands();
    wireTrainFields();
    wireCarCounts();
    wireFormation();
    wirePattern();
    wireSounds();
}

void EditorDialog::wireCommands() {
    onNotify(kLoad, [this] { session_.loadCommand(); });
    onNotify(kSave, [this] { session_.saveCommand(); });
    onNotify(kExport, [this] { session_.exportCommand(); });
    onNotify(kImport, [this] { session_.importCommand(); });
    onNotify(kNewData, [this] { session_.newDataCommand(); });
    onNotify(kNewTrain, [this] { session_.newTrain(); });
    onNotify(kCopyTrain, [this] { session_.copyTrain(listBox_.selectedLine()); });
    onNotify(kOk, [this] { accept(); });
    onNotify(kTrainList, [this] { showTrain(); });
}

void EditorDialog::wireTrainFields() {
    onNotify(kType, [this] {
        readBackFor({kType});
        session_.setTrainType(bound_.type); // the capacity label follows on the next display
    });
    onNotify(kCompany, [this] {
        readBackFor({kCompany});
        session_.setCompany(bound_.company);
    });
    onNotify(kNameJa, [this] {
        if (!nameChangeIsRename())
            return; // a display writing the name: no rename, no read-back
        // Decided now: a read-back message that moves the focus to a failing control later
        // does not turn the rename into nothing.
        const QScopedValueRollback renaming(renaming_, true);
        readBackFor({kNameJa});
        session_.renameTrain(bound_.nameJa, listBox_.selectedLine());
    });
    onNotify(kNameEn, [this] {
        readBackFor({kNameEn});
        session_.setNameEn(bound_.nameEn);
    });
    onNotify(kSpeed, [this] { session_.setSpeed(controlNumber(kSpeed)); });
    onNotify(kFare, [this] { session_.setFare(controlNumber(kFare)); });
    onNotify(kTrainId, [this] { session_.setTrainId(controlNumber(kTrainId)); });
    onNotify(kImageFolder, [this] { session_.setImageFolder(ownText(kImageFolder)); });
    onNotify(kDescription, [this] { session_.setDescriptionJa(ownText(kDescription)); });
    onNotify(kCarPosition, [this] { showCarPosition(); });
    const auto perCar = [this](int id, void (EditorSession::*set)(int, std::int32_t)) {
        onNotify(id, [this, id, set] {
            readBackFor({kCarPosition});
            (session_.*set)(bound_.carPosition, controlNumber(id));
        });
    };
    perCar(kCapacity, &EditorSession::setCapacity);
    perCar(kRunningCost, &EditorSession::setRunningCost);
    perCar(kPrice, &EditorSession::setPrice);
}

int EditorDialog::shownPattern() const {
    const auto n = ui::exchangeNumber(controlText(kPattern));
    return n && *n < std::uint32_t(kPatterns) ? int(*n) : -1;
}

CarCounts EditorDialog::shownCounts() const {
    // The bound values are unsigned; the record's counts are their bits, as C converts them.
    return {static_cast<std::int32_t>(bound_.minCars), static_cast<std::int32_t>(bound_.maxCars),
            static_cast<std::int32_t>(bound_.standardCars)};
}

void EditorDialog::showCounts(std::optional<CarCounts> counts) {
    if (!counts)
        return;
    bound_.minCars = static_cast<std::uint32_t>(counts->minCars);
    bound_.maxCars = static_cast<std::uint32_t>(counts->maxCars);
    bound_.standardCars = static_cast<std::uint32_t>(counts->standardCars);
    writeOut(); // under the lockout: the three handlers are not called again
}

void EditorDialog::wireCarCounts() {
    const auto count = [this](int id, auto set) {
        onNotify(id, [this, set] {
            if (!session_.hasDocument())
                return; // the up-down writes its start value before the first document
            readBackFor({kMinCars, kMaxCars, kStandardCars});
            showCounts((session_.*set)(shownCounts()));
        });
    };
    count(kMinCars, &EditorSession::setMinCars);
    count(kMaxCars, &EditorSession::setMaxCars);
    count(kStandardCars, &EditorSession::setStandardCars);
}

void EditorDialog::wireFormation() {
    onNotify(kFormation, [this] { showFormation(); });
    for (int slot = 0; slot < kCarSlots; ++slot) {
        onNotify(imageNumberId(slot), [this, slot] {
            readBackFor({kFormation, imageNumberId(slot)});
            session_.setFormationImage(bound_.formation, slot,
                                       bound_.imageNumber[std::size_t(slot)]);
        });
        onNotify(reversedId(slot), [this] {
            readBackFor({kFormation});
            std::array<bool, kCarSlots> checked{};
            for (int s = 0; s < kCarSlots; ++s)
                checked[std::size_t(s)] = isChecked(reversedId(s));
            session_.setFormationReversed(bound_.formation, checked);
        });
    }
}

void EditorDialog::wirePattern() {
    onNotify(kPattern, [this] { showPattern(); });
    const auto patternText = [this](int id, void (EditorSession::*set)(int, std::string_view)) {
        onNotify(id, [this, id, set] {
            readBack();
            (session_.*set)(shownPattern(), ownText(id));
        });
    };
    patternText(kLighting, &EditorSession::setPatternLighting);
    patternText(kBody, &EditorSession::setPatternBody);
    patternText(kLight, &EditorSession::setPatternLight);
    onNotify(kReverseNumber, [this] {
        readBack();
        session_.setReverseNumber(shownPattern(), controlNumber(kReverseNumber));
    });
}

void EditorDialog::wireSounds() {
    const auto sound = [this](int id, std::uint32_t ui::BoundValues::*value,
                              void (EditorSession::*set)(std::int32_t)) {
        onNotify(id, [this, id, value, set] {
            if (!session_.hasDocument())
                return; // the up-down writes its start value before the first document
            readBackFor({id});
            (session_.*set)(static_cast<std::int32_t>(bound_.*value));
        });
    };
    sound(kStartSound, &ui::BoundValues::startSound, &EditorSession::setStartSound);
    sound(kDriveSound, &ui::BoundValues::driveSound, &EditorSession::setDriveSound);
    sound(kHornSound, &ui::BoundValues::hornSound, &EditorSession::setHornSound);
    sound(kBrakeSound, &ui::BoundValues::brakeSound, &EditorSession::setBrakeSound);
}

} // namespace zq
