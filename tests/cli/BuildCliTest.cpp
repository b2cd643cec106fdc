/*
 * Drives the `build` command, which turns JSON of the shape `dump` writes into a train data file
 * or a single-train file. Most cases start from the dump of default trains, edit train 1 or its
 * car pattern 3 through the `withTrain1`/`withPattern3` helpers, and check the exact refusal text,
 * exit code 2 and an untouched output file. Other tests check the bytes of a successful build and
 * the once-only `.orz` backup. The last two suites move a number or a string byte across the
 * 65536-byte edge of the reader's pieces and require the same result and the same error position
 * there.
 */
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

// The JSON of two default trains, as dump writes it.
QJsonObject defaultDocument(const QString& datPath) {
    // EXPECT is used here because ASSERT returns from the function and so only works in functions
    // that return void.
    const CliResult r = runCli({"dump", datPath});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Applies `change` to train 1 of the document.
QJsonObject withTrain1(QJsonObject top, const std::function<void(QJsonObject&)>& change) {
    QJsonArray trains = top["trains"].toArray();
    QJsonObject train = trains[1].toObject();
    change(train);
    trains[1] = train;
    top["trains"] = trains;
    return top;
}

// Same as withTrain1, one level deeper: entry 3 of train 1's `carPatterns` is edited and written
// back through both levels.
QJsonObject withPattern3(QJsonObject top, const std::function<void(QJsonObject&)>& change) {
    return withTrain1(top, [&](QJsonObject& train) {
        QJsonArray patterns = train["carPatterns"].toArray();
        QJsonObject entry = patterns[3].toObject();
        change(entry);
        patterns[3] = entry;
        train["carPatterns"] = patterns;
    });
}

// The prefix of every train-1 message: the train's index, then the name a default train dumps
// with.
const std::string kTrain1 = "train 1 (\"-----新規列車-----\"): ";

// `json` builds the input text from the default document, and `error` is the substring expected
// after "path: " on stderr.
struct RefusedCase {
    const char* name;
    std::function<QByteArray(const QJsonObject&)> json;
    std::string error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives the indented text form, so that faults are reported at a line and a column.
QByteArray text(const QJsonObject& top) {
    return QJsonDocument(top).toJson();
}

// Wraps a train-1 edit into a case's builder. `change` is captured by value because the lambda
// outlives this call.
std::function<QByteArray(const QJsonObject&)> train1(std::function<void(QJsonObject&)> change) {
    return [change](const QJsonObject& top) { return text(withTrain1(top, change)); };
}

std::function<QByteArray(const QJsonObject&)> pattern3(std::function<void(QJsonObject&)> change) {
    return [change](const QJsonObject& top) { return text(withPattern3(top, change)); };
}

// For input that cannot be made from a valid object, such as broken or empty JSON. The document
// passed in is ignored.
std::function<QByteArray(const QJsonObject&)> raw(const char* json) {
    return [json](const QJsonObject&) { return QByteArray(json); };
}

class BuildRefuses : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every case runs against the same two-train document. Only the first fault found is expected in
// the message.
TEST_P(BuildRefuses, NamesTrainAndFieldAndWritesNothing) {
    const QJsonObject top = defaultDocument(trains("in.dat", {TrainRecord{}, TrainRecord{}}));
    const QString json = file("in.json", GetParam().json(top));
    const QString out = file("out.dat", "TRDT old bytes"); // looks like train data: replaceable
    const CliResult r = runCli({"build", json, "-o", out});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(json + ": " + QString::fromStdString(GetParam().error)))
        << r.err.toStdString();
    // Validation finishes before anything is written, so the old bytes stay in place and no backup
    // appears.
    EXPECT_TRUE(r.err.contains(out + ": not written")) << r.err.toStdString();
    EXPECT_EQ(readAll(out), "TRDT old bytes");
    EXPECT_FALSE(exists("out.dat.orz"));
}

// The "Malformed" case matches only up to "column", so the column number is left open. In the last
// case the raw byte 0xFF is not UTF-8. The train is named with U+FFFD, and that fault is reported
// even though the train object lacks every other field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildRefuses,
    ::testing::Values(
        RefusedCase{"Malformed", raw("{\"formatVersion\": 1,\n \"trains\": [}"),
                    "malformed JSON at line 2, column"},
        RefusedCase{"Empty", raw(""), "malformed JSON"},
        RefusedCase{"NotAnObject", raw("[1, 2]"), "the JSON must be an object"},
        RefusedCase{"NewerFormat",
                    [](QJsonObject top) {
                        // Only versions 1 and 2 are accepted, so 3 is one past the top.
                        top["formatVersion"] = 3;
                        return text(top);
                    },
                    "formatVersion must be 1 to 2"},
        RefusedCase{"UnknownTopKey",
                    [](QJsonObject top) {
                        top["extra"] = 1;
                        return text(top);
                    },
                    "extra: is not a key of the document"},
        RefusedCase{"TrainNotObject",
                    [](QJsonObject top) {
                        QJsonArray t = top["trains"].toArray();
                        // Train 1 becomes a plain number, so the message can name it only by
                        // index.
                        t[1] = 5;
                        top["trains"] = t;
                        return text(top);
                    },
                    "train 1: must be an object"},
        RefusedCase{"MissingField", train1([](QJsonObject& t) { t.remove("speed"); }),
                    kTrain1 + "speed: is missing"},
        RefusedCase{"UnknownField", train1([](QJsonObject& t) { t["sped"] = 1; }),
                    kTrain1 + "sped: is not a field of a train"},
        RefusedCase{"NumberTooLarge", train1([](QJsonObject& t) { t["speed"] = 2147483648.0; }),
                    kTrain1 + "speed: must be a whole number from -2147483648 to 2147483647"},
        RefusedCase{"NumberNotWhole", train1([](QJsonObject& t) { t["fare"] = 1.5; }),
                    kTrain1 + "fare: must be a whole number"},
        RefusedCase{"NumberAsText", train1([](QJsonObject& t) { t["trainId"] = "7"; }),
                    kTrain1 + "trainId: must be a whole number"},
        RefusedCase{"EightBitOutOfRange", train1([](QJsonObject& t) {
                        // 128 is one past the top of a signed 8-bit value. The path names row 0,
                        // entry 0.
                        QJsonArray rows = t["formationImage"].toArray();
                        rows[0] = QJsonArray{128, 0, 0, 0, 0, 0, 0};
                        t["formationImage"] = rows;
                    }),
                    kTrain1 + "formationImage[0][0]: must be a whole number from -128 to 127"},
        RefusedCase{"PerCarTooShort",
                    train1([](QJsonObject& t) { t["capacity"] = QJsonArray{1, 2, 3, 4, 5, 6}; }),
                    kTrain1 + "capacity: must be an array of 7 numbers"},
        RefusedCase{"PatternsTooFew", train1([](QJsonObject& t) {
                        // Dropping one entry leaves 19 of the 20 patterns that are required.
                        QJsonArray p = t["carPatterns"].toArray();
                        p.removeLast();
                        t["carPatterns"] = p;
                    }),
                    kTrain1 + "carPatterns: must be an array of 20 entries"},
        RefusedCase{"PatternUnknownKey", pattern3([](QJsonObject& e) { e["colour"] = ""; }),
                    kTrain1 + "carPatterns[3].colour: is not a field of a train"},
        RefusedCase{"PatternMissingKey", pattern3([](QJsonObject& e) { e.remove("body"); }),
                    kTrain1 + "carPatterns[3].body: is missing"},
        RefusedCase{
            "ReverseNumberOutOfRange", pattern3([](QJsonObject& e) { e["reverseNumber"] = -129; }),
            kTrain1 + "carPatterns[3].reverseNumber: must be a whole number from -128 to 127"},
        RefusedCase{"NoCodePageForm",
                    train1([](QJsonObject& t) { t["nameEn"] = QString::fromUtf8("a🚄"); }),
                    kTrain1 + "nameEn: \"🚄\" (U+1F684) has no code page 932 form"},
        RefusedCase{"TextTooLong", train1([](QJsonObject& t) {
                        // Seventeen characters that the message counts at two bytes each: 34
                        // bytes, two over the 32 the field holds.
                        t["nameEn"] = QString::fromUtf8("新新新新新新新新新新新新新新新新新");
                    }),
                    kTrain1 + "nameEn: the text needs 34 bytes, the field holds 32"},
        RefusedCase{"TextWithNul",
                    train1([](QJsonObject& t) { t["nameEn"] = QString("a") + QChar(0) + "b"; }),
                    kTrain1 + "nameEn: a text cannot hold U+0000"},
        RefusedCase{"TextAsNumber", train1([](QJsonObject& t) { t["imageFolder"] = 3; }),
                    kTrain1 + "imageFolder: must be a string or {\"hex\": \"<48 hex digits>\"}"},
        RefusedCase{"HexTooShort", train1([](QJsonObject& t) {
                        // The hex form must cover the field exactly: 64 digits for this 32-byte
                        // name, while the imageFolder message above asks for 48.
                        t["nameEn"] = QJsonObject{{"hex", "00"}};
                    }),
                    kTrain1 + "nameEn: \"hex\" must be 64 hex digits"},
        RefusedCase{"HexNotHex", train1([](QJsonObject& t) {
                        t["nameEn"] = QJsonObject{{"hex", QString(64, 'z')}};
                    }),
                    kTrain1 + "nameEn: \"hex\" must be 64 hex digits"},
        RefusedCase{"HexWithMore", train1([](QJsonObject& t) {
                        // The hex object may carry no key besides the ones the reader knows, even
                        // when the digits themselves are valid.
                        t["nameEn"] = QJsonObject{{"hex", QString(64, '0')}, {"more", ""}};
                    }),
                    kTrain1 + "nameEn: must be a string or {\"hex\""},
        RefusedCase{"EmptyObjectAsText",
                    train1([](QJsonObject& t) { t["nameEn"] = QJsonObject{}; }),
                    kTrain1 + "nameEn: must be a string or {\"hex\": \"<64 hex digits>\"}"},
        RefusedCase{"HexWithTextThatReadsOtherwise", train1([](QJsonObject& t) {
                        // When both "hex" and "text" are given, the text must read the same as the
                        // bytes, or the message shows both readings.
                        t["nameEn"] = QJsonObject{{"hex", "41" + QString(62, '0')}, {"text", "B"}};
                    }),
                    kTrain1 + "nameEn: \"text\" is \"B\", but the \"hex\" bytes read \"A\""},
        RefusedCase{"TextNotUtf8",
                    raw("{\"formatVersion\": 1, \"trains\": [{\"nameJa\": \"\xff\"}]}"),
                    "train 0 (\"\uFFFD\"): nameJa: is not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first fault names train 1 with its name.
TEST_F(CliTest, BuildNamesTheTrainByIndexAndName) {
    // The input has no output file yet. A refused run must not create one.
    const QJsonObject top = defaultDocument(trains("in.dat", {TrainRecord{}, TrainRecord{}}));
    const QString json =
        file("in.json", text(withTrain1(top, [](QJsonObject& t) { t.remove("speed"); })));
    const CliResult r = runCli({"build", json, "-o", path("out.dat")});
    EXPECT_TRUE(r.err.contains(json + ": " + QString::fromStdString(kTrain1) + "speed: is missing"))
        << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

TEST_F(CliTest, BuildWritesExactlyTheBytesTheJsonDescribes) {
    const QJsonObject top = defaultDocument(trains("in.dat", {TrainRecord{}, TrainRecord{}}));
    QJsonObject one = withTrain1(top, [](QJsonObject& t) {
        // A byte that is not printable text (0xff) goes in through the hex form and is stored
        // exactly as given.
        t["nameEn"] = QJsonObject{{"hex", "41" + QString(60, '0') + "ff"}};
        // 32 bytes: as wide as the field, stored without a terminator as the editor does
        t["nameJa"] = QString::fromUtf8("新新新新新新新新新新新新新新新新");
        QJsonArray rows = t["formationImage"].toArray();
        rows[5] = QJsonArray{-128, 127, 0, 0, 0, 0, 0};
        t["formationImage"] = rows;
    });
    // Removing train 0 leaves one train, which a single-train `.zqt` output requires (see the test
    // below).
    QJsonArray trainsArray = one["trains"].toArray();
    trainsArray.removeFirst();
    one["trains"] = trainsArray;
    // "-" reads the JSON from the text passed as runCli's second argument.
    const CliResult r = runCli({"build", "-", "-o", path("one.zqt")}, text(one));
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    const QByteArray block = readAll(path("one.zqt"));
    // A single-train file is exactly one 3660-byte block.
    ASSERT_EQ(block.size(), 3660);
    // The English name sits 172 bytes into the block: the first byte and the last byte as written,
    // with zeros in between.
    EXPECT_EQ(block.mid(172, 32), QByteArray("A") + QByteArray(30, '\0') + char(0xff));
    // The Japanese name fills its 32 bytes with the two code page 932 bytes of each of its 16
    // characters, with no terminator.
    EXPECT_EQ(block.mid(140, 32), QByteArray::fromHex(QString("9056").repeated(16).toLatin1()));
    // -128 and 127 are stored as the two's-complement bytes 0x80 and 0x7f, at byte 1136 + 75 + 1 =
    // 1212.
    EXPECT_EQ(block.mid(1136 + 15 * 5 + 1, 2), QByteArray("\x80\x7f"));
}

TEST_F(CliTest, BuildOfTwoTrainsIntoASingleTrainFileIsRefused) {
    const CliResult dumped = runCli({"dump", trains("in.dat", {TrainRecord{}, TrainRecord{}})});
    // The dump of two trains goes straight back in, but a `.zqt` output holds only one train.
    const CliResult r = runCli({"build", "-", "-o", path("x.zqt")}, dumped.out.toUtf8());
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("holds one train, not 2")) << r.err.toStdString();
    EXPECT_FALSE(exists("x.zqt"));
}

// The first build saves the old content to `.orz`. The second build overwrites only the target, so
// the backup still holds "TRDT first".
TEST_F(CliTest, BuildOverATrainDataFileTakesTheBackupOnce) {
    const CliResult dumped = runCli({"dump", trains("in.dat", {richRecord(2)})});
    const QString out = file("out.dat", "TRDT first");
    ASSERT_EQ(runCli({"build", "-", "-o", out}, dumped.out.toUtf8()).exit, 0);
    ASSERT_EQ(runCli({"build", "-", "-o", out}, dumped.out.toUtf8()).exit, 0);
    EXPECT_EQ(readAll(out + ".orz"), "TRDT first");
    EXPECT_EQ(readAll(out), savedBytes({richRecord(2)}));
}

TEST_F(CliTest, BuildOfAMissingJsonFileFails) {
    const CliResult r = runCli({"build", path("none.json"), "-o", path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(path("none.json") + ": cannot open")) << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

// The check for a missing -o comes before the JSON is opened, since x.json is never created.
TEST_F(CliTest, BuildWithoutTargetIsAUsageError) {
    const CliResult r = runCli({"build", path("x.json")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("-o FILE is required")) << r.err.toStdString();
}

} // namespace

namespace {

// `value` replaces the speed's 0 together with its comma, so malformed forms such as "1.," can
// also be put there.
struct BoundaryCase {
    const char* name;
    const char* value; // put for the speed
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildNumberAtBufferEdge : public CliTest,
                                public ::testing::WithParamInterface<BoundaryCase> {};

// The place of a fault in the line of `err`: the text with its column taken out, and the column.
std::pair<QString, int> withoutColumn(const QString& err) {
    static const QRegularExpression column(QStringLiteral("column (\\d+)"));
    const QRegularExpressionMatch found = column.match(err);
    QString rest = err;
    rest.replace(column, QStringLiteral("column"));
    return {rest, found.hasMatch() ? found.captured(1).toInt() : -1};
}

} // namespace

// The input is read 64 KiB at a time: a number is read the same, and a fault in it named at the
// same place, wherever it lies against the edge of a piece.
TEST_P(BuildNumberAtBufferEdge, ReadsAsAnywhereElse) {
    // The raw bytes are used, so every offset below counts bytes rather than characters.
    const QByteArray json = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    const QByteArray key = "\"speed\": ";
    // The default speed is 0, and searching for it together with its comma finds the value after
    // the key.
    const qsizetype at = json.indexOf(key + "0,");
    ASSERT_GE(at, 0);
    const auto build = [&](qsizetype pad) {
        QByteArray padded = json;
        // The one-byte "0" is replaced by `pad` spaces followed by the case's value.
        padded.replace(at + key.size(), 1, QByteArray(pad, ' ') + GetParam().value);
        return runCli({"build", file("in.json", padded), "-o", path("out.dat")});
    };
    const CliResult plain = build(0);
    const auto [plainText, plainColumn] = withoutColumn(plain.err);
    const qsizetype valueAt = at + key.size();
    // The value's first byte is placed at each offset from 65532 to 65538, so it starts before, on
    // and after the piece edge.
    for (qsizetype edge = 65536 - 4; edge <= 65536 + 2; ++edge) {
        // For example, if the value sat at 500, an edge of 65532 takes 65032 spaces, which moves
        // that first byte to 65532.
        const qsizetype pad = edge - valueAt;
        const CliResult r = build(pad);
        EXPECT_EQ(r.exit, plain.exit) << "at " << edge;
        const auto [text, column] = withoutColumn(r.err);
        EXPECT_EQ(text, plainText) << "at " << edge;
        // The spaces are on the same line as the value, so any column moves right by exactly
        // `pad`. A run with no error stays at -1.
        EXPECT_EQ(column, plainColumn < 0 ? -1 : plainColumn + int(pad)) << "at " << edge;
    }
}

// The valid forms must be read the same at every edge position, and the malformed forms must fail
// with the same text at the same shifted column.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildNumberAtBufferEdge,
    ::testing::Values(BoundaryCase{"Whole", "123,"}, BoundaryCase{"Negative", "-5,"},
                      BoundaryCase{"Zero", "0,"}, BoundaryCase{"LeadingZero", "0123,"},
                      BoundaryCase{"Fraction", "1.5,"}, BoundaryCase{"WholeFraction", "12.0,"},
                      BoundaryCase{"Exponent", "1e2,"}, BoundaryCase{"MinusAlone", "- 1,"},
                      BoundaryCase{"NoFraction", "1.,"}, BoundaryCase{"NoExponent", "1e,"},
                      BoundaryCase{"LetterAfter", "12x,"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct StringCase {
    const char* name;
    QByteArray raw;   // as written in the JSON
    QByteArray bytes; // what it stores; none when the JSON is malformed
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildStringAnywhere : public CliTest, public ::testing::WithParamInterface<StringCase> {};

// The document of one train with its English name as "@@", its kept bytes left out.
QByteArray withMarkedName(QJsonObject top) {
    QJsonArray trains = top["trains"].toArray();
    QJsonObject train = trains[0].toObject();
    train["nameEn"] = "@@";
    QJsonObject kept = train["textBytes"].toObject();
    kept.remove("nameEn");
    if (kept.isEmpty())
        train.remove("textBytes");
    else
        train["textBytes"] = kept;
    trains[0] = train;
    top["trains"] = trains;
    return QJsonDocument(top).toJson();
}

} // namespace

// The reader passes over a string's plain bytes and over spaces eight at a time, and takes a
// plain string where it lies in the read piece: a byte that ends the run (a quote, a
// backslash, a control character) or must not (a byte of a multi-byte character, DEL) is read
// the same at every place in a string's first words and around the edge of a read piece, after
// spaces that run up to or across that edge, and with the key before it across that edge.
TEST_P(BuildStringAnywhere, ReadsAsAnywhereElse) {
    const StringCase& c = GetParam();
    const QByteArray marked = withMarkedName(defaultDocument(trains("in.dat", {TrainRecord{}})));
    // `at` is the opening quote of the marked value, and `keyAt` is the opening quote of its key.
    // Both are taken before any edit.
    const qsizetype at = marked.indexOf("\"@@\"");
    const qsizetype keyAt = marked.indexOf("\"nameEn\"");
    ASSERT_GE(at, 0);
    ASSERT_GE(keyAt, 0);
    struct Place {
        int before;       // plain bytes in the string before the one tested
        qsizetype pad;    // spaces before the string
        qsizetype keyPad; // spaces before its key
    };
    std::vector<Place> places;
    // 0 to 17 plain bytes put the tested byte in the first, second and third group of eight.
    for (int before = 0; before <= 17; ++before)
        places.push_back({before, 0, 0});
    constexpr qsizetype kPiece = 65536;
    constexpr int kEdgeBefore = 3;
    // The tested byte follows the quote and three 'a's, so this pad puts it at `edge`, from 65524
    // to 65548. For example, with `at` = 400 and edge 65524, the pad is 65120.
    for (qsizetype edge = kPiece - 12; edge <= kPiece + 12; ++edge)
        places.push_back({kEdgeBefore, edge - (at + 1 + kEdgeBefore), 0});
    // These spaces go before the key, which also moves the value's opening quote to just past the
    // edge.
    for (qsizetype edge = kPiece - 9; edge <= kPiece + 1; ++edge)
        places.push_back({kEdgeBefore, 0, edge - keyAt}); // the key's quote lands at `edge`
    std::vector<CliRun> runs;
    for (std::size_t i = 0; i < places.size(); ++i) {
        QByteArray json = marked;
        // The 4 bytes `"@@"` are replaced first, because the key lies before the value. Inserting
        // the key's spaces first would shift `at` away from the string.
        json.replace(at, 4,
                     QByteArray(places[i].pad, ' ') + '"' + QByteArray(places[i].before, 'a') +
                         c.raw + "z\"");
        json.insert(keyAt, QByteArray(places[i].keyPad, ' '));
        runs.push_back({{"build", file(QString("in%1.json").arg(i), json), "-o",
                         path(QString("out%1.dat").arg(i))},
                        {}});
    }
    // All runs go through in one batch, with a limit of 60000.
    const std::vector<CliResult> results = runCliBatch(runs, 60000);
    // A fault's line without the names of the run's own files.
    const auto place = [](const CliResult& r, std::size_t i) {
        QString err = r.err;
        // Each run has its own file names. These are put back to shared names so the messages can
        // be compared.
        err.replace(QString("in%1.json").arg(i), "in.json");
        err.replace(QString("out%1.dat").arg(i), "out.dat");
        return withoutColumn(err);
    };
    // Run 0, with no bytes before the tested one and no padding, is the reference for every other
    // run.
    const auto [firstText, firstColumn] = place(results[0], 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        SCOPED_TRACE(testing::Message()
                     << "before " << p.before << ", pad " << p.pad << ", key pad " << p.keyPad);
        const CliResult& r = results[i];
        // An empty `bytes` marks input that must be refused as malformed.
        if (c.bytes.isEmpty()) {
            EXPECT_EQ(r.exit, 2) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("malformed JSON")) << r.err.toStdString();
            const auto [text, column] = place(r, i);
            EXPECT_EQ(text, firstText);
            // The plain bytes, the value's spaces and the key's spaces all lie on the same line,
            // so the column moves by their sum.
            EXPECT_EQ(column, firstColumn + p.before + int(p.pad + p.keyPad));
            continue;
        }
        ASSERT_EQ(r.exit, 0) << r.err.toStdString();
        TrainRecord expected;
        const QByteArray name = QByteArray(p.before, 'a') + c.bytes + 'z';
        // The zeros are set first so that every byte after the name matches what build stores.
        expected.nameEn.fill('\0'); // a string is stored with zeros after it
        std::copy(name.begin(), name.end(), expected.nameEn.begin());
        EXPECT_EQ(readAll(path(QString("out%1.dat").arg(i))), savedBytes({expected}));
    }
}

// The escapes end a plain run, while the katakana and DEL bytes must not end it. The three UTF-8
// bytes of the katakana are stored as the single byte 0xB1. A raw 0x01 inside a string is
// malformed JSON.
INSTANTIATE_TEST_SUITE_P(Cases, BuildStringAnywhere,
                         ::testing::Values(StringCase{"Quote", "\\\"", "\""},
                                           StringCase{"Backslash", "\\\\", "\\"},
                                           StringCase{"LineBreak", "\\n", "\n"},
                                           StringCase{"HalfWidthKatakana", "\xEF\xBD\xB1", "\xB1"},
                                           StringCase{"Delete", "\x7F", "\x7F"},
                                           StringCase{"ControlCharacter", QByteArray("\x01"), {}}),
                         [](const auto& info) { return std::string(info.param.name); });
