/*
 * Decides whether a PNG header's fields form a combination the format has, and whether the joined
 * image data inflates to exactly the rows that header calls for. The layout check must pass first,
 * because the row sizes are found by indexing a table with the colour type. The data check then
 * inflates through a fixed 64 KiB buffer and hands each piece to a walker that keeps its place in
 * the rows between pieces. Pixels are neither unfiltered nor kept, so a large picture needs no
 * large buffer here.
 */
#include "content/png_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace content {

namespace {

// Samples a pixel for each colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
constexpr std::array<unsigned, 7> kChannels = {1, 0, 3, 1, 2, 0, 4};
constexpr unsigned kLastFilterType = 4;

// The pixels one pass covers: the first at column x, row y, then every dx-th column and dy-th row.
struct Pass {
    std::uint32_t x, y, dx, dy;
};
// The seven Adam7 passes in the order their rows are stored. The first takes every eighth pixel of
// every eighth row; the last takes rows 1, 3, 5 and so on whole.
constexpr std::array<Pass, 7> kAdam7 = {{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
// Treats a picture that is not interlaced as a single pass over every pixel, so both kinds share
// the same arithmetic.
constexpr Pass kWhole = {0, 0, 1, 1};

struct Rows {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;  // each, after its filter byte
};

// Counts the positions first, first + step, ... below `size`, rounding up: size 10, first 4, step
// 8 gives 13 / 8 = 1. The guard stops the unsigned subtraction from wrapping when the picture ends
// before `first`.
std::uint32_t along(std::uint32_t size, std::uint32_t first, std::uint32_t step) {
    return size > first ? (size - first + step - 1) / step : 0;
}

// The rows of each pass in order (one pass when not interlaced); a pass with no pixels has none.
std::vector<Rows> passes(const PngLayout& layout) {
    const std::uint64_t bits = std::uint64_t(kChannels[layout.colorType]) * layout.bitDepth;
    std::vector<Rows> out;
    for (const Pass& pass : layout.interlace ? std::vector<Pass>(kAdam7.begin(), kAdam7.end()) : std::vector{kWhole}) {
        const std::uint32_t columns = along(layout.width, pass.x, pass.dx);
        const std::uint32_t rows = along(layout.height, pass.y, pass.dy);
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2. An empty pass
        // is dropped since it stores no filter bytes either, and so every row kept has at least
        // one byte, which `RowWalk` relies on.
        if (columns != 0 && rows != 0) out.push_back({rows, (columns * bits + 7) / 8});
    }
    return out;
}

// Follows the inflated bytes through the rows, checking each row's filter byte.
class RowWalk {
public:
    explicit RowWalk(std::vector<Rows> passes) : passes_(std::move(passes)) {}

    // "" while the bytes fit the rows.
    std::string take(const unsigned char* bytes, std::size_t size) {
        // A piece may end anywhere, even straight after a filter byte; `left_` and `atRowStart_`
        // carry the position into the next call.
        std::size_t at = 0;
        while (at < size) {
            // Must come before `passes_[pass_]` is read, as `pass_` is then one past the last
            // pass.
            if (done()) return "it holds more picture data than its " + std::to_string(rowsSeen_) + " rows";
            if (atRowStart_) {
                if (bytes[at] > kLastFilterType)
                    return "its picture data is damaged: row " + std::to_string(rowsSeen_ + 1) + " has filter type " +
                           std::to_string(bytes[at]) + " (PNG has 0 to 4)";
                ++at;
                left_ = passes_[pass_].bytes;
                atRowStart_ = false;
            }
            // Zero when the filter byte was the last of the piece. `left_` is still above zero
            // then, so the row is not counted as finished.
            const std::uint64_t run = std::min<std::uint64_t>(left_, size - at);
            at += static_cast<std::size_t>(run);
            left_ -= run;
            if (left_ == 0) nextRow();
        }
        return "";
    }
    bool done() const { return pass_ == passes_.size(); }

private:
    void nextRow() {
        atRowStart_ = true;
        ++rowsSeen_;
        if (++row_ == passes_[pass_].count) {
            row_ = 0;
            ++pass_;
        }
    }

    std::vector<Rows> passes_;  // none empty
    std::size_t pass_ = 0;
    std::uint64_t row_ = 0;  // within the pass
    std::uint64_t rowsSeen_ = 0;
    bool atRowStart_ = true;
    std::uint64_t left_ = 0;  // bytes of the row still to come
};

}  // namespace

std::string pngLayoutProblem(const PngLayout& layout) {
    const unsigned type = layout.colorType, depth = layout.bitDepth;
    const bool typeKnown = type < kChannels.size() && kChannels[type] != 0;
    // 8 bits suits every colour type, 16 all but palette, and 1, 2 or 4 only grey and palette.
    const bool depthFits = depth == 8 || (depth == 16 && type != 3) ||
                           ((depth == 1 || depth == 2 || depth == 4) && (type == 0 || type == 3));
    if (!typeKnown || !depthFits)
        return "its header gives colour type " + std::to_string(type) + " at " + std::to_string(depth) +
               " bits, which PNG does not have";
    if (layout.compression != 0 || layout.filter != 0 || layout.interlace > 1)
        return "its header names a compression, filter or interlace method PNG does not have";
    return "";
}

// A 2 x 2 RGB picture at 8 bits must inflate to 2 rows of 1 + 6 bytes, 14 in all; both more and
// fewer are reported.
std::string pngDataProblem(const PngLayout& layout, const std::vector<unsigned char>& compressed) {
    RowWalk walk(passes(layout));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return "its picture data could not be read (out of memory)";
    // zlib declares its input pointer without const, but inflate only reads through it.
    stream.next_in = const_cast<unsigned char*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::array<unsigned char, 1 << 16> out{};
    std::string problem;
    int status = Z_OK;
    while (problem.empty() && status == Z_OK) {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // inflate could make no progress and has no input left. `problem` stays empty, so the
        // cut-short message at the end applies.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // the stream ends before its end
        if (status != Z_OK && status != Z_STREAM_END) {
            // zlib may leave `msg` null, for instance when the stream asks for a preset
            // dictionary.
            problem = std::string("its picture data is damaged (it does not inflate: ") +
                      (stream.msg ? stream.msg : "a bad stream") + ")";
            break;
        }
        // Only the filled part of the buffer is passed on. This also runs on Z_STREAM_END, since
        // the last bytes can arrive together with that status.
        problem = walk.take(out.data(), out.size() - stream.avail_out);
    }
    // Every way out of the loop leads here, so zlib's state is freed on failure too.
    inflateEnd(&stream);
    if (!problem.empty()) return problem;
    // Both tests are needed: the rows can be complete while the stream's closing checksum is
    // missing, and a stream can end properly with rows still to come.
    if (status != Z_STREAM_END || !walk.done())
        return "its picture data is cut short (it gives fewer rows than its " + std::to_string(layout.width) + " x " +
               std::to_string(layout.height) + " pixels need)";
    return "";
}

}  // namespace content
