#include "ui/EditorDialog.h"

#include "res/EditorTemplate.h"
#include "res/UiStrings.h"
#include "res/icons/AppIcon.h"
#include "ui/CollectionActions.h"
#include "ui/DialogPrompts.h"
#include "ui/FileDrop.h"
#include "ui/overview/OverviewLauncher.h"
#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/RichEditControl.h"
#include "ui/toolkit/UpDownControl.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "formats/Cp932.h"
#include "model/TrainList.h"
#include "model/ValueRules.h"

namespace zq {

using namespace res::editor;

namespace {

QStringList entries(std::span<const char* const> texts) {
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

} // namespace

EditorDialog::EditorDialog(QWidget* parent)
    : EditorDialog(std::make_unique<ui::DialogPrompts>(this), nullptr, parent) {}

EditorDialog::EditorDialog(Prompts& prompts, QWidget* parent)
    : EditorDialog(nullptr, &prompts, parent) {}

EditorDialog::EditorDialog(std::unique_ptr<Prompts> own, Prompts* external, QWidget* parent)
    : TemplateDialog(res::kEditorTemplate, parent), ownPrompts_(std::move(own)),
      prompts_(external ? *external : *ownPrompts_), exchange_(*this, bound_, texts_, prompts_),
      listBox_(controlAs<QListWidget>(kTrainList)), session_(prompts_) {
    session_.document().addListener(*this);
    // The application's main window: a normal top-level window with its own taskbar entry and a
    // minimize box, not announced to the window manager as a transient or modal dialog. The
    // About box and the message boxes are modal over it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    nameUnlabelledControls();
    wireEvents();
    initialize();
    new ui::CollectionActions(*this); // children of the window
    new ui::FileDrop(*this);
    overview_ = std::make_unique<ui::OverviewLauncher>(*this, prompts_);
}

EditorDialog::~EditorDialog() {
    // The children that listen to the document leave before it goes with session_; QObject
    // would delete them only after the members.
    qDeleteAll(findChildren<ui::CollectionActions*>(Qt::FindDirectChildrenOnly));
    session_.document().removeListener(*this);
}

void EditorDialog::changeEvent(QEvent* event) {
    ui::TemplateDialog::changeEvent(event);
    // Asked once the activation is done: a message box now would take the activation away.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow() && !QApplication::activeModalWidget())
                session_.windowActivated();
        });
}

// The window's initialization, in the order the editor has always run it.
void EditorDialog::initialize() {
    // 1. Drop-down entries; a write-out of the construction values sets the typing limits. The
    // description's and the pattern names' limits are their fields': nothing typed into them is
    // dropped unseen, nor stored cut inside a character.
    fillDropDownLists();
    exchange_.writeOut();
    controlAs<ui::RichEditControl>(kDescription)
        ->setByteLimit(int(std::tuple_size_v<decltype(TrainRecord::descriptionJa)>));
    edit(kLighting)->setByteLimit(int(std::tuple_size_v<decltype(CarImagePattern::lighting)>));
    edit(kBody)->setByteLimit(int(std::tuple_size_v<decltype(CarImagePattern::body)>));
    edit(kLight)->setByteLimit(int(std::tuple_size_v<decltype(CarImagePattern::light)>));
    // 2. The window-menu command that opens the About box.
    aboutAction_ =
        addWindowMenuCommand(QString::fromUtf8(res::kAboutMenuItem), res::kAboutCommand, [this] {
            if (about_)
                about_();
        });
    // 3. The application icon, both sizes.
    QDialog::setWindowIcon(appIcon());
    // 4. No document yet: the train's controls stay empty and disabled until one is shown.
    // 5.-8. Up-down ranges and the start values of the view settings and car counts.
    setUpDownRanges({{kMinCarsUpDown, kCarCountRange.min, kCarCountRange.max},
                     {kMaxCarsUpDown, kCarCountRange.min, kCarCountRange.max},
                     {kStandardCarsUpDown, kCarCountRange.min, kCarCountRange.max}});
    bound_.formation = 0;
    bound_.carPosition = 0;
    setUpDownRanges({{kPatternUpDown, kPatternRange.min, kPatternRange.max},
                     {kStartSoundUpDown, kStartSoundRange.min, kStartSoundRange.max},
                     {kDriveSoundUpDown, kDriveSoundRange.min, kDriveSoundRange.max},
                     {kHornSoundUpDown, kHornSoundRange.min, kHornSoundRange.max},
                     {kBrakeSoundUpDown, kBrakeSoundRange.min, kBrakeSoundRange.max}});
    bound_.minCars = bound_.maxCars = bound_.standardCars = 1;
    // 10. Show those values.
    exchange_.writeOut();
    // 11.-12. appTitle and the first document, shown and clean.
    session_.initialize();
    // 13. The focus goes to the first tab stop when the window is shown.
}

void EditorDialog::fillDropDownLists() {
    addEntries(kCarPosition, entries(res::kCarPositionEntries));
    addEntries(kFormation, entries(res::kFormationEntries));
    addEntries(kType, entries(res::kTrainTypeEntries));
    addEntries(kCompany, entries(res::kCompanyEntries));
}

void EditorDialog::setUpDownRanges(std::initializer_list<std::array<int, 3>> ranges) {
    for (const auto& [id, minimum, maximum] : ranges)
        upDown(id)->setRange(minimum, maximum);
}

void EditorDialog::nameUnlabelledControls() {
    const auto utf8 = [](const char* t) { return QString::fromUtf8(t); };
    control(kTrainList)->setAccessibleName(utf8(res::kTrainListName));
    for (int slot = 0; slot < kCarSlots; ++slot) {
        const QString head = utf8(res::kSlotHeads[std::size_t(slot)]);
        control(imageNumberId(slot))->setAccessibleName(head + utf8(res::kImageNumberSuffix));
        control(reversedId(slot))->setAccessibleName(head + utf8(res::kReversedSuffix));
    }
    for (const res::ControlRow& row : res::kEditorControls) {
        if (row.kind != res::ControlKind::UpDown)
            continue;
        ui::UpDownControl* upDownControl = upDown(row.id);
        const QString name = upDownControl->buddy()->accessibleName();
        upDownControl->setAccessibleNames(name + utf8(res::kStepUpSuffix),
                                          name + utf8(res::kStepDownSuffix));
    }
}

void EditorDialog::titleChanged(const QString& title) {
    QDialog::setWindowTitle(title);
}

void EditorDialog::countChanged(const QString& label) {
    setControlText(kCount, label);
}

void EditorDialog::accept() {
    if (session_.okCommand([this] { return readBack(); }))
        QDialog::accept();
}

void EditorDialog::reject() {
    if (session_.cancelCommand())
        QDialog::reject();
}

void EditorDialog::writeText(int id, const std::string& bytes) {
    texts_.willShow(id, bytes);
    setControlText(id, cp932::decodeLenient(bytes));
    texts_.shown(id, controlText(id));
}

std::string EditorDialog::ownText(int id) {
    return texts_.bytesOf(id, controlText(id));
}

void EditorDialog::reportOutOfMemory() {
    prompts_.showMessage(QString::fromUtf8(res::kOutOfMemory));
}

} // namespace zq
