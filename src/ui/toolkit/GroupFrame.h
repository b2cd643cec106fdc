#pragma once

#include <QWidget>

namespace zq::ui {

// A group box as dialog templates have it: an etched frame with a caption on its top edge that
// groups the controls inside it for the eye only (it takes no focus and holds no children).
//
// Drawn here rather than by QGroupBox: under Qt's default style QGroupBox loads a second, bold
// font for its caption and stretches a cached frame image over its whole area on worker
// threads, together a sixth of the editor window's first paint.
class GroupFrame : public QWidget {
    Q_OBJECT
  public:
    GroupFrame(const QString& title, QWidget* parent);

    QString title() const { return title_; }
    void setTitle(const QString& title);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

} // namespace zq::ui
