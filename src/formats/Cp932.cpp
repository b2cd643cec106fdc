#include "formats/Cp932.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace zq::cp932 {

namespace {

// One iconv descriptor per direction and thread, reset before each use.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert code page 932");
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much as possible; returns false at an invalid or incomplete sequence, with
    // `in` left at it.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &to, &toLeft);
            out.append(buffer, std::size_t(to - buffer));
            if (r == std::size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
    std::size_t raw(char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
        return iconv(cd_, in, inLeft, out, outLeft);
    }

  private:
    iconv_t cd_;
};

Iconv& decoder() {
    thread_local Iconv cd("UTF-8", "CP932");
    return cd;
}

Iconv& encoder() {
    thread_local Iconv cd("CP932", "UTF-8");
    return cd;
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Byte length per UTF-16 unit: 0 none, 1 or 2, kUnknown until asked once.
constexpr unsigned char kUnknown = 3;

class LengthTable {
  public:
    LengthTable() {
        for (auto& e : table_)
            e.store(kUnknown, std::memory_order_relaxed);
        for (char16_t c = 0; c < 0x80; ++c)
            decoded(c, 1);
        for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) // half-width katakana
            decoded(c, 1);
        for (char16_t c = 0xD800; c <= 0xDFFF; ++c)
            set(c, 0);
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            if (isLeadByte(static_cast<unsigned char>(lead)))
                markDoubleByteRow(static_cast<unsigned char>(lead));
    }

    int length(char16_t c) {
        unsigned char n = table_[c].load(std::memory_order_relaxed);
        if (n == kUnknown) { // an encode-only look-alike, or no form at all: ask iconv once
            const QChar ch(c);
            const auto bytes = encode(QStringView(&ch, 1));
            n = bytes ? static_cast<unsigned char>(bytes->size()) : 0;
            set(c, n);
        }
        return n;
    }

    // Whether some byte sequence decodes to `c`: then `c` reads back as itself once stored.
    // Set while the table is made only, so reading it needs no care.
    bool readsBack(char16_t c) const { return readsBack_[c]; }

  private:
    void set(char16_t c, unsigned char n) { table_[c].store(n, std::memory_order_relaxed); }
    void decoded(char16_t c, unsigned char n) {
        set(c, n);
        readsBack_[c] = true;
    }

    // Marks the characters of every valid pair (lead, 0x40..0xFC) as double-byte. The whole row
    // goes through iconv at once, straight to UTF-16, which is cheap enough for start-up; at an
    // invalid pair the conversion stops, that pair is skipped and the rest goes on. Every valid
    // pair is one UTF-16 unit, so the units come out in the order of the pairs.
    void markDoubleByteRow(unsigned char lead) {
        constexpr int kFirstTrail = 0x40, kPairs = 0xFC - kFirstTrail + 1;
        char pairs[2 * kPairs];
        for (int i = 0; i < kPairs; ++i) {
            pairs[2 * i] = char(lead);
            pairs[2 * i + 1] = char(kFirstTrail + i);
        }
        static thread_local Iconv toUtf16("UTF-16LE", "CP932");
        toUtf16.reset();
        char* in = pairs;
        std::size_t inLeft = sizeof pairs;
        while (inLeft > 0) {
            char16_t units[kPairs];
            char* out = reinterpret_cast<char*>(units);
            std::size_t outLeft = sizeof units;
            const char* start = in;
            const std::size_t r = toUtf16.raw(&in, &inLeft, &out, &outLeft);
            const std::size_t made = std::size_t(out - reinterpret_cast<char*>(units)) / 2;
            if (made * 2 != std::size_t(in - start))
                throw std::logic_error("code page 932 pair without one UTF-16 unit");
            for (std::size_t i = 0; i < made; ++i)
                decoded(units[i], 2);
            if (r == std::size_t(-1)) { // an invalid pair: skip it
                if (errno != EILSEQ)
                    throw std::logic_error("code page 932 row not converted");
                in += 2;
                inLeft -= 2;
                toUtf16.reset();
            }
        }
    }
    std::array<std::atomic<unsigned char>, 0x10000> table_;
    std::bitset<0x10000> readsBack_;
};

LengthTable& lengthTable() {
    static LengthTable table;
    return table;
}

// Code page 932 keeps the ASCII range as it is: such texts need no converter.
bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool hasSurrogate(QStringView text) {
    for (QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

} // namespace

std::optional<QString> decode(std::string_view bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    std::string utf8;
    if (!decoder().convert(in, left, utf8))
        return std::nullopt;
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString decodeLenient(std::string_view bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QString result;
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        std::string utf8;
        const bool ok = decoder().convert(in, left, utf8);
        result += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        if (ok)
            break;
        result += QChar(QChar::ReplacementCharacter);
        ++in; // skip the byte that starts no valid character
        --left;
    }
    return result;
}

std::optional<std::string> encode(QStringView text) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const QByteArray latin1 = text.toLatin1();
        return std::string(latin1.constData(), std::size_t(latin1.size()));
    }
    if (hasSurrogate(text)) // code page 932 has nothing outside the basic plane
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    const char* in = utf8.constData();
    std::size_t left = std::size_t(utf8.size());
    std::string out;
    if (!encoder().convert(in, left, out))
        return std::nullopt;
    return out;
}

bool isRepresentable(char16_t c) {
    return lengthTable().length(c) > 0;
}

QString storedForm(QStringView text) {
    // Most texts read back as they are: told by the table, without a conversion.
    if (std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() != 0xFEFF &&
                   (lengthTable().readsBack(c.unicode()) || !isRepresentable(c.unicode()));
        }))
        return text.toString();
    QString clean = text.toString();
    clean.remove(QChar(0xFEFF));
    if (std::all_of(clean.cbegin(), clean.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return clean;
    if (const auto bytes = encode(clean))
        if (auto back = decode(*bytes))
            return *std::move(back);
    // A character without a form: each of the others on its own.
    QString out;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean[i];
        const auto bytes = c.isSurrogate() ? std::nullopt : encode(QStringView(&c, 1));
        const auto back = bytes ? decode(*bytes) : std::nullopt;
        out += back ? *back : QString(c);
    }
    return out;
}

int byteLength(QStringView text) {
    LengthTable& table = lengthTable();
    int total = 0;
    for (QChar c : text) {
        const int n = table.length(c.unicode());
        if (n == 0)
            return -1;
        total += n;
    }
    return total;
}

} // namespace zq::cp932
