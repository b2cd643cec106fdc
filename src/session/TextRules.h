#pragma once

#include <string>
#include <string_view>

namespace zq {

// The description edit delivers line breaks as CR LF; the record keeps a single LF. One pass
// from the left: each CR LF pair becomes LF, a lone CR or LF stays.
std::string crlfToLf(std::string_view text);

} // namespace zq
