// Numbers read from text: the parser takes any text, and where it reads a real it agrees with
// the C library's reading of the same text (an overflow is out of range, an underflow reads as
// the C library's value).
#include "FuzzSupport.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/math/Parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(fuzz::as_text(data, size));
    (void)platform::try_parse_int32(text);
    (void)platform::try_parse_int16(text);
    std::optional<float> real = platform::try_parse_real(text);
    try {
        (void)platform::parse_real(text);
    } catch (const platform::ParseError&) {}
    if (real) {
        if (text.find('\0') != std::string::npos) std::abort(); // a NUL is never part of a number
        char* end = nullptr;
        errno = 0;
        float expected = std::strtof(text.c_str(), &end);
        if (std::isinf(expected) || !(*real == expected)) std::abort();
    }
    return 0;
}
