/*
 * Reads a control's text as a number in two ways: ownNumber takes a leading signed number, ignores
 * what follows and falls back to 0, while exchangeNumber accepts only a whole unsigned number and
 * clamps large ones.
 */
#include "ui/toolkit/NumberText.h"

#include <limits>

namespace zq::ui {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype skipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

} // namespace

std::int32_t ownNumber(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    if (i >= text.size() || !isDigit(text[i]))
        return 0;
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Stops before a long digit run can overflow; 2147483648 itself passes, so "-2147483648"
        // reads as the lowest int32, while "2147483648" is rejected after the sign is applied.
        if (value > 2147483648LL)
            return 0;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> exchangeNumber(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    if (i < text.size() && text[i] == u'+')
        ++i;
    const qsizetype digitsStart = i;
    unsigned long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Clamping at each digit keeps value * 10 + 9 well inside 64 bits, so "99999999999" ends
        // at 4294967295.
        value = std::min<unsigned long long>(value, std::numeric_limits<std::uint32_t>::max());
    }
    if (i == digitsStart || skipBlanks(text, i) != text.size())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace zq::ui
