#pragma once

#include <QDialog>

namespace zq {

// The About box: the application icon, the version and the release date, and an OK button.
// OK, Escape and the close box close it; it has no other behaviour and no data.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace zq
