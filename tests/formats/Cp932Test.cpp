/*
 * Checks the code page 932 conversions: encoding to bytes, strict decoding, lenient decoding,
 * byteLength and isRepresentable. Expected bytes are written as hex and turned into raw byte
 * strings by bytes(). Strict encoding and decoding give std::nullopt when any part fails. Lenient
 * decoding shows each bad byte sequence as U+FFFD and keeps the rest.
 */
#include "formats/Cp932.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace zq;

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so a spaced form such as "41 82"
// gives the same two bytes as "4182".
std::string bytes(const char* hex) {
    return QByteArray::fromHex(hex).toStdString();
}
} // namespace

// The reference column is Windows code page 932 as published by the vendor's mapping table.
TEST(Cp932Test, AgreesWithTheReferenceTable) {
    const struct {
        const char* name;
        QString text;
        const char* encoded;     // what encoding gives
        // Decoding accepts this second form, but encoding must still give encoded, so these texts
        // do not round-trip from it.
        const char* alsoDecodes; // another byte form of the same text, or nullptr
    } cases[] = {
        {"wave dash, full width", QStringLiteral("～"), "8160", nullptr},
        {"minus, full width", QStringLiteral("－"), "817c", nullptr},
        {"parallel", QStringLiteral("∥"), "8161", nullptr},
        {"circled one (NEC row 13)", QStringLiteral("①"), "8740", nullptr},
        {"corporation sign", QStringLiteral("㈱"), "878a", "fa58"},
        {"small roman one", QStringLiteral("ⅰ"), "fa40", "eeef"},
        {"NEC-selected IBM kanji", QStringLiteral("纊"), "fa5c", "ed40"},
        {"half-width katakana", QStringLiteral("ｴﾃﾞｨﾀ"), "b4c3dea8c0", nullptr},
        {"controls kept as they are", QString::fromLatin1("\x1a\x1c\x7f"), "1a1c7f", nullptr},
        {"backslash stays one byte", QStringLiteral("\\"), "5c", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::encode(c.text), bytes(c.encoded)) << c.name;
        EXPECT_EQ(cp932::decode(bytes(c.encoded)), c.text) << c.name;
        if (c.alsoDecodes) {
            EXPECT_EQ(cp932::decode(bytes(c.alsoDecodes)), c.text) << c.name;
        }
        // byteLength must match the encoded size without producing the bytes; the katakana case,
        // ten hex digits, expects 5.
        EXPECT_EQ(cp932::byteLength(c.text), int(bytes(c.encoded).size())) << c.name;
    }
}

TEST(Cp932Test, InputMethodLookAlikesTakeTheGamesForms) {
    EXPECT_EQ(cp932::encode(QStringLiteral("〜")), bytes("8160")); // U+301C
    EXPECT_EQ(cp932::encode(QStringLiteral("−")), bytes("817c"));  // U+2212
    // Each look-alike counts as its two-byte form, so the two characters give 4.
    EXPECT_EQ(cp932::byteLength(QStringLiteral("〜−")), 4);
}

TEST(Cp932Test, WhatHasNoFormIsReportedNeverReplaced) {
    // A text with any character that has no form fails as a whole: "a😀" shows that a representable
    // prefix gives no partial result, and the lone surrogate 0xD800 fails too.
    for (const QString& text : {QStringLiteral("😀"), QStringLiteral("a😀"), QStringLiteral("Ω€"),
                                QString(QChar(0xD800)), QStringLiteral("한")}) {
        EXPECT_EQ(cp932::encode(text), std::nullopt) << text.toStdString();
        EXPECT_EQ(cp932::byteLength(text), -1) << text.toStdString();
    }
    EXPECT_FALSE(cp932::isRepresentable(u'한'));
    EXPECT_TRUE(cp932::isRepresentable(u'列'));
}

TEST(Cp932Test, InvalidBytesFailStrictAndShowAsReplacementLeniently) {
    const struct {
        const char* name;
        const char* hex;
        QString lenient;
    } cases[] = {
        {"lone lead byte at the end", "41 82", QStringLiteral("A\uFFFD")},
        {"lead byte with a bad trail", "82 20 42", QStringLiteral("\uFFFD B")},
        {"undefined single bytes", "80 a0 fd fe ff", QString(5, QChar(0xFFFD))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::decode(bytes(c.hex)), std::nullopt) << c.name;
        // In "82 20 42" the bad trail byte is not swallowed: one U+FFFD stands for the lead byte,
        // and the space and the B come through as they are.
        EXPECT_EQ(cp932::decodeLenient(bytes(c.hex)), c.lenient) << c.name;
    }
    EXPECT_EQ(cp932::decodeLenient(bytes("97f18ed4")), QStringLiteral("列車"));
}
