#include "TrainJson.h"

#include "FieldText.h"
#include "TrainFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <limits>

namespace zq::cli {

namespace {

void appendQuoted(std::string& to, std::string_view utf8) {
    to += '"';
    for (char c : utf8) {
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
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kDigits[] = "0123456789abcdef";
                to += "\\u00";
                to += kDigits[(c >> 4) & 15];
                to += kDigits[c & 15];
            } else {
                to += c;
            }
        }
    }
    to += '"';
}

void appendNumber(std::string& to, long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    to.append(digits, end);
}

template <class Values> void appendRow(std::string& to, const Values& values) {
    to += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            to += ", ";
        appendNumber(to, values[i]);
    }
    to += ']';
}

// Writes one train, one field per line, into a string.
class FieldWriter {
  public:
    explicit FieldWriter(std::string& to) : to_(to) {}

    void number(const char* name, std::int32_t value) { appendNumber(key(name), value); }
    void perCar(const char* name, const PerCar& values) { appendRow(key(name), values); }
    void text(const char* name, std::span<const char> field) { key(name) += textFieldJson(field); }
    void table(const char* name, const FormationTable& rows) {
        key(name) += '[';
        for (std::size_t r = 0; r < rows.size(); ++r) {
            to_ += r == 0 ? "\n        " : ",\n        ";
            appendRow(to_, rows[r]);
        }
        to_ += "\n      ]";
    }
    void patterns(const char* name, const std::array<CarImagePattern, kPatterns>& entries) {
        key(name) += '[';
        for (std::size_t e = 0; e < entries.size(); ++e) {
            to_ += e == 0 ? "\n        {" : ",\n        {";
            PatternWriter inner{to_};
            visitPatternFields(entries[e], inner);
            to_ += '}';
        }
        to_ += "\n      ]";
    }

  private:
    struct PatternWriter {
        std::string& to;
        bool first = true;
        std::string& key(const char* name) {
            to += first ? "\"" : ", \"";
            first = false;
            return (to += name) += "\": ";
        }
        void small(const char* name, std::int8_t value) { appendNumber(key(name), value); }
        void text(const char* name, std::span<const char> field) {
            key(name) += textFieldJson(field);
        }
    };

    std::string& key(const char* name) {
        to_ += first_ ? "      \"" : ",\n      \"";
        first_ = false;
        return (to_ += name) += "\": ";
    }

    std::string& to_;
    bool first_ = true;
};

template <class Int> QString rangeMessage() {
    return QStringLiteral("must be a whole number from %1 to %2")
        .arg(qint64(std::numeric_limits<Int>::min()))
        .arg(qint64(std::numeric_limits<Int>::max()));
}

// The value as an integer of type Int, when it is a whole number in its range.
template <class Int> bool integerFrom(const QJsonValue& v, Int& to) {
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || d < double(std::numeric_limits<Int>::min()) ||
        d > double(std::numeric_limits<Int>::max()))
        return false;
    to = static_cast<Int>(d);
    return true;
}

QString indexed(const QString& name, std::size_t i) {
    return name + u'[' + QString::number(i) + u']';
}

// Reads the fields of one JSON object into a record, noting every fault with the train and the
// field it concerns. Field paths are only spelt out for a fault: a good train costs no text.
class FieldReader {
  public:
    FieldReader(QJsonObject object, const QString& train, QStringList& errors, int entry = -1)
        : object_(std::move(object)), train_(train), errors_(errors), entry_(entry) {}

    void number(const char* name, std::int32_t& to) {
        if (const auto v = take(name); v && !integerFrom(*v, to))
            fail(name, rangeMessage<std::int32_t>());
    }
    void small(const char* name, std::int8_t& to) {
        if (const auto v = take(name); v && !integerFrom(*v, to))
            fail(name, rangeMessage<std::int8_t>());
    }
    void perCar(const char* name, PerCar& to) {
        if (const auto v = take(name))
            readRow(*v, name, to);
    }
    void text(const char* name, std::span<char> to) {
        if (const auto v = take(name))
            readText(*v, name, to);
    }
    void table(const char* name, FormationTable& to) {
        const auto v = take(name);
        if (!v)
            return;
        const QJsonArray rows = v->toArray();
        if (!v->isArray() || rows.size() != qsizetype(to.size()))
            return fail(name, QStringLiteral("must be an array of %1 rows").arg(to.size()));
        for (std::size_t r = 0; r < to.size(); ++r)
            readRow(rows[qsizetype(r)], indexed(QLatin1StringView(name), r), to[r]);
    }
    void patterns(const char* name, std::array<CarImagePattern, kPatterns>& to) {
        const auto v = take(name);
        if (!v)
            return;
        const QJsonArray entries = v->toArray();
        if (!v->isArray() || entries.size() != kPatterns)
            return fail(name, QStringLiteral("must be an array of %1 entries").arg(kPatterns));
        for (int e = 0; e < kPatterns; ++e) {
            if (!entries[e].isObject()) {
                fail(indexed(QLatin1StringView(name), std::size_t(e)),
                     QStringLiteral("must be an object"));
                continue;
            }
            FieldReader inner(entries[e].toObject(), train_, errors_, e);
            visitPatternFields(to[std::size_t(e)], inner);
            inner.refuseUnknown();
        }
    }

    void refuseUnknown() {
        if (object_.size() == found_)
            return;
        for (const QString& key : object_.keys())
            if (std::none_of(asked_.begin(), asked_.end(),
                             [&key](const char* name) { return key == QLatin1StringView(name); }))
                fail(key, QStringLiteral("is not a field of a train"));
    }

