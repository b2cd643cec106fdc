#include "ui/ShownTexts.h"

#include "ui/toolkit/Cp932Input.h"

namespace zq::ui {

void ShownTexts::willShow(int id, std::string bytes) {
    Entry& e = entries_[id];
    e.bytes = std::move(bytes);
    e.pending = true;
}

void ShownTexts::shown(int id, const QString& controlText) {
    Entry& e = entries_[id];
    e.text = controlText;
    e.pending = false;
}

std::string ShownTexts::bytesOf(int id, const QString& controlText) {
    const auto it = entries_.find(id);
    if (it != entries_.end()) {
        // While the write runs, whatever the control reports on the way is the shown text.
        if (it->pending || it->text == controlText)
            return it->bytes;
    }
    return cp932input::encodeTyped(controlText);
}

} // namespace zq::ui
