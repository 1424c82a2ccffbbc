// Pictures through Wine's real clipboard: a second process copies every DIB
// layout and PNG, the capture keeps each as PNG, a saved and reopened
// collection still holds it, and a paste puts it back for a second process
// to read; Paste All pastes pictures one by one into a second process's
// window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clipboard/copy_privacy.h"
#include "clipboard/picture_forms.h"
#include "clipboard_fixture_win.h"
#include "dib_builder.h"
#include "peer_process_win.h"
#include "picture/dib.h"
#include "picture/png_codec_win.h"
#include "picture_values.h"

namespace stw::test {
namespace {

using stw::testing::BuildDib;
using stw::testing::NameFromWhat;
using stw::testing::PixelValues;
using stw::testing::RgbaFromValues;
using ::testing::ElementsAre;

UINT PngFormat() { return RegisterClipboardFormatA(kPngFormatName); }

std::string TempPath(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint32_t> PngPixels(const std::optional<std::string>& png) {
  const std::optional<Rgba> picture = png ? DecodePng(*png) : std::nullopt;
  return picture ? PixelValues(*picture) : std::vector<std::uint32_t>{};
}

std::vector<std::uint32_t> DibPixels(const std::optional<std::string>& dib) {
  const std::optional<Rgba> picture = dib ? RgbaFromDib(*dib) : std::nullopt;
  return picture ? PixelValues(*picture) : std::vector<std::uint32_t>{};
}

// Three by two pixels, top row first: opaque ones as 0xRRGGBB, and with
// alpha as 0xAARRGGBB (a DIB's 32-bit pixels); what a reader should find,
// as 0xRRGGBBAA.
const std::vector<std::vector<std::uint32_t>> kOpaqueRows = {{0xFF0000, 0x00FF00, 0x0000FF},
                                                             {0x102030, 0x808080, 0xFFFFFF}};
const std::vector<std::uint32_t> kOpaque = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x102030FF, 0x808080FF, 0xFFFFFFFF};
const std::vector<std::vector<std::uint32_t>> kAlphaRows = {{0xFFFF0000, 0x8000FF00, 0x400000FF},
                                                            {0xC0102030, 0x20808080, 0xFFFFFFFF}};
const std::vector<std::uint32_t> kAlpha = {0xFF0000FF, 0x00FF0080, 0x0000FF40, 0x102030C0, 0x80808020, 0xFFFFFFFF};
constexpr std::uint32_t kBitFields = 3;

struct PictureCopy {
  const char* what;
  // As clipboard_peer takes it: a format's number, or "PNG".
  const char* format;
  std::string bytes;
  std::vector<std::uint32_t> expected;
};

using stw::testing::PrintTo;

std::vector<PictureCopy> PictureCopies() {
  const std::array<std::uint32_t, 4> rgba_masks{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  return {
      {"40 bytes, 24 bits, rows from the bottom", "8",
       BuildDib({.width = 3, .height = 2, .bit_count = 24, .rows = kOpaqueRows}), kOpaque},
      {"40 bytes, 24 bits, rows from the top", "8",
       BuildDib({.width = 3, .height = -2, .bit_count = 24, .rows = kOpaqueRows}), kOpaque},
      {"40 bytes, 32 bits, alpha in the fourth byte", "8",
       BuildDib({.width = 3, .height = 2, .bit_count = 32, .rows = kAlphaRows}), kAlpha},
      {"40 bytes, BI_BITFIELDS, 16 bits 565",
       "8",
       BuildDib({.width = 3,
                 .height = 2,
                 .bit_count = 16,
                 .compression = kBitFields,
                 .masks_after = {0xF800, 0x07E0, 0x001F},
                 .rows = {{0xF800, 0x07E0, 0x001F}, {0x0000, 0xFFFF, 0xF81F}}}),
       {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x000000FF, 0xFFFFFFFF, 0xFF00FFFF}},
      {"52 bytes, BI_BITFIELDS, 32 bits", "8",
       BuildDib({.header_size = 52,
                 .width = 3,
                 .height = 2,
                 .bit_count = 32,
                 .compression = kBitFields,
                 .header_masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0},
                 .rows = kOpaqueRows}),
       kOpaque},
      {"56 bytes with an alpha mask", "8",
       BuildDib({.header_size = 56,
                 .width = 3,
                 .height = 2,
                 .bit_count = 32,
                 .compression = kBitFields,
                 .header_masks = rgba_masks,
                 .rows = kAlphaRows}),
       kAlpha},
      {"108 bytes with an alpha mask", "8",
       BuildDib({.header_size = 108,
                 .width = 3,
                 .height = 2,
                 .bit_count = 32,
                 .compression = kBitFields,
                 .header_masks = rgba_masks,
                 .rows = kAlphaRows}),
       kAlpha},
      {"124 bytes with an alpha mask as CF_DIBV5", "17",
       BuildDib({.header_size = 124,
                 .width = 3,
                 .height = 2,
                 .bit_count = 32,
                 .compression = kBitFields,
                 .header_masks = rgba_masks,
                 .rows = kAlphaRows}),
       kAlpha},
      {"8 bits with a palette",
       "8",
       BuildDib({.width = 3,
                 .height = 2,
                 .bit_count = 8,
                 .colours_used = 4,
                 .palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030},
                 .rows = {{0, 1, 2}, {3, 2, 1}}}),
       {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x102030FF, 0x0000FFFF, 0x00FF00FF}},
      {"1 bit with a palette",
       "8",
       BuildDib({.width = 3,
                 .height = 2,
                 .bit_count = 1,
                 .colours_used = 2,
                 .palette = {0x000000, 0xFFFFFF},
                 .rows = {{1, 0, 1}, {0, 1, 0}}}),
       {0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF, 0x000000FF}},
      {"PNG alone", "PNG", EncodePng(RgbaFromValues(3, 2, kAlpha)).value_or(""), kAlpha},
      {"CF_DIBV5 alone", "17", DibV5FromRgba(RgbaFromValues(3, 2, kAlpha)), kAlpha},
  };
}

class PictureWinTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    // No window to paste into: these tests read the clipboard back.
    host.options.m_hTargetWnd = nullptr;
  }
  // A second process copies `bytes` alone as `format`.
  void CopyInPeer(const std::string& format, const std::string& bytes) {
    const std::string file = TempPath("stw_picture_copy.bin");
    WriteBytes(file, bytes);
    const int before = host.exchange.filed();
    ASSERT_EQ(RunCopier(PeerPath() + " copy-picture " + format + " \"" + file + "\""), 0);
    WaitForNotice(before);
    DeleteFileA(file.c_str());
  }
};

