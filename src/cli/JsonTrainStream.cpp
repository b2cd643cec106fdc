#include "cli/JsonTrainStream.h"

#include "cli/FieldText.h"
#include "cli/ProgressLine.h"
#include "cli/TrainJson.h"
#include "cli/WordScan.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

namespace zq::cli {

namespace {

using Type = JsonTree::Type;

// Numbers as their text. The reader descends into an array or object by calling itself, which
// is faster than its iterative form, which keeps its own stack (about a tenth of a build's
// reading): the depth is bounded all the same, as the handler refuses an array or object
// deeper than the form has (Splitter::nest) when it starts, before the reader goes into it.
constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag;

// A buffered byte stream for the parser that also counts lines, for the place of a fault, and
// shows how far it has come.
class CountingStream {
  public:
    using Ch = char;
    CountingStream(std::FILE* in, qint64 size)
        : in_(in), progress_(QStringLiteral("reading JSON"), size) {
        refill();
    }

    Ch Peek() const { return *current_; }
    Ch Take() {
        const Ch c = *current_;
        if (current_ < last_)
            ++current_;
        else if (!eof_)
            refill();
        return c;
    }
    std::size_t Tell() const { return std::size_t(start_ + (current_ - buffer_)); }
    // Not a write stream.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

    // The line and column (from 1) of a byte at `offset`, which lies in the buffer at hand.
    std::pair<qint64, qint64> place(qint64 offset) const {
        const qint64 within = std::clamp<qint64>(offset - start_, 0, read_);
        const char* begin = buffer_;
        const char* at = begin + within;
        const qint64 line = lines_ + std::count(begin, at, '\n') + 1;
        const char* lineStart = lastLineStart(begin, at);
        const qint64 column =
            lineStart == begin ? offset - lineStartBefore_ : qint64(at - lineStart);
        return {line, column + 1};
    }

    bool failed() const { return std::ferror(in_) != 0; }

    // Room for the text of the number being read, kept from one number to the next.
    std::string& numberText() { return number_; }

    // The text of a whole number at hand ("-"? then "0" or digits) that ends, inside the
    // buffer, in a byte that cannot go on a number, taken at once; nothing, and nothing taken,
    // for any other (a fraction, an exponent, a fault, one that runs to the buffer's end), which
    // the parser reads a byte at a time.
    std::string_view takeWholeNumber() {
        char* p = current_;
        if (p < last_ && *p == '-')
            ++p;
        if (p >= last_)
            return {};
        if (*p == '0')
            ++p;
        else if (isDigit(*p))
            while (p < last_ && isDigit(*p))
                ++p;
        else
            return {};
        if (p >= last_ || isDigit(*p) || *p == '.' || *p == 'e' || *p == 'E')
            return {};
        const std::string_view text(current_, std::size_t(p - current_));
        current_ = p;
        return text;
    }

    // Passes over white space a buffer at a time: the dump's indentation is a good part of it.
    void skipWhitespace() {
        for (;;) {
            // Spaces a word at a time, and each line break (or tab) before them one at a time:
            // the dump's indentation follows a line break.
            for (current_ = WordScan::pastSpaces(current_, last_);
                 current_ < last_ && isSpace(*current_);
                 current_ = WordScan::pastSpaces(current_ + 1, last_)) {
            }
            if (!isSpace(*current_) || eof_)
                return;
            Take();
        }
    }

    // The text of a string at hand (its opening quote taken) that holds no escape and ends,
    // inside the buffer, in its closing quote, taken with that quote; nothing, and nothing
    // taken, for any other, which the parser copies out as it reads it.
    std::string_view takePlainString() {
        char* end = WordScan::plainInString(current_, last_);
        // The buffer's last byte comes through Take, which reads on.
        if (end >= last_ || *end != '"')
            return {};
        const std::string_view text(current_, std::size_t(end - current_));
        current_ = end + 1;
        return text;
    }

    // Copies the characters of a string up to its first quote, backslash or control character
    // to `out` a run at a time; the parser deals with what stops the run.
    template <class Out> void copyPlainString(Out& out) {
        for (;;) {
            char* run = WordScan::plainInString(current_, last_);
            if (run != current_) {
                const auto length = rapidjson::SizeType(run - current_);
                std::memcpy(out.Push(length), current_, length);
                current_ = run;
            }
            // The buffer's last byte comes through Take, which reads on.
            if (run < last_ || eof_ || !WordScan::isPlainInString(*current_))
                return;
            out.Put(Take());
        }
    }

  private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Just after the last line break before `at`, or `begin` when there is none.
    static const char* lastLineStart(const char* begin, const char* at) {
        for (const char* p = at; p != begin; --p)
            if (p[-1] == '\n')
                return p;
        return begin;
    }

