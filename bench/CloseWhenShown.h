#pragma once

// Start-up measurement: ends the modal run of the first dialog as soon as it has been shown and
// painted once, so that a program's run time is its start-up time plus a close.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

class CloseWhenShown : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
                done_ = true;
                QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Rejected); });
            }
        return false;
    }

  private:
    bool done_ = false;
};