class PictureCopyCases : public PictureWinTest, public ::testing::WithParamInterface<PictureCopy> {};

TEST_P(PictureCopyCases, IsCapturedKeptInTheFileAndPastedBackWithItsPixels) {
  const PictureCopy& c = GetParam();
  ASSERT_FALSE(c.bytes.empty());
  CopyInPeer(c.format, c.bytes);
  ASSERT_EQ(host.doc.ListCount(), 3);
  ASSERT_EQ(host.doc.Kind(2), kPictureList);
  ASSERT_EQ(host.doc.ItemCount(2), 1);
  const std::string png = host.doc.Item(2, 0);
  EXPECT_EQ(PngPixels(png), c.expected) << "captured";
  EXPECT_EQ(host.doc.ItemCount(0) + host.doc.ItemCount(1), 0);

  const std::string path = TempPath("stw_picture_case.swk");
  ASSERT_EQ(host.doc.WriteToFile(path), FileStatus::kOk);
  CSTWDoc reopened;
  ASSERT_EQ(reopened.ReadFromFile(path), FileStatus::kOk);
  DeleteFileA(path.c_str());
  ASSERT_EQ(reopened.ListCount(), 3);
  EXPECT_EQ(reopened.Item(2, 0), png);

  reopened.SelectList(2);
  host.doc.SetModifiedFlag(false);
  PasteAndSettle([&] { EXPECT_EQ(host.exchange.PasteSelectedItem(reopened, 0), PasteOutcome::kNoTarget); });
  EXPECT_EQ(DibPixels(ReadBack(CF_DIB)), c.expected) << "CF_DIB pasted";
  EXPECT_EQ(DibPixels(ReadBack(CF_DIBV5)), c.expected) << "CF_DIBV5 pasted";
  EXPECT_EQ(ReadBack(PngFormat()), png) << "PNG pasted";
  EXPECT_EQ(host.doc.ItemCount(2), 1);
  EXPECT_FALSE(host.doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PictureCopyCases, ::testing::ValuesIn(PictureCopies()), NameFromWhat());

// A screenshot's size: the copy is read, made PNG off the window's thread,
// and pasted back whole; the times are printed.
TEST_F(PictureWinTest, AScreenshotSizedCopyGoesThroughWhole) {
  Rgba screenshot{3840, 2160, std::vector<std::uint8_t>(std::size_t{3840} * 2160 * 4)};
  for (std::size_t i = 0; i < screenshot.pixels.size(); ++i) {
    screenshot.pixels[i] = i % 4 == 3 ? 0xFF : static_cast<std::uint8_t>(i / 4 % 3840 * (i % 4 + 1));
  }
  const std::string dib = DibFromRgba(screenshot);
  const DWORD copied = GetTickCount();
  CopyInPeer("8", dib);
  const DWORD captured = GetTickCount();
  ASSERT_EQ(host.doc.ListCount(), 3);
  const std::string png = host.doc.Item(2, 0);
  const std::optional<Rgba> kept = DecodePng(png);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pixels, screenshot.pixels);

  host.doc.SelectList(2);
  const DWORD pasting = GetTickCount();
  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 0); });
  const DWORD pasted = GetTickCount();
  const std::optional<std::string> back = ReadBack(CF_DIB);
  const DWORD read_back = GetTickCount();
  EXPECT_EQ(back, dib);
  std::printf(
      "3840 x 2160: copy in a second process to filed %lu ms (PNG %zu KB); paste %lu ms; CF_DIB read "
      "back by a second process %lu ms\n",
      static_cast<unsigned long>(captured - copied), png.size() / 1024, static_cast<unsigned long>(pasted - pasting),
      static_cast<unsigned long>(read_back - pasted));
}

