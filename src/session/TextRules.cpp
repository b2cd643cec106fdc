#include "session/TextRules.h"

namespace zq {

std::string crlfToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF that follows is kept
        out.push_back(text[i]);
    }
    return out;
}

} // namespace zq
