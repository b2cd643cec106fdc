/*
 * Builds hidden names for a save's temporary file and safety copy from a file's name. Each is the
 * longest start of the name that still fits, plus a stable hash of the whole name, so a later save
 * can find leftovers. The hash does not vary between runs.
 */
#include "save/TempName.h"

#include <QRandomGenerator>
#include <climits>

namespace zq {

namespace {

const QByteArray kTempEnd = ".zqtmp";
const QByteArray kCopyEnd = ".zqkeep";
constexpr int kHashLength = 8;
constexpr int kRandomLength = 6;

QByteArray hashOf(const QByteArray& name) {
    quint32 h = 2166136261u; // FNV-1a: short and stable between runs and programs
    for (const char c : name)
        h = (h ^ quint8(c)) * 16777619u;
    return QByteArray::number(h, 16).rightJustified(kHashLength, '0');
}

// "." + the longest start of `name` that leaves room for `rest` + the hash, "~" between.
QByteArray stem(const QByteArray& name, qsizetype rest) {
    // Temporary names leave room 255 - 2 - 8 - 12 = 233 for the name, and 1 + 233 + 1 + 8 + 6 + 6
    // = 255 in all; a shorter name is taken whole.
    const qsizetype room = NAME_MAX - 2 - kHashLength - rest;
    return '.' + name.left(room) + '~' + hashOf(name);
}

QByteArray randomPart() {
    // Padding to six characters makes every temporary name's length fixed, which isTemporaryNameOf
    // relies on.
    QByteArray r = QByteArray::number(QRandomGenerator::global()->generate() % 2176782336u, 36);
    return r.rightJustified(kRandomLength, '0');
}

} // namespace

QByteArray temporaryName(const QByteArray& name) {
    return stem(name, kRandomLength + kTempEnd.size()) + randomPart() + kTempEnd;
}

bool isTemporaryNameOf(const QByteArray& entry, const QByteArray& name) {
    const QByteArray start = stem(name, kRandomLength + kTempEnd.size());
    // Length, start and end are checked, not what the six random characters are.
    return entry.size() == start.size() + kRandomLength + kTempEnd.size() &&
           entry.startsWith(start) && entry.endsWith(kTempEnd);
}

QByteArray safetyCopyName(const QByteArray& name) {
    return stem(name, kCopyEnd.size()) + kCopyEnd;
}

} // namespace zq
