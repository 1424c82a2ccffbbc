/*
 * Reads the PNG container straight from the bytes without decoding a pixel. One function takes
 * width and height from fixed offsets in the first chunk, the other steps from chunk to chunk to
 * find where the image ends. Both check the signature first and keep no state.
 */
#include "picture/png_chunks.h"

#include <cstdint>

namespace stw {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// Each chunk: its data's length, its type, the data, a CRC.
constexpr std::size_t kChunkFrame = 12;
// The signature, then the first chunk: length 13, "IHDR", width, height.
constexpr std::size_t kIhdrLengthAt = 8;
constexpr std::size_t kIhdrTypeAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::uint32_t kIhdrLength = 13;
// 8 + 12 + 13 = 33 bytes: the size test in PngSize that makes each fixed-offset read below it stay
// in bounds.
constexpr std::size_t kMinimumSize = kSignature.size() + kChunkFrame + kIhdrLength;
// PNG's sizes and chunk lengths are at most 2^31 - 1.
constexpr std::uint32_t kLargestValue = 0x7FFFFFFF;

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
         static_cast<std::uint32_t>(b[2]) << 8 | static_cast<std::uint32_t>(b[3]);
}

}  // namespace

std::optional<PictureSize> PngSize(std::string_view png) {
  if (png.size() < kMinimumSize || png.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  if (ReadBigEndian32(png, kIhdrLengthAt) != kIhdrLength || png.substr(kIhdrTypeAt, 4) != "IHDR") return std::nullopt;
  const std::uint32_t width = ReadBigEndian32(png, kWidthAt);
  const std::uint32_t height = ReadBigEndian32(png, kHeightAt);
  // The upper limit also keeps the casts to int from turning negative.
  if (width == 0 || height == 0 || width > kLargestValue || height > kLargestValue) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::string_view PngWithoutTrailingBytes(std::string_view png) {
  if (png.substr(0, kSignature.size()) != kSignature) return png;
  std::size_t at = kSignature.size();
  // `at` never passes png.size(), so the subtraction cannot wrap.
  while (png.size() - at >= kChunkFrame) {
    const std::uint32_t length = ReadBigEndian32(png, at);
    // Compared by subtraction, so a huge length cannot overflow a sum. A chunk cut short ends the
    // walk and all of `png` is returned.
    if (length > kLargestValue || png.size() - at - kChunkFrame < length) break;
    const std::size_t end = at + kChunkFrame + length;
    if (png.substr(at + 4, 4) == "IEND") return png.substr(0, end);
    at = end;
  }
  return png;
}

}  // namespace stw
