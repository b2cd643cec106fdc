#pragma once

// Start-up measurement: ends the program as soon as its first dialog has been shown and painted
// once, so that a program's run time is its start-up time. The process ends at once, without
// closing the window or tearing anything down: that work is not start-up, and it grows with the
// number of controls, so counting it would blur the comparison.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

class CloseWhenShown : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The dialog's own paint event comes first; the timer runs once its children are
        // painted and the window's image is handed to the platform.
        if (event->type() == QEvent::Paint && !done_)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
                done_ = true;
                QTimer::singleShot(0, dialog, [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                });
            }
        return false;
    }

  private:
    bool done_ = false;
};
