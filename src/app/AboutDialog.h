#pragma once

#include "ui/toolkit/TemplateDialog.h"

namespace zq {

// The About box, template 100: the application icon, the version and the release date, and an
// OK button. OK, Return, Escape and the close box close it; it has no data of its own.
class AboutDialog : public ui::TemplateDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace zq
