#pragma once
// Pictures written as numbers in tests: one 0xRRGGBBAA a pixel, top row first.

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture/rgba.h"

namespace stw::testing {

inline Rgba RgbaFromValues(int width, int height, const std::vector<std::uint32_t>& values) {
  Rgba picture{width, height, {}};
  for (std::uint32_t v : values) {
    picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  }
  return picture;
}

inline std::vector<std::uint32_t> PixelValues(const Rgba& picture) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    out.push_back(std::uint32_t{picture.pixels[i]} << 24 | std::uint32_t{picture.pixels[i + 1]} << 16 |
                  std::uint32_t{picture.pixels[i + 2]} << 8 | picture.pixels[i + 3]);
  }
  return out;
}

// Names each case of a table after its description `what`: letters and
// digits, '_' between.
struct NameFromWhat {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param_info) const {
    std::string name;
    for (const char* p = param_info.param.what; *p; ++p) {
      name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
  }
};

// Prints a case of a table as its description, not as its bytes; a test
// file takes it in with `using testing::PrintTo;`.
template <class Case>
  requires requires(const Case& c) { std::string(c.what); }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

}  // namespace stw::testing
