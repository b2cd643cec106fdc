#include "ui/overview/OverviewLauncher.h"

#include "res/EditorTemplate.h"
#include "ui/EditorDialog.h"
#include "ui/overview/OverviewWindow.h"
#include "ui/toolkit/ListBoxControl.h"

#include <QAction>
#include <QShortcut>

namespace zq::ui {

namespace {
constexpr char kOpenItem[] = "一覧表示...";
}

OverviewLauncher::OverviewLauncher(EditorDialog& dialog, Prompts& prompts)
    : dialog_(dialog), prompts_(prompts), commands_(dialog.document(), prompts) {
    auto* list = dialog_.controlAs<ListBoxControl>(res::editor::kTrainList);
    open_ = new QAction(QString::fromUtf8(kOpenItem), list);
    // The entry's key works wherever the focus is in the main window.
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    open_->setShortcutContext(Qt::WindowShortcut);
    list->addAction(open_);
    connect(open_, &QAction::triggered, this, &OverviewLauncher::open);
    // The overview belongs to the editor: it goes when the main window closes.
    connect(&dialog_, &QDialog::finished, this, [this] {
        if (window_)
            window_->hide();
    });
    list->setLineDragEnabled(true);
    connect(list, &ListBoxControl::lineDragged, this,
            [this](int from, int to) { commands_.moveTrain(from, to); });
}

OverviewLauncher::~OverviewLauncher() = default;

// Ctrl+L brings the overview to the front; undo and redo are the document's, as in the main
// window (an open cell editor keeps its own Ctrl+Z).
void OverviewLauncher::addKeys(QWidget& window) {
    const auto key = [&](QKeySequence sequence, auto&& run) {
        auto* shortcut = new QShortcut(sequence, &window);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    TrainDocument& document = dialog_.document();
    key(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { open(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), [&document] { document.undo(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), [&document] { document.redo(); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [&document] { document.redo(); });
}

void OverviewLauncher::open() {
    if (!window_) {
        window_ =
            std::make_unique<OverviewWindow>(dialog_.document(), commands_, prompts_, &dialog_);
        addKeys(*window_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace zq::ui
