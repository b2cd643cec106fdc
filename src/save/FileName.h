#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zq {

// File names on this system are bytes, and not every name is UTF-8: names in code page 932 from
// archives unpacked here are common. Qt turns each byte that is not UTF-8 into U+FFFD, so two
// such names become one and neither can be opened again. These keep every name: the UTF-8 parts
// decode as usual and each other byte becomes the lone surrogate U+DC80..U+DCFF, which no UTF-8
// name can give, so that the bytes come back exactly.
QString fileNameFromBytes(const QByteArray& bytes);
QByteArray fileNameBytes(const QString& name);

// The name for a message: each byte that is not UTF-8 shown as \xNN.
QString readableFileName(const QString& name);

// A name as Qt's own file dialog lists it: each byte that is not UTF-8 as U+FFFD.
QString lossyFileName(const QString& name);

// The name behind `lossy`, a path from Qt's file dialog: each part holding U+FFFD is matched,
// by bytes, to the one entry of its folder whose lossy name it is. A part no entry matches stays
// as it is (a new name); a part two entries match is ambiguous, and `ambiguous` is set to it.
QString matchLossyFileName(const QString& lossy, QString& ambiguous);

// Whether `name` (its exact bytes) names something, following links as QFileInfo::exists does.
bool fileNameExists(const QString& name);

// Opens `file` on the file named `name` (its exact bytes) for reading, or reading and writing.
// False with `reason` set when it cannot be opened.
bool openFileByName(QFile& file, const QString& name, QIODevice::OpenMode mode, QString& reason);

} // namespace zq
