// Our DIBs against the system's own: GDI draws the blocks a paste puts on the
// clipboard, GDI's own DIBs of every bit count are read by our reader, and
// the DIB formats Wine or Windows make from ours on the clipboard read back
// to the same picture.

#include "picture/dib.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "picture_values.h"

namespace stw {
namespace {

using testing::NameFromWhat;
using testing::PixelValues;
using testing::PrintTo;
using testing::RgbaFromValues;

// Colours that every palette GDI picks holds exactly.
const Rgba kPrimaries = RgbaFromValues(
    3, 3, {0x000000FF, 0xFFFFFFFF, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF, 0x00FFFFFF, 0xFF00FFFF, 0x000000FF});
// For the 1-bit case, whose palette has room for two colours only.
const Rgba kBlackAndWhite = RgbaFromValues(3, 2, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF, 0x000000FF});

// A DIB header starts with its own size. Copying the bytes avoids reading an integer through a
// pointer that may not be aligned. `dib` must hold at least four bytes.
std::uint32_t HeaderSize(const std::string& dib) {
  std::uint32_t size = 0;
  std::memcpy(&size, dib.data(), sizeof size);
  return size;
}

// A 32-bit DIB section, rows from the top, in a memory DC.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so the pixels run in the same order as
    // in Rgba.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // bits_ points into memory that belongs to the bitmap, so it is valid only as long as bitmap_
    // is.
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    selected_.emplace(dc_.get(), bitmap_.get());
  }

  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }

  // What the section holds, as opaque RGBA.
  Rgba Pixels() const {
    // GDI may hold drawing calls back in a batch; without the flush the memory could still lack
    // them.
    GdiFlush();
    Rgba picture{width_, height_, {}};
    const auto* bgrx = static_cast<const std::uint8_t*>(bits_);
    for (int i = 0; i < width_ * height_; ++i, bgrx += 4) {
      // Memory holds blue, green, red and an unused byte, so the order is turned round and the
      // alpha set to 255. Rows of 32-bit pixels have no padding, so one pointer can run through
      // all of them.
      picture.pixels.insert(picture.pixels.end(), {bgrx[2], bgrx[1], bgrx[0], 255});
    }
    return picture;
  }

  // Writes the picture straight into the section and drops its alpha. The picture must be no
  // larger than the canvas, since nothing here checks the bounds.
  void Fill(const Rgba& picture) {
    auto* bgrx = static_cast<std::uint8_t*>(bits_);
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4, bgrx += 4) {
      bgrx[0] = picture.pixels[i + 2];
      bgrx[1] = picture.pixels[i + 1];
      bgrx[2] = picture.pixels[i];
      bgrx[3] = 0;
    }
  }

 private:
  int width_;
  int height_;
  UniqueMemoryDC dc_;
  UniqueBitmap bitmap_;
  void* bits_ = nullptr;
  // Optional, because the bitmap exists only once the constructor's body has made it. Declared
  // last and so destroyed first, which ends the selection before the bitmap and the DC are freed.
  std::optional<SelectedObject> selected_;
};

struct WrittenCase {
  const char* what;
  // The function that makes the DIB, so that one test body serves both formats.
  std::string (*write)(const Rgba&);
};

class SystemDrawsOurDibTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(SystemDrawsOurDibTest, AsWeReadIt) {
  const std::string dib = GetParam().write(kPrimaries);
  Canvas canvas(kPrimaries.width, kPrimaries.height);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  // Returns the number of rows drawn. The pixels are taken to start right after the header, which
  // holds for blocks with no colour table or masks in between.
  ASSERT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, kPrimaries.width, kPrimaries.height, 0, 0, 0, kPrimaries.height,
                              dib.data() + HeaderSize(dib), info, DIB_RGB_COLORS),
            kPrimaries.height);
  EXPECT_EQ(PixelValues(canvas.Pixels()), PixelValues(kPrimaries));
}

INSTANTIATE_TEST_SUITE_P(Blocks, SystemDrawsOurDibTest,
                         ::testing::Values(WrittenCase{"DibV5", DibV5FromRgba}, WrittenCase{"Dib", DibFromRgba}),
                         NameFromWhat());

struct GdiCase {
  const char* what;
  WORD bit_count;
  bool top_down;
  const Rgba* picture;
};

class OurReaderTest : public ::testing::TestWithParam<GdiCase> {};

