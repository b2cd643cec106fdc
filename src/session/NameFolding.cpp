// Width and case folding of names, written out instead of Unicode NFKC: NFKC also turns circled
// numbers, units and ligatures into other texts, and it is many times slower on the hundreds of
// thousands of names an overview filters.
#include "session/NameFolding.h"

#include <array>

namespace zq {

namespace {

// Full-width forms of U+FF61..U+FF9F (half-width punctuation, katakana and the two marks).
constexpr std::array<char16_t, 0x3F> kHalfKana{
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfSemiVoiced = 0xFF9F;
constexpr char16_t kCombiningVoiced = 0x3099;
constexpr char16_t kCombiningSemiVoiced = 0x309A;

bool isHaRow(char16_t c) {
    return c >= u'ハ' && c <= u'ホ' && (c - u'ハ') % 3 == 0;
}

// The voiced form of a full-width katakana letter, or 0 when it has none.
char16_t voiced(char16_t c) {
    if (c >= u'カ' && c <= u'チ')
        return (c - u'カ') % 2 == 0 ? char16_t(c + 1) : 0;
    if (c == u'ツ' || c == u'テ' || c == u'ト' || isHaRow(c))
        return char16_t(c + 1);
    if (c == u'ウ')
        return u'ヴ';
    if (c == u'ワ')
        return u'ヷ';
    if (c == u'ヲ')
        return u'ヺ';
    return 0;
}

char16_t semiVoiced(char16_t c) {
    return isHaRow(c) ? char16_t(c + 2) : 0;
}

// One unit, width folded; marks are handled by the caller.
char16_t foldWidth(char16_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E)
        return char16_t(c - 0xFEE0);
    if (c >= 0xFF61 && c <= 0xFF9F)
        return kHalfKana[c - 0xFF61];
    if (c == 0x3000)
        return u' ';
    return c;
}

char16_t foldCase(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
    return QChar(c).toCaseFolded().unicode();
}

bool isMark(char16_t c, bool semi) {
    return semi ? (c == kHalfSemiVoiced || c == kCombiningSemiVoiced)
                : (c == kHalfVoiced || c == kCombiningVoiced);
}

} // namespace

QString foldName(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t raw = text[i].unicode();
        char16_t c = foldCase(foldWidth(raw));
        if (i + 1 < text.size()) {
            const char16_t next = text[i + 1].unicode();
            const char16_t joined = isMark(next, false)  ? voiced(c)
                                    : isMark(next, true) ? semiVoiced(c)
                                                         : 0;
            if (joined != 0) {
                c = joined;
                ++i;
            }
        }
        if (c == kCombiningVoiced)
            c = u'゛';
        else if (c == kCombiningSemiVoiced)
            c = u'゜';
        out.append(QChar(c));
    }
    return out;
}

bool foldedContains(QStringView text, QStringView part) {
    return foldName(text).contains(foldName(part));
}

} // namespace zq
