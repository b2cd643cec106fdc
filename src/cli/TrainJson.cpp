#include "cli/TrainJson.h"

#include "cli/FieldText.h"
#include "cli/TrainFields.h"

#include "cli/JsonTrainPipeline.h"
#include "cli/JsonTree.h"

#include <QByteArrayView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace zq::cli {

namespace {

using namespace std::string_view_literals;

// JSON string quoting by hand: RapidJSON's Writer (already a dependency) would quote as well,
// but not byte for byte as earlier dumps did (it writes \b, \f and upper-case \u001F where the
// dump writes \u0008, \u000c and \u001f), and its writers lay a document out either on one
// line or one value per line, while the dump's layout (one field per line, a formation row on
// one line) is what version control shows well. Runs that need no escape are copied whole.
void appendQuoted(std::string& to, std::string_view utf8) {
    to += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            continue;
        to.append(utf8.data() + from, i - from);
        from = i + 1;
        switch (c) {
        case '"':
            to += "\\\"";
            break;
        case '\\':
            to += "\\\\";
            break;
        case '\n':
            to += "\\n";
            break;
        case '\r':
            to += "\\r";
            break;
        case '\t':
            to += "\\t";
            break;
        default: {
            static constexpr char kDigits[] = "0123456789abcdef";
            to += "\\u00";
            to += kDigits[(c >> 4) & 15];
            to += kDigits[c & 15];
        }
        }
    }
    to.append(utf8.data() + from, utf8.size() - from);
    to += '"';
}

void appendNumber(std::string& to, long value) {
    if (value >= 0 && value < 10) { // most of a train's numbers, formation tables above all
        to += static_cast<char>('0' + value);
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    to.append(digits, end);
}

template <class Values> void appendRow(std::string& to, const Values& values) {
    to += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            to += ", "sv;
        appendNumber(to, values[i]);
    }
    to += ']';
}

// The text of a field as a JSON string; when the string cannot say all its bytes, they are
// added to `bytes` as `"path": "hex"` for the train's "textBytes", the path being `prefix`
// (a pattern entry's, "carPatterns[3].", or none) and `name`.
void appendText(std::string& to, std::string& bytes, std::string_view prefix, std::string_view name,
                std::span<const char> field) {
    if (const auto ascii = asciiText(field)) {
        appendQuoted(to, *ascii);
        return;
    }
    if (const auto text = plainText(field)) {
        appendQuoted(to, *text);
        return;
    }
    appendQuoted(to, readableText(field).toStdString());
    bytes += bytes.empty() ? "\"" : ", \"";
    ((bytes += prefix) += name) += "\": \"";
    (bytes += toHex(field)) += '"';
}

// Writes one train, one field per line, into a string.
class FieldWriter {
  public:
    explicit FieldWriter(std::string& to) : to_(to) {}

    void number(const char* name, std::int32_t value) { appendNumber(key(name), value); }
    void perCar(const char* name, const PerCar& values) { appendRow(key(name), values); }
    void text(const char* name, std::span<const char> field) {
        appendText(key(name), bytes_, {}, name, field);
    }
    // The bytes that the texts as strings do not say, by the paths of their fields.
    void textBytes() { ((key(kTextBytesKey) += '{') += bytes_) += '}'; }
    void table(const char* name, const FormationTable& rows) {
        key(name) += '[';
        for (std::size_t r = 0; r < rows.size(); ++r) {
            to_ += r == 0 ? "\n        "sv : ",\n        "sv;
            appendRow(to_, rows[r]);
        }
        to_ += "\n      ]"sv;
    }
    void patterns(const char* name, const std::array<CarImagePattern, kPatterns>& entries) {
        key(name) += '[';
        for (std::size_t e = 0; e < entries.size(); ++e) {
            to_ += e == 0 ? "\n        {"sv : ",\n        {"sv;
            // The entry's path, "carPatterns[3].", made without a formatter: there are 20 a train.
            char prefix[32];
            const std::size_t length = std::strlen(name);
            std::memcpy(prefix, name, length);
            prefix[length] = '[';
            char* end = std::to_chars(prefix + length + 1, prefix + sizeof prefix - 2, e).ptr;
            *end++ = ']';
            *end++ = '.';
            PatternWriter inner{to_, bytes_, std::string_view(prefix, std::size_t(end - prefix))};
            visitPatternFields(entries[e], inner);
            to_ += '}';
        }
        to_ += "\n      ]"sv;
    }

