#include "ui/toolkit/EditControl.h"

#include "ui/toolkit/Cp932Input.h"
#include "ui/toolkit/TypingHint.h"
#include "ui/toolkit/WindowMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QValidator>
#include <algorithm>

namespace zq::ui {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Puts EditControl::fitChange in the line edit's way: a change is trimmed to what the edit can
// hold before anyone sees it, whether it came from a key, a paste or an input method.
class ChangeFilter : public QValidator {
  public:
    explicit ChangeFilter(EditControl* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& pos) const override {
        return edit_->fitChange(input, pos) ? Acceptable : Invalid;
    }

  private:
    EditControl* edit_;
};

} // namespace

EditControl::EditControl(std::uint32_t flags, QWidget* parent) : QLineEdit(parent) {
    setReadOnly(flags & res::kReadOnly);
    digitsOnly_ = flags & res::kDigits;
    if (flags & res::kCentred)
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (flags & res::kRightAligned)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ChangeFilter(this));
    // Connected first, so it runs before any handler; the lockout of the dialog never blocks
    // this signal itself.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

void EditControl::setText(const QString& text) {
    const bool outer = programWrite_;
    programWrite_ = true;
    QLineEdit::setText(text);
    programWrite_ = outer;
}

bool EditControl::fitChange(QString& proposed, int& cursor) {
    if (programWrite_ || proposed == accepted_)
        return true;
    // The change replaced the middle of the old text by `inserted`; what stands around it stays.
    const QStringView old(accepted_);
    qsizetype head = 0;
    while (head < old.size() && head < proposed.size() && old[head] == proposed[head])
        ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < proposed.size() - head &&
           old[old.size() - 1 - tail] == proposed[proposed.size() - 1 - tail])
        ++tail;
    const QString before = proposed.left(head);
    const QString after = proposed.right(tail);
    const QStringView typed = QStringView(proposed).mid(head, proposed.size() - head - tail);
    cp932input::Filtered inserted = cp932input::withoutUnrepresentable(typed);
    QString hint =
        inserted.firstRefused.isEmpty() ? QString() : cannotUseHint(inserted.firstRefused);
    if (digitsOnly_ && !std::all_of(inserted.kept.cbegin(), inserted.kept.cend(), isDigit)) {
        inserted.kept.removeIf([](QChar c) { return !isDigit(c); });
        hint = digitsOnlyHint();
    }
    if (byteLimit_ > 0) {
        // An over-long text that the program set may be edited, but may not grow.
        const int budget = std::max(byteLimit_, cp932input::byteCount(old)) -
                           cp932input::byteCount(before) - cp932input::byteCount(after);
        const qsizetype fitting = cp932input::fittingLength(inserted.kept, std::max(0, budget));
        if (fitting < inserted.kept.size()) {
            inserted.kept.truncate(fitting);
            hint = tooLongHint(byteLimit_); // the cut is what the user must know of first
        }
    }
    if (!hint.isEmpty())
        showTypingHint(this, cursorRect(), hint);
    // Nothing left of what was typed or pasted: the change is refused whole, and a selection it
    // would have replaced stays.
    if (!typed.isEmpty() && inserted.kept.isEmpty())
        return false;
    const QString fitted = before + inserted.kept + after;
    if (byteLimit_ > 0 &&
        cp932input::byteCount(fitted) > std::max(byteLimit_, cp932input::byteCount(old)))
        return false; // the text around the change is already too long
    proposed = fitted;
    cursor = int(head + inserted.kept.size());
    return true;
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    appendWindowMenu(*menu, window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace zq::ui
