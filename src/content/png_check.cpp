// The PNG file structure: an 8-byte signature, then chunks of a 4-byte length, a 4-byte type,
// the data and a CRC-32 of type and data; IHDR first (width and height as its first words),
// at least one IDAT, IEND last; the image data inflated whole (content/png_data.h).
#include "content/png_check.h"
#include "content/png_data.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace content {

namespace {

// 64 MiB, compared with the size on disk before the file is read whole into memory.
constexpr std::uintmax_t kLargestPictureFile = 64u << 20;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

// Works a byte at a time from a table built on the first call, starting with all bits set and
// inverting at the end. For the four bytes "IEND", the whole of an empty end chunk's checked part,
// it gives 0xAE426082.
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
// int after shifting by 24. The bytes 00 00 05 00 give 1280.
std::uint32_t bigEndian(const unsigned char* at) {
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
}

}  // namespace

// Goes from chunk to chunk and returns the first problem met. The image data is inflated only at
// IEND, after every chunk up to there has passed its checksum.
std::string pngProblem(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return "it cannot be read: " + error.message();
    if (size > kLargestPictureFile) return "the file is too large (" + std::to_string(size) + " bytes) for a picture";
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < kSignature.size() || std::string_view(reinterpret_cast<const char*>(bytes.data()), 8) != kSignature)
        return "it is not a PNG picture (its first bytes are not a PNG signature)";
    std::size_t at = kSignature.size();
    bool headerSeen = false, dataSeen = false;
    PngLayout layout;
    std::vector<unsigned char> compressed;  // every IDAT chunk's data, joined
    while (at < bytes.size()) {
        // 12 bytes is the smallest chunk: length, type and checksum with no data. This test also
        // keeps the subtraction in the next one from wrapping.
        if (bytes.size() - at < 12) return "it is cut short inside a chunk at byte " + std::to_string(at);
        const std::uint32_t length = bigEndian(&bytes[at]);
        // Compares by subtraction, so a huge length cannot overflow a sum. With 20 bytes left, a
        // length of 8 is the largest accepted.
        if (length > bytes.size() - at - 12) return "it is cut short inside a chunk at byte " + std::to_string(at);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        // The checksum covers type and data but not the length field, hence the start at +4 and
        // the size of length + 4.
        if (crc32(&bytes[at + 4], length + 4) != bigEndian(&bytes[at + 8 + length]))
            return "its chunk " + type + " at byte " + std::to_string(at) + " is damaged (the checksum does not match)";
        if (!headerSeen) {
            // The 13 bytes of header data end at offset 20 from the chunk's start, the last one
            // read below.
            if (type != "IHDR" || length < 13) return "it does not open with a picture header";
            const std::uint32_t width = bigEndian(&bytes[at + 8]), height = bigEndian(&bytes[at + 12]);
            if (width == 0 || height == 0 || width > kWidestPicture || height > kWidestPicture)
                return "it is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; a picture may be at most " + std::to_string(kWidestPicture) + " a side";
            // Header data bytes 8 to 12 are bit depth, colour type, compression, filter and
            // interlace. They are checked at once because the row sizes are later worked out from
            // them.
            layout = {width, height, bytes[at + 16], bytes[at + 17], bytes[at + 18], bytes[at + 19], bytes[at + 20]};
            if (const std::string problem = pngLayoutProblem(layout); !problem.empty()) return problem;
            headerSeen = true;
        }
        // All IDAT chunks carry one zlib stream, cut at arbitrary points, so the pieces are joined
        // in file order before inflating.
        if (type == "IDAT") {
            dataSeen = true;
            compressed.insert(compressed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        }
        // A 13-byte header chunk starting at byte 8 puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
        // The walk ends here, so bytes after the end chunk are not looked at.
        if (type == "IEND") return dataSeen ? pngDataProblem(layout, compressed) : "it holds no picture data";
    }
    return "it is cut short: it has no end chunk";
}

}  // namespace content