  private:
    struct PatternWriter {
        std::string& to;
        std::string& bytes;
        std::string_view prefix; // the entry's path, for its bytes when they are kept
        bool first = true;
        std::string& key(const char* name) {
            to += first ? "\""sv : ", \""sv;
            first = false;
            return (to += name) += "\": "sv;
        }
        void small(const char* name, std::int8_t value) { appendNumber(key(name), value); }
        void text(const char* name, std::span<const char> field) {
            appendText(key(name), bytes, prefix, name, field);
        }
    };

    std::string& key(const char* name) {
        to_ += first_ ? "      \""sv : ",\n      \""sv;
        first_ = false;
        return (to_ += name) += "\": "sv;
    }

    std::string& to_;
    std::string bytes_;
    bool first_ = true;
};

template <class Int> QString rangeMessage() {
    return QStringLiteral("must be a whole number from %1 to %2")
        .arg(qint64(std::numeric_limits<Int>::min()))
        .arg(qint64(std::numeric_limits<Int>::max()));
}

using Node = JsonTree::Index;

QString indexed(const QString& name, std::size_t i) {
    return name + u'[' + QString::number(i) + u']';
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// How many single-character edits turn one name into the other. Neither Qt nor RapidJSON has
// an edit distance; this one only runs on a key that is no field.
int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[std::size_t(j)];
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            row[std::size_t(j)] =
                std::min({above + 1, row[std::size_t(j - 1)] + 1, diagonal + change});
            diagonal = above;
        }
    }
    return row.back();
}

// The field name that `key` most likely meant to be, if any is close.
QString suggestion(const QString& key, std::span<const std::string_view> names) {
    for (const std::string_view name : names)
        if (key.compare(utf8(name), Qt::CaseInsensitive) == 0)
            return utf8(name);
    for (const std::string_view name : names)
        if (editDistance(key, utf8(name)) <= 2)
            return utf8(name);
    return QString();
}

// The value as an integer of type Int, when it is a whole number in its range.
template <class Int> bool integerFrom(const JsonTree::Node& v, Int& to) {
    if (v.type != JsonTree::Type::Number || !v.whole ||
        v.integer < std::int64_t(std::numeric_limits<Int>::min()) ||
        v.integer > std::int64_t(std::numeric_limits<Int>::max()))
        return false;
    to = static_cast<Int>(v.integer);
    return true;
}

// Whether `text` is well-formed UTF-8 (no overlong form, surrogate or code beyond U+10FFFF), by
// Qt's check, which converts nothing. RapidJSON could validate every string while parsing
// (kParseValidateEncodingFlag), but its fault would name only a line and a column; checked here,
// a text that is used is named by its train and field.
bool validUtf8(std::string_view text) {
    return QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8();
}

// Whether the text holds the UTF-8 form of a surrogate, as the reader makes of a lone "\udc00".
bool loneSurrogate(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xED &&
            static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    return false;
}

// Whether a string goes into a field of `width` bytes as it is: plain ASCII without NUL,
// shorter than the field, so that a terminator follows.
bool plainAscii(std::string_view text, std::size_t width) {
    return text.size() < width && std::all_of(text.begin(), text.end(), [](char c) {
               return c != '\0' && static_cast<unsigned char>(c) < 0x80;
           });
}

// The bytes of a text given as a string that is not plain ASCII, for a field of `width` bytes.
std::optional<std::string> textBytes(std::string_view text, std::size_t width, QString& why,
                                     QString* note) {
    if (!validUtf8(text)) {
        why = loneSurrogate(text) ? QStringLiteral("holds half of a UTF-16 surrogate pair "
                                                   "(\\ud800..\\udfff alone), which is no "
                                                   "character")
                                  : QStringLiteral("is not valid UTF-8");
        return std::nullopt;
    }
    auto bytes = fieldBytes(utf8(text), width, why, note);
    // The conversion to UTF-16 leaves out a leading U+FEFF by itself: said all the same.
    if (bytes && note && note->isEmpty() && text.starts_with("\xEF\xBB\xBF"))
        *note = QStringLiteral("U+FEFF (a byte-order mark) is left out: code page 932 has no "
                               "form for it");
    return bytes;
}