// Its program still holds the clipboard open as the notice comes: the
// watcher tries again, as for a text, and takes the picture once.
TEST_F(PictureWinTest, APictureCopyHeldByItsProgramIsTakenOnceItLetsGo) {
  const std::string file = TempPath("stw_picture_held.bin");
  WriteBytes(file, BuildDib({.width = 3, .height = 2, .bit_count = 24, .rows = kOpaqueRows}));
  UniqueKernelHandle held(CreateEventA(nullptr, TRUE, FALSE, "StwPictureHeld"));
  UniqueKernelHandle peer = StartProcess(PeerPath() + " hold-picture 8 \"" + file + "\" 500 StwPictureHeld");
  ASSERT_TRUE(peer);
  ASSERT_EQ(WaitForSingleObject(held.get(), 10000), WAIT_OBJECT_0);
  const int before = host.exchange.filed();
  WaitForNotice(before);
  ASSERT_TRUE(PumpUntil([&] { return WaitForSingleObject(peer.get(), 0) == WAIT_OBJECT_0; }, 10000));
  PumpFor(300);
  ASSERT_EQ(host.doc.ListCount(), 3);
  ASSERT_EQ(host.doc.ItemCount(2), 1);
  EXPECT_EQ(PngPixels(host.doc.Item(2, 0)), kOpaque);
  DeleteFileA(file.c_str());
}

TEST_F(PictureWinTest, APictureBesideTextStaysATextItem) {
  Copy({Text("a range"), {CF_DIB, BuildDib({.width = 3, .height = 2, .bit_count = 24, .rows = kOpaqueRows})}});
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("a range"));
  EXPECT_EQ(host.doc.ListCount(), 2);
}

// Neither the switch, a private copy nor a block over the cap takes
// anything; the copy after them is taken as usual.
TEST_F(PictureWinTest, StopPicturesAPrivateCopyAndAnOversizedBlockTakeNothing) {
  const std::string png = EncodePng(RgbaFromValues(3, 2, kAlpha)).value_or("");
  ASSERT_FALSE(png.empty());
  host.options.m_bStopPicturesCollects = 1;
  Copy({{PngFormat(), png}});
  EXPECT_EQ(host.doc.ListCount(), 2) << "while stopped";
  host.options.m_bStopPicturesCollects = 0;

  host.doc.SetModifiedFlag(false);
  Copy({{PngFormat(), png}, {RegisterClipboardFormatA(kViewerIgnoreFormat), "x"}});
  EXPECT_EQ(host.doc.ListCount(), 2) << "private";
  EXPECT_FALSE(host.doc.IsModified());

  Copy({{PngFormat(), std::string(kPictureBlockMaxBytes + 1, 'x')}});
  EXPECT_EQ(host.doc.ListCount(), 2) << "over the cap";

  Copy({{PngFormat(), png}});
  ASSERT_EQ(host.doc.ListCount(), 3);
  EXPECT_THAT(Items(host.doc, 2), ElementsAre(png));
}

