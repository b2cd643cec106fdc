// The code page 932 converter on arbitrary input, read both as bytes and as UTF-16 text:
// lenient decoding never fails; text that strict decoding accepts encodes to bytes that decode
// to the same text; encoding never yields bytes the decoder refuses, and byteLength agrees with
// what encoding gives.
#include "formats/Cp932.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString lenient = zq::cp932::decodeLenient(bytes);
    if (bytes.size() > 0 && lenient.isEmpty())
        std::abort();
    if (const auto text = zq::cp932::decode(bytes)) {
        const auto encoded = zq::cp932::encode(*text);
        if (!encoded || zq::cp932::decode(*encoded) != *text)
            std::abort();
        if (lenient != *text)
            std::abort();
    }
    const QString units(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    for (const QString& text : {units, lenient}) {
        const auto encoded = zq::cp932::encode(text);
        if (encoded && !zq::cp932::decode(*encoded))
            std::abort();
        if (zq::cp932::byteLength(text) != (encoded ? int(encoded->size()) : -1))
            std::abort();
    }
    return 0;
}
