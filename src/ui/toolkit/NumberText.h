#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace zq::ui {

// A control's text read directly as a signed number: leading blanks skipped, an optional minus
// sign, then the digits up to the first other character. 0 when no digit can be read or the
// value does not fit 32 bits. Never fails.
std::int32_t ownNumber(QStringView text);

// A control's text as the data exchange reads an unsigned number: optional blanks, an optional
// plus sign, one or more digits, optional blanks, nothing else. Too large a number reads as
// 4294967295. None when the text has another form.
std::optional<std::uint32_t> exchangeNumber(QStringView text);

} // namespace zq::ui