// xclip on the Xvfb display is an outside X11 client: its PNG reaches us
// through Wine's bridge as "PNG" alone.
TEST_F(PictureWinTest, APngFromAnOutsideX11ClientIsTaken) {
  const std::optional<std::string> png = EncodePng(RgbaFromValues(3, 2, kAlpha));
  ASSERT_TRUE(png);
  // Wine's drive Z: is the Unix root, so xclip reads the file we write here.
  const std::string name = "/tmp/stw_xclip_" + std::to_string(GetCurrentProcessId()) + ".png";
  WriteBytes("Z:" + name, *png);
  ASSERT_TRUE(LaunchUnixProgram("/usr/bin/xclip -selection clipboard -t image/png -i " + name));
  EXPECT_TRUE(PumpUntil([&] { return host.doc.ListCount() == 3 && host.doc.ItemCount(2) > 0; }, 10000));
  PumpFor(500);
  // WORKAROUND: Wine's X11 bridge at times takes an outside copy onto the
  // clipboard twice, a change each time, so one copy may give two items.
  ASSERT_EQ(host.doc.ListCount(), 3);
  ASSERT_GE(host.doc.ItemCount(2), 1);
  EXPECT_LE(host.doc.ItemCount(2), 2);
  EXPECT_EQ(PngPixels(host.doc.Item(2, 0)), kAlpha);
  DeleteFileA(("Z:" + name).c_str());
}

// The forms are made as readers ask; once the window that offers them goes
// (the program ends), all of them are made, and the picture stays.
TEST_F(PictureWinTest, APastedPictureStaysOnTheClipboardWhenItsOwnerGoes) {
  const std::optional<std::string> png = EncodePng(RgbaFromValues(3, 2, kAlpha));
  ASSERT_TRUE(png);
  host.doc.AddPictureList("pictures");
  host.doc.Append(2, *png);
  host.doc.SelectList(2);
  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 0); });
  EXPECT_EQ(host.exchange.pictures().requests(), 0) << "nothing is made before a reader asks";
  host.exchange.Stop();
  host.exchange.pictures().Destroy();
  EXPECT_EQ(ReadBack(PngFormat()), *png);
  EXPECT_EQ(DibPixels(ReadBack(CF_DIB)), kAlpha);
}