// GetDIBits writes the header, the colour table and the rows; we pack them
// as the clipboard would.
TEST_P(OurReaderTest, ReadsWhatGdiWrites) {
  const GdiCase& c = GetParam();
  Canvas canvas(c.picture->width, c.picture->height);
  canvas.Fill(*c.picture);
  GdiFlush();
  // Room for the largest colour table, 256 entries, since GetDIBits writes the table behind the
  // header.
  std::vector<char> info_bytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* info = reinterpret_cast<BITMAPINFO*>(info_bytes.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = c.picture->width;
  info->bmiHeader.biHeight = c.top_down ? -c.picture->height : c.picture->height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = c.bit_count;
  info->bmiHeader.biCompression = BI_RGB;
  // Rows are padded to 4 bytes. Three pixels of 24 bits are 72 bits: (72 + 31) / 32 = 3, times 4
  // gives 12 bytes, of which 9 hold pixels.
  const std::size_t stride = (static_cast<std::size_t>(c.picture->width) * c.bit_count + 31) / 32 * 4;
  std::string rows(stride * c.picture->height, '\0');
  ASSERT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, c.picture->height, rows.data(), info, DIB_RGB_COLORS),
            c.picture->height);
  std::size_t colours = info->bmiHeader.biClrUsed;
  // A count of 0 means a full table for up to 8 bits, such as 16 entries for 4 bits. Above that
  // there is no table, and the rows follow the header directly.
  if (colours == 0 && c.bit_count <= 8) colours = std::size_t{1} << c.bit_count;
  const std::string dib =
      std::string(info_bytes.data(), sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD)) + rows;

  const std::optional<Rgba> read = RgbaFromDib(dib);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(PixelValues(*read), PixelValues(*c.picture));
}

INSTANTIATE_TEST_SUITE_P(BitCounts, OurReaderTest,
                         ::testing::Values(GdiCase{"1 bit", 1, false, &kBlackAndWhite},
                                           GdiCase{"4 bits", 4, false, &kPrimaries},
                                           GdiCase{"8 bits", 8, false, &kPrimaries},
                                           GdiCase{"16 bits", 16, false, &kPrimaries},
                                           GdiCase{"24 bits", 24, false, &kPrimaries},
                                           GdiCase{"24 bits from the top", 24, true, &kPrimaries},
                                           GdiCase{"32 bits", 32, false, &kPrimaries},
                                           GdiCase{"32 bits from the top", 32, true, &kPrimaries}),
                         NameFromWhat());

// Places `bytes` on the clipboard as `format` and reads `other` back: the
// system makes it from the first (Wine writes a 124-byte header for CF_DIBV5
// and a 52-byte one for CF_DIB).
std::optional<std::string> ClipboardConversion(UINT format, const std::string& bytes, UINT other) {
  {
    // The clipboard takes only movable memory.
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory) return std::nullopt;
    {
      // Locked in a block of its own, so that the memory is unlocked again before the clipboard
      // gets it.
      GlobalLockGuard lock(memory.get());
      if (!lock.get()) return std::nullopt;
      std::memcpy(lock.get(), bytes.data(), bytes.size());
    }
    ClipboardOpening opening(nullptr, 20);
    // On failure `memory` still owns the block and frees it; it may give it up only after
    // SetClipboardData has succeeded.
    if (!opening.is_open() || !EmptyClipboard() || !SetClipboardData(format, memory.get())) return std::nullopt;
    memory.release();  // the clipboard owns it now
  }
  // The first opening ended with the block above. The clipboard is opened afresh to read, as
  // another program would do it.
  ClipboardOpening opening(nullptr, 20);
  if (!opening.is_open()) return std::nullopt;
  // The handle stays the clipboard's, so it is only locked and never freed here. The bytes are
  // copied out before the lock and the opening end.
  GlobalLockGuard lock(GetClipboardData(other));
  if (!lock.get()) return std::nullopt;
  return std::string(static_cast<const char*>(lock.get()), lock.size());
}

// `format` is what we place, written by `write`, and `other` is the format the system has to make
// from it.
struct ConversionCase {
  const char* what;
  UINT format;
  std::string (*write)(const Rgba&);
  UINT other;
};

class SystemConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SystemConversionTest, ReadsBackToTheSamePicture) {
  const ConversionCase& c = GetParam();
  // The picture is opaque with plain colours, so it can survive a conversion that drops the alpha.
  const std::optional<std::string> made = ClipboardConversion(c.format, c.write(kPrimaries), c.other);
  ASSERT_TRUE(made.has_value());
  const std::optional<Rgba> read = RgbaFromDib(*made);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(PixelValues(*read), PixelValues(kPrimaries));
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, SystemConversionTest,
    ::testing::Values(ConversionCase{"CF_DIBV5 from our CF_DIB", CF_DIB, DibFromRgba, CF_DIBV5},
                      ConversionCase{"CF_DIB from our CF_DIBV5", CF_DIBV5, DibV5FromRgba, CF_DIB}),
    NameFromWhat());

}  // namespace
}  // namespace stw
