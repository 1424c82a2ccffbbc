/*
 * Converts packed device-independent bitmaps, a header with the pixels behind it, to top-down RGBA
 * and back. For reading, ReadLayout checks header, masks, palette and row area against the buffer,
 * and DecodeRow then relies on those checks, testing nothing but the palette index. A DibLayout
 * points into the caller's bytes and must not outlive them. Writing gives 32 bits per pixel with
 * the bottom row first: CommonHeader lays down the first 40 bytes, DibV5FromRgba adds the rest of
 * its longer header, and AppendBottomUpBgra adds the pixels.
 */
#include "picture/dib.h"

#include <array>
#include <bit>
#include <cstdint>

namespace stw {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
constexpr std::uint32_t kLcsSrgb = 0x73524742;  // 'sRGB'
constexpr std::uint32_t kLcsGmImages = 4;

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kV5HeaderSize = 124;
constexpr std::size_t kMasksInHeaderAt = 40;

// Built byte by byte, the value is little-endian on whatever machine and the address needs no
// alignment: 28 00 00 00 (hex) gives 40.
std::uint32_t ReadU32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// One colour held under a mask of contiguous bits, scaled to 8 bits.
class Channel {
 public:
  Channel() = default;
  // Mask 0x7C00 gives shift 10 and maximum 31. A zero mask skips countr_zero, which would return
  // 32, too far to shift a 32-bit value. max_ uses shift_, so shift_ must stay declared before it.
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask >> shift_) {}

  // A run of ones plus 1 shares no bit with itself: 31 & 32 is 0. With a gap, 5 & 6 is 4 and the
  // mask is refused. A zero mask passes.
  bool contiguous() const { return (max_ & (max_ + 1)) == 0; }
  bool present() const { return mask_ != 0; }

  std::uint8_t Of(std::uint32_t pixel) const {
    if (max_ == 0) return 0;
    const std::uint32_t value = (pixel & mask_) >> shift_;
    if (max_ == 255) return static_cast<std::uint8_t>(value);
    // Half the maximum is added to round to the nearest: 16 of 31 gives (4080 + 15) / 31 = 132.
    // The product needs 64 bits because a mask may be up to 32 bits wide.
    return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint32_t max_ = 0;
};

// Where the parts of a packed DIB are, every one checked against its bytes.
struct DibLayout {
  int width = 0;
  int height = 0;
  bool top_down = false;
  int bit_count = 0;
  std::array<Channel, 4> channels;  // R, G, B, A for 16 and 32 bits
  const unsigned char* palette = nullptr;
  std::size_t palette_entries = 0;
  const unsigned char* rows = nullptr;
  std::size_t stride = 0;
};

bool IsKnownHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

std::optional<DibLayout> ReadLayout(std::string_view dib) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(dib.data());
  if (dib.size() < kInfoHeaderSize) return std::nullopt;
  const std::uint32_t header_size = ReadU32(bytes);
  if (!IsKnownHeaderSize(header_size) || dib.size() < header_size) return std::nullopt;
  const auto width = static_cast<std::int32_t>(ReadU32(bytes + 4));
  const auto signed_height = static_cast<std::int32_t>(ReadU32(bytes + 8));
  const int bit_count = ReadU16(bytes + 14);
  const std::uint32_t compression = ReadU32(bytes + 16);
  const std::uint32_t colours_used = ReadU32(bytes + 32);
  // This height has no positive counterpart in an int, which is what the layout stores.
  if (signed_height == INT32_MIN) return std::nullopt;
  // A negative height marks rows stored from the top; the size itself is the absolute value.
  const std::int64_t height = signed_height < 0 ? -std::int64_t{signed_height} : signed_height;
  if (!IsAllowedPictureSize(width, height)) return std::nullopt;

  DibLayout layout;
  layout.width = width;
  layout.height = static_cast<int>(height);
  layout.top_down = signed_height < 0;
  layout.bit_count = bit_count;
  std::uint64_t offset = header_size;

