#include "Cp932Input.h"

#include "Cp932.h"

namespace zq::ui::cp932input {

namespace {
int charBytes(QChar c) {
    const int n = cp932::byteLength(QStringView(&c, 1));
    return n < 0 ? 0 : n;
}
} // namespace

int unrepresentableCount(QStringView text) {
    int count = 0;
    for (QChar c : text)
        count += cp932::isRepresentable(c.unicode()) ? 0 : 1;
    return count;
}

int byteCount(QStringView text) {
    int total = 0;
    for (QChar c : text)
        total += charBytes(c);
    return total;
}

std::string encodeTyped(QStringView text) {
    if (auto bytes = cp932::encode(text))
        return *std::move(bytes);
    std::string out;
    for (QChar c : text) {
        const auto one = cp932::encode(QStringView(&c, 1));
        out += one ? *one : std::string("?");
    }
    return out;
}

} // namespace zq::ui::cp932input