  private:
    std::optional<QJsonValue> take(const char* name) {
        asked_.push_back(name);
        const auto it = object_.constFind(QLatin1StringView(name));
        if (it == object_.constEnd()) {
            fail(name, QStringLiteral("is missing"));
            return std::nullopt;
        }
        ++found_;
        return it.value();
    }

    template <class Row> void readRow(const QJsonValue& v, const QString& name, Row& to) {
        const QJsonArray values = v.toArray();
        if (!v.isArray() || values.size() != qsizetype(to.size()))
            return fail(name, QStringLiteral("must be an array of %1 numbers").arg(to.size()));
        for (std::size_t i = 0; i < to.size(); ++i)
            if (!integerFrom(values[qsizetype(i)], to[i]))
                fail(indexed(name, i), rangeMessage<typename Row::value_type>());
    }

    void readText(const QJsonValue& v, const char* name, std::span<char> to) {
        QString why;
        std::optional<std::string> bytes;
        if (v.isString()) {
            bytes = fieldBytes(v.toString(), to.size(), why);
        } else if (v.isObject() && v.toObject().size() == 1 &&
                   v.toObject().value(QLatin1StringView("hex")).isString()) {
            bytes = fromHex(v.toObject().value(QLatin1StringView("hex")).toString(), to.size());
            if (!bytes)
                why = QStringLiteral("\"hex\" must be %1 hex digits").arg(to.size() * 2);
        } else {
            why = QStringLiteral("must be a string or {\"hex\": \"<%1 hex digits>\"}")
                      .arg(to.size() * 2);
        }
        if (!bytes)
            return fail(name, why);
        std::copy(bytes->begin(), bytes->end(), to.begin());
    }

    void fail(const char* name, const QString& what) { fail(QString::fromLatin1(name), what); }
    void fail(const QString& name, const QString& what) {
        const QString path =
            entry_ < 0 ? QString() : QStringLiteral("carPatterns[%1].").arg(entry_);
        errors_ << train_ + path + name + QStringLiteral(": ") + what;
    }

    QJsonObject object_; // a copy: callers hand in temporaries
    const QString& train_;
    QStringList& errors_;
    int entry_;                      // the car-image pattern entry read, or -1 for the train
    std::vector<const char*> asked_; // the field names asked for, to find unknown ones
    qsizetype found_ = 0;
};

// "train 3 ("name"): ", with the Japanese name when the JSON gives it as a text.
QString trainLabel(qsizetype index, const QJsonObject& train) {
    const QJsonValue name = train.value(QStringLiteral("nameJa"));
    if (name.isString())
        return QStringLiteral("train %1 (\"%2\"): ").arg(index).arg(name.toString());
    return QStringLiteral("train %1: ").arg(index);
}

QString parseErrorAt(const QByteArray& json, const QJsonParseError& error) {
    const qsizetype offset = std::min<qsizetype>(error.offset, json.size());
    const qsizetype line = json.left(offset).count('\n') + 1;
    const qsizetype column = offset - json.lastIndexOf('\n', offset - 1);
    return QStringLiteral("malformed JSON at line %1, column %2: %3")
        .arg(line)
        .arg(column)
        .arg(error.errorString());
}

bool readHeader(const QJsonDocument& doc, QStringList& errors) {
    const QJsonObject top = doc.object();
    if (!doc.isObject() || !top.value(QStringLiteral("trains")).isArray()) {
        errors << QStringLiteral("the JSON must be an object with \"formatVersion\" and a "
                                 "\"trains\" array");
        return false;
    }
    const QJsonValue version = top.value(QStringLiteral("formatVersion"));
    if (version.toDouble() != kJsonFormatVersion) {
        errors << QStringLiteral("formatVersion must be %1, the version this tool reads")
                      .arg(kJsonFormatVersion);
        return false;
    }
    for (const QString& key : top.keys())
        if (key != QStringLiteral("formatVersion") && key != QStringLiteral("trains"))
            errors << QStringLiteral("%1: is not a key of the document").arg(key);
    return errors.isEmpty();
}

} // namespace

std::unique_ptr<TrainList> trainsFromJson(const QByteArray& json, QStringList& errors) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        errors << parseErrorAt(json, parseError);
        return nullptr;
    }
    if (!readHeader(doc, errors))
        return nullptr;
    const QJsonArray trains = doc.object().value(QStringLiteral("trains")).toArray();
    auto list = std::make_unique<TrainList>();
    list->reserve(std::size_t(trains.size()));
    for (qsizetype i = 0; i < trains.size(); ++i) {
        TrainRecord& record = list->appendNew();
        if (!trains[i].isObject()) {
            errors << QStringLiteral("train %1: must be an object").arg(i);
            continue;
        }
        const QJsonObject train = trains[i].toObject();
        const QString label = trainLabel(i, train);
        FieldReader reader(train, label, errors);
        visitTrainFields(record, reader);
        reader.refuseUnknown();
    }
    if (!errors.isEmpty())
        return nullptr;
    return list;
}

std::string textFieldJson(std::span<const char> field) {
    std::string json;
    if (const auto text = plainText(field)) {
        appendQuoted(json, *text);
    } else {
        json += "{\"hex\": \"";
        json += toHex(field);
        json += "\"}";
    }
    return json;
}

TrainJsonWriter::TrainJsonWriter(Output& out) : out_(out) {
    out_ << "{\n  \"formatVersion\": " << std::to_string(kJsonFormatVersion)
         << ",\n  \"trains\": [";
}

void TrainJsonWriter::add(const TrainRecord& record) {
    std::string train = first_ ? "\n    {\n" : ",\n    {\n";
    first_ = false;
    FieldWriter writer(train);
    visitTrainFields(record, writer);
    train += "\n    }";
    out_ << train;
}

void TrainJsonWriter::finish() {
    out_ << (first_ ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace zq::cli
