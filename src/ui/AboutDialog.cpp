#include "AboutDialog.h"

#include "AboutTemplate.h"

namespace zq {

namespace {
constexpr int kOk = 1;
}

AboutDialog::AboutDialog(QWidget* parent) : TemplateDialog(res::kAboutTemplate, parent) {
    // A modal frame with title bar and system menu; unlike the editor it has no minimize box.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    onNotify(kOk, [this] { accept(); });
    if (QWidget* ok = control(kOk))
        ok->setFocus();
}

} // namespace zq
