#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

// Conversion between code-page-932 bytes and Unicode, exact to Windows code page 932 with its
// NEC and IBM extension rows. Shared by the window and the command-line tool.
namespace zq::cp932 {

// The text of `bytes`, or none when they are not valid code page 932 (a lone lead byte, 0x80,
// 0xA0, 0xFD..0xFF).
std::optional<QString> decode(std::string_view bytes);

// The text of `bytes` with every byte that starts no valid character shown as U+FFFD.
QString decodeLenient(std::string_view bytes);

// The bytes of `text`, or none when a character has no code-page-932 form at all.
// Characters with several forms take the one Windows writes ("㈱" → 87 8A, "ⅰ" → FA 40); the
// look-alikes that input methods produce map to what the game shows ("〜" U+301C → 81 60).
std::optional<std::string> encode(QStringView text);

// The text as code page 932 gives it back once stored. Most characters come back as they are;
// a look-alike that code page 932 keeps in one form comes back as that form ("〜" U+301C as
// "～" U+FF5E, "¥" as "\", "‾" as "~", U+2014 as "―", U+2016 as "∥", U+2212 as "－", "¢" "£"
// "¬" as their full-width forms), and U+FEFF, for which it has no form, is left out wherever it
// stands. The editor's typing and the tool's build both take a text in this form, so that what
// is shown is what a later read shows. Characters without any form are kept as they are: the
// caller refuses them.
QString storedForm(QStringView text);

// Bytes that `text` needs in code page 932, or -1 when a character has no form. Table-driven:
// cheap enough to run on every keystroke.
int byteLength(QStringView text);

// Whether one UTF-16 unit (not a surrogate) has a code-page-932 form.
bool isRepresentable(char16_t c);

} // namespace zq::cp932
