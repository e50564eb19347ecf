// JPEG pictures made in memory for tests that need a picture file's bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mosaro::testing {

// A JPEG of W x H pixels whose colours Pixel(x, y) gives (0x00RRGGBB).
std::vector<uint8_t> JpegOf(int w, int h, const std::function<uint32_t(int, int)>& pixel);

// A black JPEG of W x H pixels.
std::vector<uint8_t> JpegOf(int w, int h);

}  // namespace mosaro::testing