    void refill() {
        const char* begin = buffer_;
        const char* end = begin + read_;
        lines_ += std::count(begin, end, '\n');
        if (const char* lineStart = lastLineStart(begin, end); lineStart != begin)
            lineStartBefore_ = start_ + (lineStart - begin);
        start_ += read_;
        read_ = qint64(std::fread(buffer_, 1, kSize, in_));
        progress_.update(start_ + read_);
        current_ = buffer_;
        last_ = buffer_ + read_ - 1;
        if (read_ < qint64(kSize)) {
            buffer_[read_] = '\0'; // the parser's end of input
            ++last_;
            eof_ = true;
        }
    }

    static constexpr std::size_t kSize = 1 << 16;
    std::FILE* in_;
    ProgressLine progress_;
    char buffer_[kSize + 1];
    char* current_ = buffer_;
    char* last_ = buffer_;
    qint64 start_ = 0; // offset of the buffer's first byte
    qint64 read_ = 0;  // bytes in the buffer
    qint64 lines_ = 0; // line breaks before the buffer
    qint64 lineStartBefore_ = 0;
    bool eof_ = false;
    std::string number_;
};

} // namespace

} // namespace zq::cli

// The parser's white-space skipping, done by the stream itself rather than a byte at a time.
template <> inline void rapidjson::SkipWhitespace(zq::cli::CountingStream& is) {
    is.skipWhitespace();
}

// The parser's copying of a string's plain characters, which it does a character at a time for
// any stream but its own in-memory ones: done by the stream a run at a time, as RapidJSON does
// for those. (An explicit specialization may name the reader's private string stack.)
template <>
template <>
inline void rapidjson::Reader::ScanCopyUnescapedString(zq::cli::CountingStream& is,
                                                       rapidjson::Reader::StackStream<char>& os) {
    is.copyPlainString(os);
}

namespace zq::cli {

namespace {

// Splits the document into its header values and one tree per train. Strings are not checked
// for UTF-8 here: the texts that are used are checked where they are used.
class Splitter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Splitter> {
  public:
    Splitter(const JsonTrainReceiver& each, const std::function<void(const QString&)>& fault,
             FaultList& errors, std::function<QString()> place)
        : each_(each), fault_(fault), errors_(errors), place_(std::move(place)) {}

    bool Null() {
        return value(Type::Null, [this] { tree_.add(Type::Null); });
    }
    bool Bool(bool b) {
        return value(Type::Bool, [this, b] { tree_.addBool(b); });
    }
    // Numbers come as their text, so that none is rounded on the way (see exactInteger).
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        return value(Type::Number, [this, s, n] { tree_.addNumber({s, n}); });
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return value(Type::String, [this, s, n] { tree_.addString({s, n}); });
    }
    bool StartObject() {
        return nest() && value(Type::Object, [this] { tree_.add(Type::Object); });
    }
    bool StartArray() {
        return nest() && value(Type::Array, [this] { tree_.add(Type::Array); });
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (purpose_ != Purpose::None)
            tree_.setKey({s, n});
        else
            topKey_.assign(s, n);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return unnest(); }
    bool EndArray(rapidjson::SizeType) { return unnest(); }

    bool stopped() const { return stopped_; }
    // The document's faults that show only at its end.
    void finish() {
        if (!sawTrains)
            shapeFault();
        else if (!sawVersion)
            versionFault();
    }

  private:
    enum class Purpose { None, Train, Version, Skip };

    // The deepest the document goes: its object, "trains", a train, "carPatterns", an entry,
    // and a text given by its bytes. Anything deeper is refused where it starts, before a
    // hostile document's nesting costs stack or memory.
    static constexpr int kMaxNesting = 6;

    bool nest() {
        if (++nesting_ <= kMaxNesting)
            return true;
        const QString train =
            purpose_ == Purpose::Train ? QStringLiteral(" (in train %1)").arg(trains_) : QString();
        return stop(QStringLiteral("arrays and objects nest deeper than the %1 levels this form "
                                   "has, at %2%3")
                        .arg(kMaxNesting)
                        .arg(place_(), train));
    }
    bool unnest() {
        --nesting_;
        return end();
    }

