#pragma once

#include "session/FieldKey.h"

#include <QString>
#include <cstdint>

namespace zq {

// What a view hears from the document it shows. Every change of the document is announced once,
// after it was made; a view that shows it redraws what changed. Any number of views listen.
// Line numbers are those after the change.
class DocumentListener {
  public:
    virtual ~DocumentListener() = default;
    // A new train list (new document, load, import, release): every line anew, then the
    // current train. `list()` may be none (the document was released).
    virtual void documentReset() {}
    // A field of the train at `line` changed (EditedField::Record: any of them).
    virtual void fieldChanged(std::int32_t line, FieldKey key) {
        (void)line;
        (void)key;
    }
    virtual void linesInserted(std::int32_t first, std::int32_t count) {
        (void)first;
        (void)count;
    }
    virtual void linesRemoved(std::int32_t first, std::int32_t count) {
        (void)first;
        (void)count;
    }
    // The train at `from` went to `to`; those between shifted by one.
    virtual void lineMoved(std::int32_t from, std::int32_t to) {
        (void)from;
        (void)to;
    }
    // The selected line (-1: none, the first train then being current) or the current train
    // changed: show the current train.
    virtual void currentChanged(std::int32_t selectedLine) { (void)selectedLine; }
    // The window title: the document's name, and " *" while it differs from its file.
    virtual void titleChanged(const QString& title) { (void)title; }
    // The train count label, "列車数%d".
    virtual void countChanged(const QString& label) { (void)label; }
    virtual void undoStateChanged(bool canUndo, bool canRedo) {
        (void)canUndo;
        (void)canRedo;
    }
};

} // namespace zq
