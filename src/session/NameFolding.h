#pragma once

#include <QString>
#include <QStringView>

namespace zq {

// The form in which names are compared by Find and the overview's filter, so that the ways of
// writing one name that a user does not tell apart match: half-width katakana become full-width
// (a following voiced or semi-voiced mark joins its letter: ｶﾞ = ガ, ﾊﾟ = パ), full-width Latin
// letters, digits and signs become ASCII, and letters lose their case. Hiragana and katakana stay
// apart, as do other look-alikes (a user searching ひかり does not mean ヒカリ).
QString foldName(QStringView text);

// Whether `text` contains `part` once both are folded. An empty part is in every text.
bool foldedContains(QStringView text, QStringView part);

} // namespace zq
