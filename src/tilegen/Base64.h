#pragma once
// Base64 (RFC 4648, with padding) for the stored model's binary blobs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lorvane {

/// The base64 text of `bytes`.
std::string Base64Encode(const std::vector<unsigned char>& bytes);
/// The bytes of a base64 text; nothing when the text is not well-formed base64.
std::optional<std::vector<unsigned char>> Base64Decode(std::string_view text);

/// float32 values as little-endian bytes, base64 encoded.
std::string FloatsToBase64(const std::vector<float>& values);
/// The reverse; nothing when the text is not base64 or its length is not a multiple of 4 bytes.
std::optional<std::vector<float>> FloatsFromBase64(std::string_view text);

} // namespace Lorvane
