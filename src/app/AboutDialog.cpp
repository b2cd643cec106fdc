#include "app/AboutDialog.h"

#include "res/AboutTemplate.h"

namespace zq {

AboutDialog::AboutDialog(QWidget* parent) : TemplateDialog(res::kAboutTemplate, parent) {
    // A modal frame with title bar and system menu; unlike the editor it has no minimize box.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    onNotify(res::about::kOk, [this] { accept(); });
    if (QWidget* ok = control(res::about::kOk))
        ok->setFocus();
}

} // namespace zq
