/*
 * Counts, filters and cuts UTF-16 text measured against code page 932, using the cp932 functions
 * for each single unit. Characters are judged one UTF-16 unit at a time, except that the filter
 * keeps a refused surrogate pair together. The filtered text is returned in its stored form.
 */
#include "ui/toolkit/Cp932Input.h"

#include "formats/Cp932.h"

namespace zq::ui::cp932input {

namespace {
int charBytes(QChar c) {
    // A unit that cannot be encoded gives a negative length, which counts here as 0 bytes.
    const int n = cp932::byteLength(QStringView(&c, 1));
    return n < 0 ? 0 : n;
}
} // namespace

int unrepresentableCount(QStringView text) {
    int count = 0;
    for (QChar c : text)
        count += cp932::isRepresentable(c.unicode()) ? 0 : 1;
    return count;
}

int byteCount(QStringView text) {
    int total = 0;
    for (QChar c : text)
        total += charBytes(c);
    return total;
}

Filtered withoutUnrepresentable(QStringView text) {
    Filtered result;
    result.kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (cp932::isRepresentable(c.unicode())) {
            result.kept += c;
            continue;
        }
        // A refused surrogate pair is skipped as one character and reported whole, as two units.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (result.firstRefused.isEmpty())
            result.firstRefused = text.mid(i, pair ? 2 : 1).toString();
        i += pair ? 1 : 0;
    }
    // Typed as it will be stored and read back: "〜" shows as "～" at once, U+FEFF goes.
    result.kept = cp932::storedForm(result.kept);
    return result;
}

qsizetype fittingLength(QStringView text, int bytes) {
    int total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        total += charBytes(text[i]);
        // Returns the index of the first unit that overflows. For example, with a limit of 3 and
        // two two-byte characters, the total reaches 4 at index 1, so 1 is returned.
        if (total > bytes)
            return i;
    }
    return text.size();
}

std::string encodeTyped(QStringView text) {
    // The whole text is tried first. Only when that fails is each unit encoded alone, so that one
    // bad character costs a single "?".
    if (auto bytes = cp932::encode(text))
        return *std::move(bytes);
    std::string out;
    for (QChar c : text) {
        const auto one = cp932::encode(QStringView(&c, 1));
        out += one ? *one : std::string("?");
    }
    return out;
}

} // namespace zq::ui::cp932input
