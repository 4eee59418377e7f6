/*
 * Converts bytes to base64 text and back, and on top of that packs floats as four bytes each.
 * Encoding takes three bytes at a time into a 24-bit number and cuts it into four 6-bit digits;
 * decoding reverses this. Malformed text gives an empty optional, while empty text is valid and
 * gives an empty result.
 */
#include "tilegen/Base64.h"

#include <bit>
#include <cstdint>

namespace Lorvane {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet; the offsets 26, 52, 62 and 63 follow its order, so the two must change
// together.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Base64Encode(const std::vector<unsigned char>& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= std::uint32_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // Missing bytes count as zero bits and their digits become padding. The single byte 255
        // gives the digits 63 and 48, so "/w==".
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::optional<std::vector<unsigned char>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int pad = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int d;
            // Padding is accepted only in the last two places of the last group. Anywhere else '='
            // goes to Value, which rejects it.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                d = 0;
                ++pad;
            } else {
                if (pad > 0) return std::nullopt; // data after padding
                d = Value(c);
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | std::uint32_t(d);
        }
        // Each padding sign drops one byte: "/w==" gives 255 alone.
        out.push_back((unsigned char)((v >> 16) & 255));
        if (pad < 2) out.push_back((unsigned char)((v >> 8) & 255));
        if (pad < 1) out.push_back((unsigned char)(v & 255));
    }
    return out;
}

std::string FloatsToBase64(const std::vector<float>& values) {
    std::vector<unsigned char> bytes;
    bytes.reserve(values.size() * 4);
    for (float f : values) {
        // Shifting the bit pattern fixes the byte order on any host: 1.0f is 0x3F800000 and is
        // stored as 00 00 80 3F.
        std::uint32_t u = std::bit_cast<std::uint32_t>(f);
        for (int b = 0; b < 4; ++b) bytes.push_back((unsigned char)((u >> (8 * b)) & 255));
    }
    return Base64Encode(bytes);
}

std::optional<std::vector<float>> FloatsFromBase64(std::string_view text) {
    auto bytes = Base64Decode(text);
    // The optional must be tested first, as the size is read through it.
    if (!bytes || bytes->size() % 4 != 0) return std::nullopt;
    std::vector<float> out(bytes->size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= std::uint32_t((*bytes)[i * 4 + std::size_t(b)]) << (8 * b);
        out[i] = std::bit_cast<float>(u);
    }
    return out;
}

} // namespace Lorvane
