#pragma once
// Writes and reads 8-bit RGBA PNG images (zlib compression; no interlacing). Reading accepts only what
// WritePng makes, which is enough for the screenshot tests.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    /// RGBA, top row first.
    std::vector<std::uint8_t> rgba;
};

/// False with `error` set when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string& error);
/// False with `error` set when the file is missing or not an 8-bit RGBA PNG.
bool ReadPng(const std::string& path, Image& image, std::string& error);

}  // namespace platform
