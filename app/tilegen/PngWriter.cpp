/*
 * Builds a complete PNG in memory: the signature, then a header chunk, one data chunk and an end
 * chunk. Each pixel row gets a leading filter byte, the rows are wrapped as one zlib stream, and
 * every chunk is framed with its length and checksum. All multi-byte numbers go through one
 * big-endian writer, except the block lengths inside the stream, which are little-endian.
 */
#include "PngWriter.h"

namespace tilegen_tool {
namespace {

// Returns the running CRC-32 without its final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xffffffffu) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t((v >> s) & 255));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the checksum also covers the four type letters.
    Put32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xffffffffu);
}

// A zlib stream of stored deflate blocks.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets the final block that a stream must
    // end with.
    do {
        // A stored block's length has 16 bits. 70000 bytes become a block of 65535 and a last one
        // of 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n & 255));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n & 255));
        z.push_back(std::uint8_t((~n >> 8) & 255));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 is taken over the raw bytes, not over the blocks with their headers.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    Put32(z, (b << 16) | a);
    return z;
}

} // namespace

// The pixels must hold width * height * 3 bytes, since the rows are copied by that arithmetic.
std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, std::uint32_t(image.width));
    Put32(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(image.height) * (std::size_t(image.width) * 3 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        auto row =
            image.pixels.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(image.width) * 3);
        raw.insert(raw.end(), row, row + std::ptrdiff_t(image.width) * 3);
    }
    Chunk(out, "IDAT", Zlib(raw));
    Chunk(out, "IEND", {});
    return out;
}

} // namespace tilegen_tool