// The Japanese name as the JSON gives it: a string, the "text" beside the bytes, or the bytes
// of "hex" decoded; none when it gives none of them.
std::optional<QString> givenName(const JsonTree& tree, Node name) {
    if (tree[name].type == JsonTree::Type::String)
        return utf8(tree.text(name));
    if (tree[name].type != JsonTree::Type::Object)
        return std::nullopt;
    std::optional<QString> fromBytes;
    for (Node m = JsonTree::first(name); m < tree.end(name); m = tree.next(m)) {
        if (tree[m].type != JsonTree::Type::String)
            continue;
        if (tree.key(m) == "text")
            return utf8(tree.text(m));
        const QString hex = utf8(tree.text(m));
        if (const auto bytes = fromHex(hex, std::size_t(hex.size() / 2));
            tree.key(m) == "hex" && bytes)
            fromBytes = readableText(*bytes);
    }
    return fromBytes;
}

// "train 3 ("name"): ", with the Japanese name when the JSON gives one in any form.
QString trainLabel(qint64 index, const JsonTree& tree) {
    if (tree[0].type == JsonTree::Type::Object)
        for (Node m = JsonTree::first(0); m < tree.end(0); m = tree.next(m))
            if (tree.key(m) == "nameJa")
                if (const auto name = givenName(tree, m))
                    return cli::trainLabel(index, *name) + QStringLiteral(": ");
    return QStringLiteral("train %1: ").arg(index);
}

// Reads the fields of one JSON object into a record, noting every fault with the train and the
// field it concerns. Field paths are only spelt out for a fault: a good train costs no text.
// The "textBytes" of a train: all bytes of each text field that a string cannot say, by the
// field's path ("nameEn", "carPatterns[3].body").
struct TextBytes {
    std::vector<std::pair<std::string_view, Node>> entries;
    std::vector<bool> used;

    // The entry of field `name`, of pattern entry `entry` when that is not -1.
    std::optional<Node> find(int entry, std::string_view name) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (isPathOf(entries[i].first, entry, name)) {
                used[i] = true;
                return entries[i].second;
            }
        return std::nullopt;
    }

    // Whether `path` is "name", or "carPatterns[<entry>].name" for an entry, its index written
    // as the dump writes it. Judged in place: a train with kept bytes asks for each text.
    static bool isPathOf(std::string_view path, int entry, std::string_view name) {
        if (entry >= 0) {
            constexpr std::string_view kHead = "carPatterns[";
            if (!path.starts_with(kHead))
                return false;
            path.remove_prefix(kHead.size());
            char digits[12];
            const std::string_view index(
                digits,
                std::size_t(std::to_chars(digits, digits + sizeof digits, entry).ptr - digits));
            if (!path.starts_with(index) || !path.substr(index.size()).starts_with("]."))
                return false;
            path.remove_prefix(index.size() + 2);
        }
        return path == name;
    }
};

class FieldReader {
  public:
    FieldReader(const JsonTree& tree, Node object, qint64 train, FaultList& errors, int entry = -1,
                TextBytes* bytes = nullptr, const QString& where = {}, FaultList* notes = nullptr)
        : tree_(tree), object_(object), train_(train), errors_(errors), entry_(entry),
          bytes_(bytes ? bytes : &ownBytes_), where_(where), notes_(notes) {}

    // Takes the train's "textBytes" (none in a dump of the first form), before its texts.
    void readTextBytes() {
        asked_[askedCount_++] = kTextBytesKey;
        Node v = 0;
        int times = 0;
        for (Node m = JsonTree::first(object_); m < tree_.end(object_); m = tree_.next(m))
            if (tree_.key(m) == kTextBytesKey && times++ == 0)
                v = m;
        if (times == 0)
            return;
        ++found_;
        if (tree_[v].type != JsonTree::Type::Object)
            return fail(kTextBytesKey, QStringLiteral("must be an object of \"path\": \"hex\""));
        for (Node m = JsonTree::first(v); m < tree_.end(v); m = tree_.next(m)) {
            if (tree_[m].type != JsonTree::Type::String) {
                fail(QStringLiteral("textBytes.%1").arg(utf8(tree_.key(m))),
                     QStringLiteral("must be a string of hex digits"));
                continue;
            }
            bytes_->entries.emplace_back(tree_.key(m), m);
            bytes_->used.push_back(false);
        }
    }

    // Every "textBytes" entry must belong to a text field.
    void refuseUnusedTextBytes() {
        for (std::size_t i = 0; i < bytes_->entries.size(); ++i)
            if (!bytes_->used[i])
                fail(QStringLiteral("textBytes.%1").arg(utf8(bytes_->entries[i].first)),
                     QStringLiteral("is not the path of a text field (\"nameEn\", "
                                    "\"carPatterns[3].body\"), or the path is given twice"));
    }