// A window of a second process that reads CF_DIB and "PNG" at each Ctrl+V.
class PictureTargetTest : public PictureWinTest {
 protected:
  void SetUp() override {
    PictureWinTest::SetUp();
    folder = TempPath("stw_picture_target");
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 1; i <= 4; ++i) {
      DeleteFileA(Pasted(i, ".dib").c_str());
      DeleteFileA(Pasted(i, ".png").c_str());
    }
    target_process = StartProcess(PeerPath() + " picture-target \"" + folder + "\"");
    ASSERT_TRUE(target_process);
    ASSERT_TRUE(PumpUntil([&] { return (target = FindWindowA("StwPictureTarget", nullptr)) != nullptr; }, 10000));
    host.options.m_hTargetWnd = target;
  }
  void TearDown() override {
    PostMessageA(target, WM_CLOSE, 0, 0);
    WaitForSingleObject(target_process.get(), 5000);
  }
  std::string Pasted(int paste, const char* extension) const {
    return folder + "\\paste-" + std::to_string(paste) + extension;
  }
  bool HasPasted(int paste) const {
    return GetFileAttributesA(Pasted(paste, ".png").c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string folder;
  UniqueKernelHandle target_process;
  HWND target = nullptr;
};

TEST_F(PictureTargetTest, PasteAllPastesEachPictureInTurnAndNoneComesBack) {
  const std::vector<std::vector<std::uint32_t>> pictures = {
      {0xFF0000FF, 0xFF000080}, {0x00FF00FF, 0x00FF0040}, {0x0000FFFF, 0x0000FF20}};
  host.doc.AddPictureList("pictures");
  for (const std::vector<std::uint32_t>& pixels : pictures) {
    host.doc.Append(2, EncodePng(RgbaFromValues(2, 1, pixels)).value_or(""));
  }
  host.doc.SelectList(2);
  host.doc.SetModifiedFlag(false);
  // Another thread sends to the window all along: the run answers it.
  std::atomic<bool> running{true}, pasting{false}, sent_all{false};
  std::atomic<int> answered_while_pasting{0};
  std::atomic<DWORD> longest_answer{0};
  std::thread sender([&] {
    while (running) {
      const DWORD sent = GetTickCount();
      DWORD_PTR result = 0;
      const bool was_pasting = pasting;
      if (SendMessageTimeoutA(host.hwnd(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) && was_pasting && pasting) {
        ++answered_while_pasting;
        longest_answer = std::max<DWORD>(longest_answer, GetTickCount() - sent);
      }
      Sleep(10);
    }
    sent_all = true;
  });
  const DWORD start = GetTickCount();
  pasting = true;
  EXPECT_EQ(host.exchange.PasteAll(host.doc), PasteOutcome::kPasted);
  pasting = false;
  std::printf("Paste All of 3 pictures returned after %lu ms; %d messages answered meanwhile, the slowest in %lu ms\n",
              static_cast<unsigned long>(GetTickCount() - start), answered_while_pasting.load(),
              static_cast<unsigned long>(longest_answer.load()));
  running = false;
  // Its last message waits for this thread's answer.
  EXPECT_TRUE(PumpUntil([&] { return sent_all.load(); }));
  sender.join();
  EXPECT_GT(answered_while_pasting, 0);
  EXPECT_TRUE(PumpUntil([&] { return HasPasted(3); }, 10000));
  PumpFor(500);
  EXPECT_FALSE(HasPasted(4));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PngPixels(ReadWholeFile(Pasted(i + 1, ".png"))), pictures[static_cast<std::size_t>(i)]) << i + 1;
    EXPECT_EQ(DibPixels(ReadWholeFile(Pasted(i + 1, ".dib"))), pictures[static_cast<std::size_t>(i)]) << i + 1;
  }
  EXPECT_FALSE(host.doc.IsModified());
  EXPECT_EQ(host.doc.ListCount(), 3);
  EXPECT_EQ(host.doc.ItemCount(2), 3);
  EXPECT_EQ(host.exchange.changes.last_handled, GetClipboardSequenceNumber());
}

// A target that takes no pictures (an edit box reads text alone) asks for
// none: after the bounded wait the run ends, the first picture still on the
// clipboard and the others never written.
TEST_F(PictureWinTest, PasteAllIntoATargetThatTakesNoPicturesEndsAfterTheFirst) {
  UniqueKernelHandle process = StartProcess(PeerPath() + " target");
  ASSERT_TRUE(process);
  HWND target = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] {
        target = FindWindowA("StwPasteTarget", nullptr);
        return target && FindWindowExA(target, nullptr, "EDIT", nullptr);
      },
      10000));
  host.options.m_hTargetWnd = target;
  host.doc.AddPictureList("pictures");
  std::vector<std::string> pngs;
  for (std::uint32_t pixel : {0xFF0000FFu, 0x00FF00FFu}) {
    pngs.push_back(EncodePng(RgbaFromValues(1, 1, {pixel})).value_or(""));
    host.doc.Append(2, pngs.back());
  }
  host.doc.SelectList(2);
  const DWORD start = GetTickCount();
  PasteAndSettle([&] { EXPECT_EQ(host.exchange.PasteAll(host.doc), PasteOutcome::kPictureNotTaken); });
  const DWORD waited = GetTickCount() - start;
  std::printf("a run into a target that took nothing ended after %lu ms\n", static_cast<unsigned long>(waited));
  EXPECT_EQ(ReadBack(PngFormat()), pngs[0]);
  PostMessageA(target, WM_CLOSE, 0, 0);
  WaitForSingleObject(process.get(), 5000);
}

}  // namespace
}  // namespace stw::test
