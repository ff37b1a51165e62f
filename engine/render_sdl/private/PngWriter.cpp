/*
 * Encodes an RGBA image as a PNG wholly in memory and then writes it to disk in one call. Rows are
 * filtered against the row above, compressed into a single zlib stream, and wrapped with the
 * header in length-prefixed, checksummed chunks. The file is opened only after all that has
 * worked, so bad dimensions or a compression failure leave an existing file at the path untouched.
 */
#include "engine/render_sdl/private/PngWriter.h"

#include <libdeflate.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

// libdeflate's fastest level: the game's flat colours and repeated sprites compress well enough.
constexpr int kLevel = 1;
constexpr std::uint8_t kFilterUp = 2;
constexpr int kChannels = 4;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Highest byte first: 800 is 0x00000320 and goes out as 00 00 03 20.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// `type` is four letters and the literal's terminator, which is not written. The length counts the
// data alone, while the checksum covers the type and the data, hence size + 4.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    // An offset rather than a pointer, because the inserts below may move the buffer.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

// Each row minus the one above it (the "up" filter): cheap, and it turns a still background
// into runs of zeros.
std::vector<std::uint8_t> filterRows(const std::uint8_t* rgba, int wide, int high) {
    const std::size_t rowBytes = static_cast<std::size_t>(wide) * kChannels;
    // One extra byte per row holds the filter number: 2 by 3 pixels take 3 * (8 + 1) = 27 bytes.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(high) * (rowBytes + 1));
    std::uint8_t* out = rows.data();
    for (int y = 0; y < high; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * rowBytes;
        *out++ = kFilterUp;
        // PNG takes the row above the first as zeros, so the first row's differences are its own
        // bytes.
        if (y == 0) {
            std::memcpy(out, row, rowBytes);
        } else {
            const std::uint8_t* above = row - rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // The difference wraps modulo 256, which the decoder's addition undoes: 5 - 250 is
                // stored as 11, and 11 + 250 wraps back to 5.
                out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
            }
        }
        out += rowBytes;
    }
    return rows;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

}  // namespace

bool writePng(const std::string& path, const std::uint8_t* rgba, int wide, int high,
              std::string& error) {
    if (wide <= 0 || high <= 0) {
        error = "no pixels";
        return false;
    }
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kLevel));
    if (!compressor) {
        error = "out of memory";
        return false;
    }
    const std::vector<std::uint8_t> rows = filterRows(rgba, wide, high);
    // Sized for the worst case, then cut to the bytes really produced. libdeflate returns 0 when
    // it fails, which leaves the vector empty for the test below.
    std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    packed.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(),
                                           packed.data(), packed.size()));
    if (packed.empty()) {
        error = "cannot compress the pixels";
        return false;
    }

    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
    // Besides the packed pixels there are 8 signature bytes, 13 header bytes and 12 bytes around
    // each of three chunks, 57 in all, so 64 avoids a regrowth.
    file.reserve(packed.size() + 64);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(wide));
    putBigEndian(header, static_cast<std::uint32_t>(high));
    // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.data(), packed.size());
    putChunk(file, "IEND", nullptr, 0);

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closed even after a short write, so the handle is not leaked. Buffered bytes may reach the
    // disk only now, so a full disk can first show up here.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace engine