    void number(const char* name, std::int32_t& to) {
        if (const auto v = take(name); v && !integerFrom(tree_[*v], to))
            fail(name, rangeMessage<std::int32_t>());
    }
    void small(const char* name, std::int8_t& to) {
        if (const auto v = take(name); v && !integerFrom(tree_[*v], to))
            fail(name, rangeMessage<std::int8_t>());
    }
    void perCar(const char* name, PerCar& to) {
        if (const auto v = take(name))
            readRow(*v, name, -1, to);
    }
    void text(const char* name, std::span<char> to) {
        const auto v = take(name);
        if (!v)
            return;
        if (!bytes_->entries.empty())
            if (const auto kept = bytes_->find(entry_, name))
                return readKeptBytes(*v, *kept, name, to);
        readText(*v, name, to);
    }
    void table(const char* name, FormationTable& to) {
        const auto v = take(name);
        if (!v)
            return;
        if (tree_[*v].type != JsonTree::Type::Array || tree_[*v].size != to.size())
            return fail(name, QStringLiteral("must be an array of %1 rows").arg(to.size()));
        Node row = JsonTree::first(*v);
        for (std::size_t r = 0; r < to.size(); ++r, row = tree_.next(row))
            readRow(row, name, int(r), to[r]);
    }
    void patterns(const char* name, std::array<CarImagePattern, kPatterns>& to) {
        const auto v = take(name);
        if (!v)
            return;
        if (tree_[*v].type != JsonTree::Type::Array || tree_[*v].size != kPatterns)
            return fail(name, QStringLiteral("must be an array of %1 entries").arg(kPatterns));
        Node entry = JsonTree::first(*v);
        for (int e = 0; e < kPatterns; ++e, entry = tree_.next(entry)) {
            if (tree_[entry].type != JsonTree::Type::Object) {
                fail(indexed(QLatin1StringView(name), std::size_t(e)),
                     QStringLiteral("must be an object"));
                continue;
            }
            FieldReader inner(tree_, entry, train_, errors_, e, bytes_, where_, notes_);
            visitPatternFields(to[std::size_t(e)], inner);
            inner.refuseUnknown();
        }
    }

    // Every key that is no field, and every key given more than once, is a fault.
    void refuseUnknown() {
        if (tree_[object_].size == found_)
            return;
        std::vector<std::string_view> seen;
        for (Node m = JsonTree::first(object_); m < tree_.end(object_); m = tree_.next(m)) {
            const std::string_view key = tree_.key(m);
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                continue;
            seen.push_back(key);
            const QString name = utf8(key);
            if (std::find(asked().begin(), asked().end(), key) != asked().end()) {
                if (const int times = occurrences(key); times > 1)
                    fail(name,
                         QStringLiteral("is given %1 times; give each field once").arg(times));
                continue;
            }
            const QString near = suggestion(name, asked());
            fail(name,
                 near.isEmpty()
                     ? QStringLiteral("is not a field of a train")
                     : QStringLiteral("is not a field of a train; did you mean \"%1\"?").arg(near));
        }
    }

  private:
    std::span<const std::string_view> asked() const {
        return std::span(asked_.data(), askedCount_);
    }

    int occurrences(std::string_view key) const {
        int times = 0;
        for (Node m = JsonTree::first(object_); m < tree_.end(object_); m = tree_.next(m))
            times += tree_.key(m) == key ? 1 : 0;
        return times;
    }

    // The member called `name`. Fields usually come in block order, so the search starts after
    // the member found last. A key given twice is found by refuseUnknown.
    std::optional<Node> take(const char* name) {
        const std::string_view wanted(name);
        asked_[askedCount_++] = wanted;
        const Node first = JsonTree::first(object_), end = tree_.end(object_);
        for (int pass = 0; pass < 2; ++pass) {
            const Node from = pass == 0 ? cursor_ : first;
            const Node to = pass == 0 ? end : cursor_;
            for (Node m = from; m < to; m = tree_.next(m))
                if (tree_.key(m) == wanted) {
                    cursor_ = tree_.next(m);
                    ++found_;
                    return m;
                }
        }
        fail(name, QStringLiteral("is missing"));
        return std::nullopt;
    }

