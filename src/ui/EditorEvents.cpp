// The event table of the editor window: which command or document edit each control
// notification runs, and how the handler reads its input (a read-back and a bound value, the
// control's own number or text, or a list's selection). Notifications come only from the user:
// every display runs under the lockout.
#include "ui/EditorDialog.h"

#include "res/EditorTemplate.h"
#include "ui/toolkit/NumberText.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace zq {

using namespace res::editor;

template <typename Edit> void EditorDialog::userEdit(Edit&& edit) {
    const QScopedValueRollback own(editing_, true);
    edit();
}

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
    onNotify(kCopyTrain, [this] { session_.copyTrain(); });
    onNotify(kOk, [this] { accept(); });
    onNotify(kTrainList, [this] {
        checkShownValues();
        document().select(listBox_.selectedLine());
    });
}

void EditorDialog::wireTrainFields() {
    onNotify(kType, [this] {
        readBackFor({kType});
        // The capacity label follows on the next display.
        userEdit([this] { document().setTrainType(bound_.type); });
    });
    onNotify(kCompany, [this] {
        readBackFor({kCompany});
        userEdit([this] { document().setCompany(bound_.company); });
    });
    onNotify(kNameJa, [this] {
        readBackFor({kNameJa});
        userEdit([this] { document().setNameJa(bound_.nameJa); });
    });
    onNotify(kNameEn, [this] {
        readBackFor({kNameEn});
        userEdit([this] { document().setNameEn(bound_.nameEn); });
    });
    const auto number = [this](int id, void (TrainDocument::*set)(std::int32_t)) {
        onNotify(id, [this, id, set] { userEdit([&] { (document().*set)(controlNumber(id)); }); });
    };
    number(kSpeed, &TrainDocument::setSpeed);
    number(kFare, &TrainDocument::setFare);
    number(kTrainId, &TrainDocument::setTrainId);
    const auto text = [this](int id, void (TrainDocument::*set)(std::string_view)) {
        onNotify(id, [this, id, set] { userEdit([&] { (document().*set)(ownText(id)); }); });
    };
    text(kImageFolder, &TrainDocument::setImageFolder);
    text(kDescription, &TrainDocument::setDescriptionJa);
    onNotify(kCarPosition, [this] { showCarPosition(); });
    const auto perCar = [this](int id, void (TrainDocument::*set)(int, std::int32_t)) {
        onNotify(id, [this, id, set] {
            readBackFor({kCarPosition});
            userEdit([&] { (document().*set)(bound_.carPosition, controlNumber(id)); });
        });
    };
    perCar(kCapacity, &TrainDocument::setCapacity);
    perCar(kRunningCost, &TrainDocument::setRunningCost);
    perCar(kPrice, &TrainDocument::setPrice);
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
            readBackFor({kMinCars, kMaxCars, kStandardCars});
            std::optional<CarCounts> counts;
            userEdit([&] { counts = (document().*set)(shownCounts()); });
            showCounts(counts);
        });
    };
    count(kMinCars, &TrainDocument::setMinCars);
    count(kMaxCars, &TrainDocument::setMaxCars);
    count(kStandardCars, &TrainDocument::setStandardCars);
}

void EditorDialog::wireFormation() {
    onNotify(kFormation, [this] {
        checkShownValues();
        showFormation();
    });
    for (int slot = 0; slot < kCarSlots; ++slot) {
        onNotify(imageNumberId(slot), [this, slot] {
            readBackFor({kFormation, imageNumberId(slot)});
            userEdit([&] {
                document().setFormationImage(bound_.formation, slot,
                                             bound_.imageNumber[std::size_t(slot)]);
            });
        });
        onNotify(reversedId(slot), [this] {
            readBackFor({kFormation});
            std::array<bool, kCarSlots> checked{};
            for (int s = 0; s < kCarSlots; ++s)
                checked[std::size_t(s)] = isChecked(reversedId(s));
            userEdit([&] { document().setFormationReversed(bound_.formation, checked); });
        });
    }
}

void EditorDialog::wirePattern() {
    onNotify(kPattern, [this] {
        checkShownValues();
        showPattern();
    });
    const auto patternText = [this](int id, void (TrainDocument::*set)(int, std::string_view)) {
        onNotify(id, [this, id, set] {
            readBack();
            userEdit([&] { (document().*set)(shownPattern(), ownText(id)); });
        });
    };
    patternText(kLighting, &TrainDocument::setPatternLighting);
    patternText(kBody, &TrainDocument::setPatternBody);
    patternText(kLight, &TrainDocument::setPatternLight);
    onNotify(kReverseNumber, [this] {
        readBack();
        userEdit(
            [this] { document().setReverseNumber(shownPattern(), controlNumber(kReverseNumber)); });
    });
}

void EditorDialog::wireSounds() {
    const auto sound = [this](int id, std::uint32_t ui::BoundValues::*value,
                              void (TrainDocument::*set)(std::int32_t)) {
        onNotify(id, [this, id, value, set] {
            readBackFor({id});
            userEdit([&] { (document().*set)(static_cast<std::int32_t>(bound_.*value)); });
        });
    };
    sound(kStartSound, &ui::BoundValues::startSound, &TrainDocument::setStartSound);
    sound(kDriveSound, &ui::BoundValues::driveSound, &TrainDocument::setDriveSound);
    sound(kHornSound, &ui::BoundValues::hornSound, &TrainDocument::setHornSound);
    sound(kBrakeSound, &ui::BoundValues::brakeSound, &TrainDocument::setBrakeSound);
}

} // namespace zq
