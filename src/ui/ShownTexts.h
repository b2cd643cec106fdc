#pragma once

#include <QHash>
#include <QString>
#include <string>

namespace zq::ui {

// The record bytes behind each text the window shows. Code page 932 has characters with two
// byte forms, and a file may hold bytes that are no text at all, so decoding and encoding again
// can change bytes. A control whose text is still exactly what it was given keeps the bytes it
// was given; only a text the user changed is encoded anew.
class ShownTexts {
  public:
    // Call before writing `bytes` into control `id`. Until shown() is called, the control's
    // text stands for these bytes whatever it reports on the way (a handler may run inside the
    // write, and some controls report more than once).
    void willShow(int id, std::string bytes);
    // Call when the write is over, with the control's text: its shown form from now on.
    void shown(int id, const QString& controlText);
    // The bytes of control `id`'s current text.
    std::string bytesOf(int id, const QString& controlText);

  private:
    struct Entry {
        std::string bytes;
        QString text;
        bool pending = false;
    };
    QHash<int, Entry> entries_;
};

} // namespace zq::ui