    // An array of numbers: the field `name`, or its row `row` when that is not -1. The path is
    // only spelt out for a fault.
    template <class Row> void readRow(Node v, const char* field, int row, Row& to) {
        const auto path = [field, row] {
            const QString name = QString::fromLatin1(field);
            return row < 0 ? name : indexed(name, std::size_t(row));
        };
        if (tree_[v].type != JsonTree::Type::Array || tree_[v].size != to.size())
            return fail(path(), QStringLiteral("must be an array of %1 numbers").arg(to.size()));
        Node item = JsonTree::first(v);
        for (std::size_t i = 0; i < to.size(); ++i, item = tree_.next(item))
            if (!integerFrom(tree_[item], to[i]))
                fail(indexed(path(), i), rangeMessage<typename Row::value_type>());
    }

    // {"hex": "..."} with, optionally, "text": the decoded text, which must agree with the bytes.
    std::optional<std::string> hexBytes(Node v, std::size_t width, QString& why) {
        std::optional<Node> hex, text;
        for (Node m = JsonTree::first(v); m < tree_.end(v); m = tree_.next(m)) {
            const std::string_view key = tree_.key(m);
            if (key != "hex" && key != "text") {
                why = QStringLiteral("%1; %2 is not one of its keys")
                          .arg(formMessage(width), quoted(utf8(key)));
                return std::nullopt;
            }
            auto& slot = key == "hex" ? hex : text;
            if (slot) {
                why = QStringLiteral("\"%1\" is given twice; give it once").arg(utf8(key));
                return std::nullopt;
            }
            if (tree_[m].type != JsonTree::Type::String) {
                why = QStringLiteral("\"%1\" must be a string").arg(utf8(key));
                return std::nullopt;
            }
            slot = m;
        }
        if (!hex) {
            why = text ? QStringLiteral("\"text\" alone does not say the bytes: give the text as "
                                        "a plain string, or its bytes as \"hex\" beside it")
                       : formMessage(width); // {}: neither key
            return std::nullopt;
        }
        const std::optional<std::string> bytes = fromHex(utf8(tree_.text(*hex)), width);
        if (!bytes) {
            why = QStringLiteral("\"hex\" must be %1 hex digits").arg(width * 2);
            return std::nullopt;
        }
        if (text) {
            const QString shown = readableText(std::span<const char>(bytes->data(), width));
            if (utf8(tree_.text(*text)) != shown) {
                why = QStringLiteral("\"text\" is %1, but the \"hex\" bytes read %2; "
                                     "the bytes are what is written, so correct one of them")
                          .arg(quoted(utf8(tree_.text(*text))), quoted(shown));
                return std::nullopt;
            }
        }
        return bytes;
    }

    // A text whose bytes are kept in "textBytes": the bytes are written, and the string must
    // read as they do, so that an edited text is not silently undone by its old bytes.
    void readKeptBytes(Node v, Node kept, const char* name, std::span<char> to) {
        const std::optional<std::string> bytes = fromHex(utf8(tree_.text(kept)), to.size());
        if (!bytes)
            return fail(name, QStringLiteral("its bytes in \"textBytes\" must be %1 hex digits")
                                  .arg(to.size() * 2));
        if (tree_[v].type != JsonTree::Type::String)
            return fail(name, QStringLiteral("must be a string: its bytes are in \"textBytes\""));
        const QString shown = readableText(*bytes);
        if (utf8(tree_.text(v)) != shown)
            return fail(name, QStringLiteral("is %1, but its bytes in \"textBytes\" read %2; to "
                                             "change the text, take its entry out of "
                                             "\"textBytes\"")
                                  .arg(quoted(utf8(tree_.text(v))), quoted(shown)));
        std::copy(bytes->begin(), bytes->end(), to.begin());
    }

    static QString formMessage(std::size_t width) {
        return QStringLiteral("must be a string or {\"hex\": \"<%1 hex digits>\"} (with "
                              "\"text\" beside it if you like)")
            .arg(width * 2);
    }

    void readText(Node v, const char* name, std::span<char> to) {
        // Most texts: copied straight into the field, its terminator and zeros after.
        if (tree_[v].type == JsonTree::Type::String && plainAscii(tree_.text(v), to.size())) {
            const std::string_view text = tree_.text(v);
            std::fill(std::copy(text.begin(), text.end(), to.begin()), to.end(), '\0');
            return;
        }
        QString why;
        std::optional<std::string> bytes;
        QString note;
        if (tree_[v].type == JsonTree::Type::String)
            bytes = textBytes(tree_.text(v), to.size(), why, &note);
        else if (tree_[v].type == JsonTree::Type::Object)
            bytes = hexBytes(v, to.size(), why);
        else
            why = formMessage(to.size());
        if (!bytes)
            return fail(name, why);
        std::copy(bytes->begin(), bytes->end(), to.begin());
        if (!note.isEmpty() && notes_)
            notes_->add(line(QString::fromLatin1(name), QStringLiteral("note: ") + note));
    }