    template <class Add> bool value(Type type, Add add) {
        if (purpose_ != Purpose::None) {
            add();
            return tree_.complete() ? done() : true;
        }
        if (depth_ == 0) {
            if (type != Type::Object)
                return shapeFault();
            depth_ = 1;
            return true;
        }
        if (depth_ == 2) {
            purpose_ = Purpose::Train;
        } else if (topKey_ == "trains") {
            if (sawTrains)
                return stop(QStringLiteral("trains: is given twice; give the trains in one "
                                           "array"));
            sawTrains = true;
            if (type != Type::Array)
                return shapeFault();
            depth_ = 2;
            return true;
        } else if (topKey_ == "formatVersion") {
            if (sawVersion)
                return stop(QStringLiteral("formatVersion: is given twice"));
            sawVersion = true;
            purpose_ = Purpose::Version;
        } else {
            fault_(QStringLiteral("%1: is not a key of the document")
                       .arg(oneLine(QString::fromStdString(topKey_))));
            purpose_ = Purpose::Skip;
        }
        tree_.clear();
        add();
        return tree_.complete() ? done() : true;
    }

    bool end() {
        if (purpose_ != Purpose::None) {
            tree_.close();
            return tree_.complete() ? done() : true;
        }
        --depth_;
        return true;
    }

    // A value at the top or a train is complete.
    bool done() {
        const Purpose purpose = std::exchange(purpose_, Purpose::None);
        if (purpose == Purpose::Train && !each_(trains_++, tree_)) {
            stopped_ = true; // the receiver gave up: no fault of the document's
            return false;
        }
        if (purpose == Purpose::Version &&
            (tree_[0].type != Type::Number || !tree_[0].whole ||
             tree_[0].integer < kOldestJsonFormatVersion || tree_[0].integer > kJsonFormatVersion))
            return versionFault();
        return true;
    }

    bool shapeFault() {
        return stop(QStringLiteral("the JSON must be an object with \"formatVersion\" and a "
                                   "\"trains\" array"));
    }
    bool versionFault() {
        return stop(QStringLiteral("formatVersion must be %1 to %2, the versions this tool reads")
                        .arg(kOldestJsonFormatVersion)
                        .arg(kJsonFormatVersion));
    }
    bool stop(const QString& error) {
        errors_.stop(error);
        stopped_ = true;
        return false;
    }

    const JsonTrainReceiver& each_;
    const std::function<void(const QString&)>& fault_;
    FaultList& errors_;
    std::function<QString()> place_; // the byte the reader took last, for a message
    int nesting_ = 0;
    JsonTree tree_;
    std::string topKey_;
    Purpose purpose_ = Purpose::None;
    int depth_ = 0; // 1 inside the document's object, 2 inside its trains array
    qint64 trains_ = 0;
    bool stopped_ = false;

  public:
    bool sawTrains = false;
    bool sawVersion = false;
};

} // namespace

} // namespace zq::cli

// The parser's reading of a number, for the text alone: RapidJSON would also work out its
// value, and refuse one beyond a double, which the text is only judged by afterwards (see
// exactInteger: a number is taken when its text is a whole number in range). The grammar and
// its faults are RapidJSON's.
template <>
template <>
inline void
rapidjson::Reader::ParseNumber<zq::cli::kParseFlags, zq::cli::CountingStream, zq::cli::Splitter>(
    zq::cli::CountingStream& is, zq::cli::Splitter& handler) {
    const std::size_t start = is.Tell();
    if (const std::string_view whole = is.takeWholeNumber(); !whole.empty()) {
        if (!handler.RawNumber(whole.data(), SizeType(whole.size()), false))
            RAPIDJSON_PARSE_ERROR(kParseErrorTermination, start);
        return;
    }
    std::string& text = is.numberText();
    text.clear();
    const auto digit = [&is] { return is.Peek() >= '0' && is.Peek() <= '9'; };
    const auto takeDigits = [&is, &text, &digit] {
        while (digit())
            text += is.Take();
    };
    if (is.Peek() == '-')
        text += is.Take();
    if (is.Peek() == '0')
        text += is.Take();
    else if (digit())
        takeDigits();
    else
        RAPIDJSON_PARSE_ERROR(kParseErrorValueInvalid, is.Tell());
    if (is.Peek() == '.') {
        text += is.Take();
        if (!digit())
            RAPIDJSON_PARSE_ERROR(kParseErrorNumberMissFraction, is.Tell());
        takeDigits();
    }
    if (is.Peek() == 'e' || is.Peek() == 'E') {
        text += is.Take();
        if (is.Peek() == '+' || is.Peek() == '-')
            text += is.Take();
        if (!digit())
            RAPIDJSON_PARSE_ERROR(kParseErrorNumberMissExponent, is.Tell());
        takeDigits();
    }
    if (!handler.RawNumber(text.data(), SizeType(text.size()), true))
        RAPIDJSON_PARSE_ERROR(kParseErrorTermination, start);
}

