#include "EditControl.h"

#include "Cp932Input.h"
#include "WindowMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QValidator>

namespace zq::ui {

namespace {

int nonDigitCount(QStringView text) {
    int count = 0;
    for (QChar c : text)
        count += (c >= u'0' && c <= u'9') ? 0 : 1;
    return count;
}

// Puts EditControl::acceptsChange in the line edit's way: a refused change is undone before
// anyone sees it, whether it came from a key, a paste or an input method.
class ChangeFilter : public QValidator {
  public:
    explicit ChangeFilter(EditControl* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return edit_->acceptsChange(input) ? Acceptable : Invalid;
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

bool EditControl::acceptsChange(QStringView proposed) const {
    if (programWrite_)
        return true;
    if (cp932input::unrepresentableCount(proposed) > cp932input::unrepresentableCount(accepted_))
        return false;
    if (digitsOnly_ && nonDigitCount(proposed) > nonDigitCount(accepted_))
        return false;
    if (byteLimit_ > 0) {
        const int bytes = cp932input::byteCount(proposed);
        if (bytes > byteLimit_ && bytes > cp932input::byteCount(accepted_))
            return false;
    }
    return true;
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    appendWindowMenu(*menu, window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace zq::ui