    void fail(const char* name, const QString& what) { fail(QString::fromLatin1(name), what); }
    // "row 3: train 1 ("name"): carPatterns[4].body: what".
    QString line(const QString& name, const QString& what) const {
        const QString path =
            entry_ < 0 ? QString() : QStringLiteral("carPatterns[%1].").arg(entry_);
        return where_ + trainLabel(train_, tree_) + path + oneLine(name) + QStringLiteral(": ") +
               what;
    }
    void fail(const QString& name, const QString& what) {
        if (errors_.full())
            return errors_.count(); // only counted: no text is made
        errors_.add(line(name, what));
    }

    const JsonTree& tree_;
    Node object_;
    qint64 train_;
    FaultList& errors_;
    int entry_; // the car-image pattern entry read, or -1 for the train
    std::array<std::string_view, 32> asked_; // the field names asked for, to find unknown ones
    std::size_t askedCount_ = 0;
    JsonTree::Index found_ = 0; // members found by take
    TextBytes ownBytes_;
    TextBytes* bytes_; // the train's, shared with the readers of its pattern entries
    QString where_;    // where the train is in a CSV, before each fault
    FaultList* notes_; // what was taken otherwise than written, when anyone asks
    Node cursor_ = JsonTree::first(object_);
};

} // namespace

void addTrainFromTree(const JsonTree& train, qint64 index, TrainList& list, FaultList& errors,
                      const QString& where, const TrainReports& reports) {
    if (train[0].type != JsonTree::Type::Object) {
        errors.add(QStringLiteral("train %1: must be an object").arg(index));
        return;
    }
    // Once the input is refused, its trains are only read for their faults: the list goes
    // anyway, and a refused document of millions of trains must not fill memory.
    static TrainRecord spare; // made once: a record per refused train would cost its zeroing
    TrainRecord& record = errors.empty() ? list.appendNew() : spare;
    FieldReader reader(train, 0, index, errors, -1, nullptr, where, reports.notes);
    reader.readTextBytes();
    visitTrainFields(record, reader);
    reader.refuseUnusedTextBytes();
    reader.refuseUnknown();
    if (reports.taken && errors.empty())
        reports.taken(list.count() - 1, record);
}

std::unique_ptr<TrainList> trainsFromJson(std::FILE* in, qint64 size, FaultList& errors,
                                          const TrainReports& reports) {
    auto list = std::make_unique<TrainList>();
    const bool read = readJsonTrainsAside(
        in, size,
        [&list, &errors, &reports](qint64 index, const JsonTree& train) {
            addTrainFromTree(train, index, *list, errors, QString(), reports);
        },
        errors);
    if (!read || !errors.empty())
        return nullptr;
    return list;
}

std::unique_ptr<TrainList> trainsFromJson(const QByteArray& json, FaultList& errors) {
    std::FILE* in = fmemopen(const_cast<char*>(json.constData()), std::size_t(json.size()), "r");
    if (!in) {
        errors.stop(QStringLiteral("out of memory"));
        return nullptr;
    }
    auto list = trainsFromJson(in, json.size(), errors);
    std::fclose(in);
    return list;
}

std::string textFieldJson(std::span<const char> field) {
    std::string json;
    if (const auto text = plainText(field)) {
        appendQuoted(json, *text);
    } else {
        json += "{\"hex\": \"";
        json += toHex(field);
        json += "\", \"text\": ";
        appendQuoted(json, readableText(field).toStdString());
        json += '}';
    }
    return json;
}

TrainJsonWriter::TrainJsonWriter(Output& out) : out_(out) {
    out_ << "{\n  \"formatVersion\": " << std::to_string(kJsonFormatVersion)
         << ",\n  \"trains\": [";
}

void TrainJsonWriter::add(const TrainRecord& record) {
    std::string& train = out_.pending(); // written in place: a dump is hundreds of megabytes
    train += first_ ? "\n    {\n" : ",\n    {\n";
    first_ = false;
    FieldWriter writer(train);
    visitTrainFields(record, writer);
    writer.textBytes();
    train += "\n    }";
    out_.written();
}

void TrainJsonWriter::finish() {
    out_ << (first_ ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace zq::cli
