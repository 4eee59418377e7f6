/*
 * Turns a float32 into text through std::to_chars, independent of the locale.
 */
#include "tilegen/FloatText.h"

#include <charconv>

namespace Lorvane {

std::string FloatText(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace Lorvane