// The parser's reading of a string: one without an escape that lies whole in the buffer is
// handed to the handler where it lies, which copies what it keeps, rather than copied to the
// reader's stack first; any other is read as RapidJSON reads it.
template <>
template <>
inline void
rapidjson::Reader::ParseString<zq::cli::kParseFlags, zq::cli::CountingStream, zq::cli::Splitter>(
    zq::cli::CountingStream& is, zq::cli::Splitter& handler, bool isKey) {
    is.Take(); // the opening quote
    bool taken = false;
    if (const std::string_view plain = is.takePlainString(); plain.data()) {
        const auto length = SizeType(plain.size());
        taken = isKey ? handler.Key(plain.data(), length, false)
                      : handler.String(plain.data(), length, false);
    } else {
        StackStream<char> stackStream(stack_);
        ParseStringToStream<zq::cli::kParseFlags, UTF8<>, UTF8<>>(is, stackStream);
        RAPIDJSON_PARSE_ERROR_EARLY_RETURN_VOID;
        const auto length = SizeType(stackStream.Length() - 1);
        const char* const text = stackStream.Pop();
        taken = isKey ? handler.Key(text, length, true) : handler.String(text, length, true);
    }
    if (!taken)
        RAPIDJSON_PARSE_ERROR(kParseErrorTermination, is.Tell());
}

namespace zq::cli {

namespace {

// RapidJSON's reader allocates its stack on the first push, and that push first adds to the
// null pointer (undefined behaviour, which UndefinedBehaviorSanitizer reports on every
// document). The reader is given its stack's memory before it starts, from the allocator it
// frees and grows it with. The stack is private to the reader: the standard lets an explicit
// instantiation name a private member, which is how it is reached here.
template <class Tag, typename Tag::Type member> struct PrivateAccess {
    friend typename Tag::Type privateMember(Tag) { return member; }
};
using ReaderStack = rapidjson::internal::Stack<rapidjson::CrtAllocator>;
struct ReaderStackTag {
    using Type = ReaderStack rapidjson::Reader::*;
    friend Type privateMember(ReaderStackTag);
};
struct StackBottomTag {
    using Type = char* ReaderStack::*;
    friend Type privateMember(StackBottomTag);
};
struct StackTopTag {
    using Type = char* ReaderStack::*;
    friend Type privateMember(StackTopTag);
};
struct StackEndTag {
    using Type = char* ReaderStack::*;
    friend Type privateMember(StackEndTag);
};
template struct PrivateAccess<ReaderStackTag, &rapidjson::Reader::stack_>;
template struct PrivateAccess<StackBottomTag, &ReaderStack::stack_>;
template struct PrivateAccess<StackTopTag, &ReaderStack::stackTop_>;
template struct PrivateAccess<StackEndTag, &ReaderStack::stackEnd_>;

class ReaderStackMemory {
  public:
    explicit ReaderStackMemory(rapidjson::Reader& reader) {
        ReaderStack& stack = reader.*privateMember(ReaderStackTag{});
        if (stack.*privateMember(StackBottomTag{}) != nullptr)
            return;
        char* memory = static_cast<char*>(rapidjson::CrtAllocator().Malloc(kBytes));
        if (!memory)
            throw std::bad_alloc();
        // The stack frees it with the allocator's Free, as memory of its own.
        stack.*privateMember(StackBottomTag{}) = memory;
        stack.*privateMember(StackTopTag{}) = memory;
        stack.*privateMember(StackEndTag{}) = memory + kBytes;
    }

  private:
    static constexpr std::size_t kBytes = 1024;
};

} // namespace

bool readJsonTrains(std::FILE* in, qint64 size, const JsonTrainReceiver& each,
                    const std::function<void(const QString&)>& fault, FaultList& errors) {
    CountingStream stream(in, size);
    // The handler is called for an array or object once its bracket is taken: the place is
    // the bracket's.
    Splitter splitter(each, fault, errors, [&stream] {
        const auto [line, column] = stream.place(qint64(stream.Tell()) - 1);
        return QStringLiteral("line %1, column %2").arg(line).arg(column);
    });
    rapidjson::CrtAllocator allocator;
    rapidjson::Reader reader(&allocator);
    ReaderStackMemory memory(reader);
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, splitter);
    if (stream.failed()) {
        errors.stop(QStringLiteral("cannot read"));
        return false;
    }
    if (splitter.stopped())
        return false;
    if (result.IsError()) {
        const auto [line, column] = stream.place(qint64(result.Offset()));
        errors.stop(QStringLiteral("malformed JSON at line %1, column %2: %3")
                        .arg(line)
                        .arg(column)
                        .arg(QString::fromUtf8(rapidjson::GetParseError_En(result.Code()))));
        return false;
    }
    splitter.finish();
    return !splitter.stopped();
}

} // namespace zq::cli
