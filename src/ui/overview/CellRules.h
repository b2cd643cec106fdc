#pragma once

#include "session/FieldKey.h"
#include "session/OverviewColumn.h"
#include "session/TrainDocument.h"

#include <QString>
#include <QVariant>
#include <variant>

namespace zq::ui {

// What a value entered into a column of the overview stores, by the main window's rules for
// the same field: names in code page 932, at most 32 bytes; numbers written as the window's
// edits take them (digits, no sign); car counts 1..7, the other two counts following as in the
// window; the drop-down columns an entry's index.
struct CellChange {
    FieldKey key;
    TrainDocument::Store store;
};

// The change `value` (a text, or an entry's index for the drop-down columns) asks for in
// `column`, or the message that refuses it.
std::variant<CellChange, QString> cellChange(OverviewColumn column, const QVariant& value);

} // namespace zq::ui
