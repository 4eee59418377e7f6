#pragma once
// Shortest round-trip text of a float32 (20 -> "20", 2.5 -> "2.5", NaN -> "nan"), used by the
// generator's messages and debugging texts.

#include <string>

namespace Lorvane {

/// The shortest decimal text that reads back to the same float32.
std::string FloatText(float value);

}  // namespace Lorvane
