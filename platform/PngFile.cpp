/*
 * Packs RGBA pixels into a PNG file and unpacks such a file again. WritePng puts a filter byte
 * before each row, compresses the rows with zlib and wraps the result in chunks. ReadPng walks the
 * chunks, joins the compressed parts, inflates them and strips the filter bytes. Both sides depend
 * on the same row layout of 1 + width * 4 bytes, so a change to one needs the same change in the
 * other.
 */
#include "platform/PngFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores integers with the highest byte first, whatever the machine's order: 720 (0x2D0)
// becomes 00 00 02 D0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

// The inverse of Put32. Each byte is widened to 32 unsigned bits before the shift, because a byte
// promoted to int and shifted by 24 could run into the sign bit.
std::uint32_t Get32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Appends length, type, data and checksum, so 13 bytes of data make a 25-byte chunk. `type` must
// have at least four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone while the checksum covers type and data, so the checksummed
    // range starts after the length field.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    const auto w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);
    if (w == 0 || h == 0 || image.rgba.size() != w * h * 4) {
        error = "empty or inconsistent image";
        return false;
    }
    // Each row starts with filter type 0 (none).
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter type: a 2x2 image takes 2 * (2 * 4 + 1) = 18 bytes.
    raw.reserve(h * (w * 4 + 1));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4),
                   image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * w * 4));
    }
    // compressBound gives the worst-case size, so the buffer is large enough even for pixels that
    // do not compress. compress2 then replaces packedSize with the size really used, and the
    // resize below cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packedSize);
    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(w));
    Put32(header, static_cast<std::uint32_t>(h));
    // Bit depth 8, colour type 6 (RGBA), then the compression, filter and interlace methods, all
    // 0.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// `image` is filled in while the file is read, so after a failure it may already hold a new size
// that does not match its pixels.
bool ReadPng(const std::string& path, Image& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and is turned away here too.
    if (file.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        error = "not a PNG file: " + path;
        return false;
    }
    std::vector<std::uint8_t> packed;
    std::size_t at = 8;
    bool rgba8 = false;
    // A chunk takes 12 bytes besides its data: 4 for the length, 4 for the type and 4 for the
    // checksum.
    while (at + 12 <= file.size()) {
        const std::uint32_t size = Get32(&file[at]);
        if (at + 12 + size > file.size()) break;
        const char* type = reinterpret_cast<const char*>(&file[at + 4]);
        const std::uint8_t* data = &file[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && size >= 13) {
            image.width = static_cast<int>(Get32(data));
            image.height = static_cast<int>(Get32(data + 4));
            rgba8 = data[8] == 8 && data[9] == 6 && data[12] == 0;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The image data may be split over several IDAT chunks; joined in file order they form
            // a single zlib stream.
            packed.insert(packed.end(), data, data + size);
        }
        at += 12 + size;
    }
    const auto w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);
    // A width above the int range turns negative in the cast and then huge as size_t, so the upper
    // limit catches it as well. The limit also bounds the allocation below.
    if (!rgba8 || w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "not an 8-bit RGBA PNG: " + path;
        return false;
    }
    std::vector<std::uint8_t> raw(h * (w * 4 + 1));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the buffer's capacity and comes out as the bytes written; fewer bytes
    // than the header's size calls for count as damage.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "damaged image data: " + path;
        return false;
    }
    image.rgba.resize(w * h * 4);
    for (std::size_t y = 0; y < h; ++y) {
        // Any other filter stores differences from neighbouring bytes, which a plain copy would
        // not undo.
        if (raw[y * (w * 4 + 1)] != 0) {
            error = "unsupported row filter: " + path;
            return false;
        }
        std::copy_n(raw.data() + y * (w * 4 + 1) + 1, w * 4, image.rgba.data() + y * w * 4);
    }
    return true;
}

}  // namespace platform