  const bool bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
  std::array<std::uint32_t, 4> masks{};
  if (bitfields) {
    if (bit_count != 16 && bit_count != 32) return std::nullopt;
    if (header_size == kInfoHeaderSize) {
      // A 40-byte header is followed by its masks: three, or four with alpha.
      const std::size_t count = compression == kBiAlphaBitfields ? 4 : 3;
      if (dib.size() < offset + count * 4) return std::nullopt;
      for (std::size_t i = 0; i < count; ++i) masks[i] = ReadU32(bytes + offset + i * 4);
      offset += count * 4;
    } else {
      // Larger headers hold the masks themselves; alpha from 56 bytes on.
      const std::size_t count = header_size >= 56 ? 4 : 3;
      for (std::size_t i = 0; i < count; ++i) masks[i] = ReadU32(bytes + kMasksInHeaderAt + i * 4);
    }
  } else if (compression != kBiRgb) {
    return std::nullopt;
  } else if (bit_count == 16) {
    masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (bit_count == 32) {
    // The fourth byte: alpha, unless it is 0 everywhere (see RgbaFromDib).
    masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  } else if (bit_count != 1 && bit_count != 4 && bit_count != 8 && bit_count != 24) {
    return std::nullopt;
  }
  // Depths without masks leave all four at 0; those channels count as contiguous and absent.
  for (std::size_t i = 0; i < masks.size(); ++i) {
    layout.channels[i] = Channel(masks[i]);
    if (!layout.channels[i].contiguous()) return std::nullopt;
  }

  // A palette for up to 8 bits (0 colours used: all of them); above that an
  // optional table that only speeds up drawing on palette screens.
  std::uint64_t entries = colours_used;
  if (bit_count <= 8 && entries == 0) entries = std::uint64_t{1} << bit_count;
  // offset is at most dib.size() here, because the header and masks were checked above, so the
  // subtraction cannot wrap.
  if (entries > dib.size() / 4 || dib.size() - offset < entries * 4) return std::nullopt;
  if (bit_count <= 8) {
    layout.palette = bytes + offset;
    layout.palette_entries = entries;
  }
  offset += entries * 4;

  // Rows are padded to four bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bit_count) + 31) / 32 * 4;
  // Counts the whole rows that fit, with no need to multiply stride by height. The last row must
  // have its padding too.
  if ((dib.size() - offset) / stride < static_cast<std::uint64_t>(height)) return std::nullopt;
  layout.rows = bytes + offset;
  layout.stride = stride;
  return layout;
}

void DecodeRow(const DibLayout& layout, const unsigned char* row, std::uint8_t* out) {
  const int bits = layout.bit_count;
  if (bits <= 8) {
    const unsigned index_mask = (1u << bits) - 1;
    for (int x = 0; x < layout.width; ++x, out += 4) {
      const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1,
      // shift 8 - 4 - 4 = 0, the low half.
      const unsigned index = (row[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & index_mask;
      if (index < layout.palette_entries) {
        const unsigned char* entry = layout.palette + index * 4;  // B, G, R, unused
        out[0] = entry[2];
        out[1] = entry[1];
        out[2] = entry[0];
      } else {
        // A palette may have fewer entries than the depth can address; an index beyond it becomes
        // opaque black.
        out[0] = out[1] = out[2] = 0;
      }
      out[3] = 255;
    }
  } else if (bits == 24) {
    for (int x = 0; x < layout.width; ++x, out += 4, row += 3) {
      out[0] = row[2];
      out[1] = row[1];
      out[2] = row[0];
      out[3] = 255;
    }
  } else {
    const auto& [red, green, blue, alpha] = layout.channels;
    const bool has_alpha = alpha.present();
    for (int x = 0; x < layout.width; ++x, out += 4) {
      const std::uint32_t pixel = bits == 16 ? ReadU16(row + 2 * x) : ReadU32(row + 4 * x);
      out[0] = red.Of(pixel);
      out[1] = green.Of(pixel);
      out[2] = blue.Of(pixel);
      out[3] = has_alpha ? alpha.Of(pixel) : 255;
    }
  }
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// The fields the 40-byte header and the V5 header share: a 32-bit picture
// with its rows from the bottom.
std::string CommonHeader(const Rgba& picture, std::size_t header_size, std::uint32_t compression) {
  std::string out;
  out.reserve(header_size + picture.pixels.size());
  PutU32(out, static_cast<std::uint32_t>(header_size));
  PutU32(out, static_cast<std::uint32_t>(picture.width));
  // The positive height declares bottom-up rows and must agree with the order AppendBottomUpBgra
  // writes.
  PutU32(out, static_cast<std::uint32_t>(picture.height));
  PutU16(out, 1);   // planes
  PutU16(out, 32);  // bits per pixel
  PutU32(out, compression);
  PutU32(out, static_cast<std::uint32_t>(picture.pixels.size()));
  PutU32(out, 0);  // horizontal resolution: not known
  PutU32(out, 0);  // vertical resolution
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // colours important
  return out;
}

// Rows from the bottom, each pixel B, G, R, A: the byte order of the masks
// 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000.
void AppendBottomUpBgra(const Rgba& picture, std::string& out) {
  const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * 4;
  const std::size_t start = out.size();
  out.resize(start + row_bytes * static_cast<std::size_t>(picture.height));
  char* dest = out.data() + start;
  // dest runs straight on while y falls. 32-bit rows are multiples of four bytes already, so no
  // padding goes between them.
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::uint8_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * row_bytes;
    for (std::size_t i = 0; i < row_bytes; i += 4, dest += 4) {
      dest[0] = static_cast<char>(src[i + 2]);
      dest[1] = static_cast<char>(src[i + 1]);
      dest[2] = static_cast<char>(src[i]);
      dest[3] = static_cast<char>(src[i + 3]);
    }
  }
}

}  // namespace

std::optional<Rgba> RgbaFromDib(std::string_view packed_dib) {
  const std::optional<DibLayout> layout = ReadLayout(packed_dib);
  if (!layout) return std::nullopt;
  Rgba picture;
  picture.width = layout->width;
  picture.height = layout->height;
  const std::size_t row_bytes = static_cast<std::size_t>(layout->width) * 4;
  picture.pixels.resize(row_bytes * static_cast<std::size_t>(layout->height));
  for (int y = 0; y < layout->height; ++y) {
    // Output rows run from the top. In a bottom-up DIB of height 3, row 0 comes from stored row 2.
    const int source_row = layout->top_down ? y : layout->height - 1 - y;
    DecodeRow(*layout, layout->rows + static_cast<std::size_t>(source_row) * layout->stride,
              picture.pixels.data() + static_cast<std::size_t>(y) * row_bytes);
  }
  // Many programs leave the fourth byte of 32-bit pixels at 0, which read as alpha would hide the
  // whole picture. If no pixel has alpha above 0, all become opaque; a single non-zero alpha keeps
  // the values as read. A picture meant to be fully transparent thus turns opaque as well.
  bool all_transparent = true;
  for (std::size_t i = 3; i < picture.pixels.size() && all_transparent; i += 4) all_transparent = picture.pixels[i] == 0;
  if (all_transparent) {
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
  }
  return picture;
}

std::string DibV5FromRgba(const Rgba& picture) {
  // The parts must add up to the header size written first: 40 + 16 for masks + 4 + 48 + 4 + 12 =
  // 124. The pixels follow directly, as the masks are inside the header.
  std::string out = CommonHeader(picture, kV5HeaderSize, kBiBitfields);
  PutU32(out, 0x00FF0000);  // red mask
  PutU32(out, 0x0000FF00);  // green mask
  PutU32(out, 0x000000FF);  // blue mask
  PutU32(out, 0xFF000000);  // alpha mask
  PutU32(out, kLcsSrgb);
  out.append(36 + 12, '\0');  // end points and gamma: unused with sRGB
  PutU32(out, kLcsGmImages);
  PutU32(out, 0);  // no profile data
  PutU32(out, 0);  // profile size
  PutU32(out, 0);  // reserved
  AppendBottomUpBgra(picture, out);
  return out;
}

std::string DibFromRgba(const Rgba& picture) {
  // This header has no alpha mask, yet the alpha bytes are written in the fourth place, where
  // ReadLayout's 32-bit case finds them again.
  std::string out = CommonHeader(picture, kInfoHeaderSize, kBiRgb);
  AppendBottomUpBgra(picture, out);
  return out;
}

}  // namespace stw
