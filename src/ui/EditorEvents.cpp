// The event table of the editor window: which command or document edit each control
// notification runs, and how the handler reads its input: its own control's number, text or
// selection, and the view settings it needs (car position, formation, pattern number), as they
// show when the notification arrives. The read-back before a handler only checks what is shown;
// it reports the first invalid control once and the handler goes on. Notifications come only
// from the user: every display runs under the lockout.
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
        readBack();
        // The capacity label follows on the next display.
        userEdit([this] { document().setTrainType(exchange_.readSelection(kType)); });
    });
    onNotify(kCompany, [this] {
        readBack();
        userEdit([this] { document().setCompany(exchange_.readSelection(kCompany)); });
    });
    const auto name = [this](int id, void (TrainDocument::*set)(std::string_view)) {
        onNotify(id, [this, id, set] {
            readBack();
            userEdit([&] { (document().*set)(exchange_.readText(id)); });
        });
    };
    name(kNameJa, &TrainDocument::setNameJa);
    name(kNameEn, &TrainDocument::setNameEn);
    const auto number = [this](int id, void (TrainDocument::*set)(std::int32_t)) {
        onNotify(id, [this, id, set] { userEdit([&] { (document().*set)(controlNumber(id)); }); });
    };
    number(kSpeed, &TrainDocument::setSpeed);
    number(kFare, &TrainDocument::setFare);
    number(kTrainId, &TrainDocument::setTrainId);
    onNotify(kImageFolder, [this] {
        userEdit([this] { document().setImageFolder(exchange_.readText(kImageFolder)); });
    });
    onNotify(kDescription,
             [this] { userEdit([this] { document().setDescriptionJa(ownText(kDescription)); }); });
    onNotify(kCarPosition, [this] { showCarPosition(); });
    const auto perCar = [this](int id, void (TrainDocument::*set)(int, std::int32_t)) {
        onNotify(id, [this, id, set] {
            readBack();
            const int p = exchange_.readSelection(kCarPosition);
            userEdit([&] { (document().*set)(p, controlNumber(id)); });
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

CarCounts EditorDialog::shownCounts() {
    const TrainRecord* train = document().current();
    // The shown counts are unsigned; the record's counts are their bits, as C converts them.
    const auto count = [this](int id, std::int32_t held) {
        const auto shown = exchange_.readNumber(id);
        return shown ? static_cast<std::int32_t>(*shown) : held;
    };
    return {count(kMinCars, train->minCars), count(kMaxCars, train->maxCars),
            count(kStandardCars, train->standardCars)};
}

void EditorDialog::showCounts(std::optional<CarCounts> counts) {
    if (!counts)
        return;
    bound_.minCars = static_cast<std::uint32_t>(counts->minCars);
    bound_.maxCars = static_cast<std::uint32_t>(counts->maxCars);
    bound_.standardCars = static_cast<std::uint32_t>(counts->standardCars);
    // Under the lockout: the three handlers are not called again.
    exchange_.writeOut({kMinCars, kMaxCars, kStandardCars});
}

void EditorDialog::wireCarCounts() {
    const auto count = [this](int id, auto set) {
        onNotify(id, [this, set] {
            if (!document().current())
                return; // an up-down writes its number before the first document
            readBack();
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
            readBack();
            const int f = exchange_.readSelection(kFormation);
            // A text that is no number stores nothing: the train keeps what it holds.
            if (const auto value = exchange_.readNumber(imageNumberId(slot)))
                userEdit([&] { document().setFormationImage(f, slot, *value); });
        });
        onNotify(reversedId(slot), [this] {
            readBack();
            const int f = exchange_.readSelection(kFormation);
            std::array<bool, kCarSlots> checked{};
            for (int s = 0; s < kCarSlots; ++s)
                checked[std::size_t(s)] = isChecked(reversedId(s));
            userEdit([&] { document().setFormationReversed(f, checked); });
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
            userEdit([&] { (document().*set)(shownPattern(), exchange_.readText(id)); });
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
    const auto sound = [this](int id, void (TrainDocument::*set)(std::int32_t)) {
        onNotify(id, [this, id, set] {
            readBack();
            if (const auto value = exchange_.readNumber(id))
                userEdit([&] { (document().*set)(static_cast<std::int32_t>(*value)); });
        });
    };
    sound(kStartSound, &TrainDocument::setStartSound);
    sound(kDriveSound, &TrainDocument::setDriveSound);
    sound(kHornSound, &TrainDocument::setHornSound);
    sound(kBrakeSound, &TrainDocument::setBrakeSound);
}

} // namespace zq
