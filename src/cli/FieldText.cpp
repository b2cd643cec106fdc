#include "cli/FieldText.h"

#include "formats/Cp932.h"

#include <algorithm>
#include <cstring>

namespace zq::cli {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Names the first character of `text` that code page 932 cannot hold.
QString unrepresentable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        qsizetype units = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            units = 2;
        } else if (!c.isSurrogate() && cp932::isRepresentable(c.unicode())) {
            continue;
        }
        return QStringLiteral("\"%1\" (U+%2) has no code page 932 form")
            .arg(text.mid(i, units), QString::number(code, 16).toUpper().rightJustified(4, '0'));
    }
    return QStringLiteral("the text has no code page 932 form");
}

} // namespace

std::string_view beforeTerminator(std::span<const char> field) {
    const void* end = std::memchr(field.data(), '\0', field.size());
    return std::string_view(field.data(),
                            end ? std::size_t(static_cast<const char*>(end) - field.data())
                                : field.size());
}

namespace {

// The bits set in any of the bytes: a loop without an early way out, which the compiler does a
// vector at a time. A dump asks this of every byte of every text field.
unsigned bitsOf(std::string_view bytes) {
    unsigned char bits = 0;
    for (const char c : bytes)
        bits |= static_cast<unsigned char>(c);
    return bits;
}

} // namespace

std::optional<std::string_view> asciiText(std::span<const char> field) {
    const std::string_view text = beforeTerminator(field);
    if (text.size() == field.size() || (bitsOf(text) & 0x80) != 0 ||
        bitsOf(std::string_view(field.data(), field.size()).substr(text.size())) != 0)
        return std::nullopt;
    return text;
}

std::optional<std::string> plainText(std::span<const char> field) {
    // Code page 932 keeps ASCII as it is: most texts need no converter.
    if (const auto ascii = asciiText(field))
        return std::string(*ascii);
    const std::string_view text = beforeTerminator(field);
    if (text.size() == field.size()) // no terminator
        return std::nullopt;
    if (!std::all_of(field.begin() + qsizetype(text.size()), field.end(),
                     [](char c) { return c == '\0'; }))
        return std::nullopt;
    const auto decoded = cp932::decode(text);
    if (!decoded)
        return std::nullopt;
    // Some characters have two byte forms; the text stands for the bytes only when encoding it
    // again gives the same ones.
    const auto again = cp932::encode(*decoded);
    if (!again || *again != text)
        return std::nullopt;
    return decoded->toStdString();
}

QString readableText(std::span<const char> field) {
    return cp932::decodeLenient(beforeTerminator(field));
}

QString oneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\')
            line += QStringLiteral("\\\\");
        else if (u == '\n')
            line += QStringLiteral("\\n");
        else if (u == '\r')
            line += QStringLiteral("\\r");
        else if (u == '\t')
            line += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            line += QStringLiteral("\\x%1").arg(int(u), 2, 16, QChar('0'));
        else
            line += c;
    }
    return line;
}

QString quoted(const QString& text) {
    return u'"' + oneLine(text).replace(u'"', QStringLiteral("\\\"")) + u'"';
}

QString trainLabel(qint64 index, const QString& name) {
    return QStringLiteral("train %1 (%2)").arg(index).arg(quoted(name));
}

std::string toHex(std::span<const char> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::optional<std::string> fromHex(const QString& hex, std::size_t size) {
    if (std::size_t(hex.size()) != size * 2)
        return std::nullopt;
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size * 2; ++i) {
        const int nibble = hexDigit(hex[qsizetype(i)]);
        if (nibble < 0)
            return std::nullopt;
        bytes[i / 2] = static_cast<char>((static_cast<unsigned char>(bytes[i / 2]) << 4) | nibble);
    }
    return bytes;
}

namespace {

// What storing changes in `text`: its first character that reads back otherwise, or nothing.
QString storedChange(const QString& text, const QString& stored) {
    qsizetype i = 0;
    while (i < text.size() && i < stored.size() && text[i] == stored[i])
        ++i;
    if (i >= text.size())
        return QString();
    const char16_t c = text[i].unicode();
    if (c == 0xFEFF)
        return QStringLiteral("U+FEFF (a byte-order mark) is left out: code page 932 has no form "
                              "for it");
    return QStringLiteral("\"%1\" (U+%2) is written as \"%3\" (U+%4), the one form code page "
                          "932 has for both, and reads back so")
        .arg(QString(QChar(c)), QString::number(c, 16).toUpper().rightJustified(4, '0'),
             stored.mid(i, 1),
             QString::number(stored[i].unicode(), 16).toUpper().rightJustified(4, '0'));
}

} // namespace

std::optional<std::string> fieldBytes(const QString& given, std::size_t width, QString& error,
                                      QString* note) {
    // One rule with the editor's typing: a text is taken in the form it reads back in.
    const QString text = cp932::storedForm(given);
    if (note && text != given)
        *note = storedChange(given, text);
    if (text.contains(QChar(0))) {
        error = QStringLiteral("a text cannot hold U+0000; give the field as {\"hex\": ...}");
        return std::nullopt;
    }
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    const auto encoded = ascii ? std::optional(text.toStdString()) : cp932::encode(text);
    if (!encoded) {
        error = unrepresentable(text);
        return std::nullopt;
    }
    // A text as wide as its field goes in without a terminator, as the editor stores a
    // full-width name.
    if (encoded->size() > width) {
        error = QStringLiteral("the text needs %1 bytes, the field holds %2")
                    .arg(encoded->size())
                    .arg(width);
        return std::nullopt;
    }
    std::string bytes = *encoded;
    bytes.resize(width, '\0');
    return bytes;
}

} // namespace zq::cli
