#pragma once

#include <QString>
#include <QStringView>
#include <string>

// What the controls need to know about code page 932 while the user types.
namespace zq::ui::cp932input {

// Characters of `text` that code page 932 cannot hold (an emoji counts for each of its two
// UTF-16 units).
int unrepresentableCount(QStringView text);

// Bytes that the representable characters of `text` take.
int byteCount(QStringView text);

// `text` without the characters that code page 932 cannot hold (a surrogate pair counts as one
// character), in the form it is stored and read back in (cp932::storedForm), and the first
// character left out.
struct Filtered {
    QString kept;
    QString firstRefused; // empty when nothing was left out
};
Filtered withoutUnrepresentable(QStringView text);

// How many UTF-16 units at the start of `text` take at most `bytes` bytes; never ends inside a
// two-byte character.
qsizetype fittingLength(QStringView text, int bytes);

// The bytes of a text the user typed. The controls refuse characters without a code-page-932
// form, but a shown text may hold U+FFFD for bytes that were no valid text; such characters
// become "?".
std::string encodeTyped(QStringView text);

} // namespace zq::ui::cp932input
