// Picture rows and formatted texts in the list control, drawn for real:
// thumbnails made from real PNGs on the maker's thread, read back from the
// screen once they have come.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/html_list_ctrl_win.h"
#include "controls/kept_list_items.h"
#include "picture/png_codec_win.h"
#include "screen_pixels_win.h"
#include "solid_png_win.h"

namespace stw {
namespace {

using test::ScreenPixels;
using test::SolidPng;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kPlaceholder = RGB(238, 238, 238);
constexpr COLORREF kTagFill = RGB(234, 234, 234);
constexpr COLORREF kSelected = RGB(127, 202, 254);
// At 96 DPI: the row's padding, the thumbnail's box, the gap before the text.
constexpr int kGap = 5;
constexpr int kThumbnailHeight = 96;

// Records the previews announced.
class Parent : public Window {
 public:
  std::vector<int> previews;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_NOTIFY) {
      const auto* notify = reinterpret_cast<const HTMLLIST_NOTIFY*>(lparam);
      if (notify->hdr.code == HLN_PREVIEWREADY) previews.push_back(notify->nItem);
      return 0;
    }
    return DefaultProc(message, wparam, lparam);
  }
};

class HtmlListPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwListPicturesParent";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(Window::RegisterWindowClass(wc));
    ASSERT_TRUE(parent_.Create(0, "StwListPicturesParent", "pictures", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                               nullptr, nullptr));
    ASSERT_TRUE(list_.Create(parent_.hwnd(), RECT{0, 0, 320, 340}, 32770, WS_VISIBLE | WS_VSCROLL));
    list_.SetOwnerData(&items_, 0);
    list_.SetListStyle(HLS_GRIDLINES);
  }

  // Paints the list and puts it on the screen, running no message.
  void Paint() {
    InvalidateRect(list_.hwnd(), nullptr, FALSE);
    UpdateWindow(list_.hwnd());
    // WORKAROUND: Wine puts a window's drawing on the X screen when its
    // thread next waits for messages; the wait runs none.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
  }

  // Runs the messages (the thumbnails that come with them) until `done`, for
  // at most 30 seconds; false if it never was.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      UpdateWindow(list_.hwnd());
    }
    return true;
  }

  // Row `row`'s thumbnail box of `width` x `height` on the screen, read back.
  ScreenPixels Thumbnail(int row, int width, int height) {
    RECT item{};
    EXPECT_TRUE(list_.GetItemRect(row, &item));
    const int top = item.top + (item.bottom - item.top - height) / 2;
    RECT box{item.left + kGap, top, item.left + kGap + width, top + height};
    MapWindowPoints(list_.hwnd(), nullptr, reinterpret_cast<POINT*>(&box), 2);
    return ScreenPixels(box);
  }

  // Waits until every pixel of row `row`'s thumbnail is `colour`.
  bool ThumbnailBecomes(int row, int width, int height, COLORREF colour, int tolerance = 0) {
    return PumpUntil([&] { return Thumbnail(row, width, height).Count(colour, tolerance) == width * height; });
  }

  // Waits until every row wholly shown has its `size` x `size` thumbnail.
  bool ShownThumbnailsCome(int size, COLORREF colour) {
    RECT client{};
    GetClientRect(list_.hwnd(), &client);
    BOOL outside = TRUE;
    for (int row = list_.HitTest(POINT{10, 0}, &outside); row < list_.GetItemCount(); ++row) {
      RECT item{};
      if (!list_.GetItemRect(row, &item) || item.bottom > client.bottom) break;
      if (item.top >= 0 && !ThumbnailBecomes(row, size, size, colour)) return false;
    }
    return true;
  }

  Parent parent_;
  CHTMLListCtrl list_;
  KeptListItems items_{list_};
};

TEST_F(HtmlListPicturesTest, APictureRowShowsAPlaceholderThenItsThumbnailWithItsSizeBeside) {
  // 400 x 300 fits the 192 x 96 box as 128 x 96.
  items_.Append(SolidPng(400, 300, kRed), 0, HLK_PICTURE);
  Paint();
  EXPECT_EQ(list_.GetItemText(0), "400 \u00D7 300");
  EXPECT_EQ(list_.GetItemHeight(0), kThumbnailHeight + 2 * kGap);
  // Until the thumbnail comes (no message has run yet) its place shows a
  // frame of its size.
  const ScreenPixels waiting = Thumbnail(0, 128, 96);
  EXPECT_EQ(waiting.Count(RECT{1, 1, 127, 95}, kPlaceholder), 126 * 94);
  EXPECT_EQ(waiting.Count(kRed), 0);

  ASSERT_TRUE(ThumbnailBecomes(0, 128, 96, kRed));
  // The size is written right of the thumbnail, in black, on the row's middle line.
  RECT item{};
  ASSERT_TRUE(list_.GetItemRect(0, &item));
  RECT text{item.left + kGap + 128, item.top, item.right, item.bottom};
  MapWindowPoints(list_.hwnd(), nullptr, reinterpret_cast<POINT*>(&text), 2);
  const ScreenPixels beside(text);
  EXPECT_GT(beside.Count(RGB(0, 0, 0), 80), 20);
  EXPECT_EQ(beside.Count(RECT{0, 0, beside.width(), 40}, RGB(0, 0, 0), 80), 0);
  EXPECT_EQ(beside.Count(kRed), 0);
}

TEST_F(HtmlListPicturesTest, ASmallPictureKeepsItsSizeAndALongOneFitsTheBoxWidth) {
  items_.Append(SolidPng(40, 30, kBlue), 0, HLK_PICTURE);
  items_.Append(SolidPng(1000, 100, kRed), 0, HLK_PICTURE);
  Paint();
  // The row is as high as the picture: its line of text is lower.
  EXPECT_EQ(list_.GetItemHeight(0), 30 + 2 * kGap);
  EXPECT_EQ(list_.GetItemText(1), "1000 \u00D7 100");
  ASSERT_TRUE(ThumbnailBecomes(0, 40, 30, kBlue));
  // 1000 x 100 is limited by the box's width: 192 x 19.
  ASSERT_TRUE(ThumbnailBecomes(1, 192, 19, kRed));
}

TEST_F(HtmlListPicturesTest, TransparencyIsBlendedOverTheRowsBackground) {
  items_.Append(SolidPng(64, 48, kBlue, 128), 0, HLK_PICTURE);
  items_.Append(SolidPng(64, 48, kBlue, 128), 0, HLK_PICTURE);
  list_.SetSelectedItem(1);
  Paint();
  // Half of the blue over white, and over the selection's colour.
  ASSERT_TRUE(ThumbnailBecomes(0, 64, 48, RGB(127, 127, 255), 2));
  ASSERT_TRUE(ThumbnailBecomes(1, 64, 48, RGB(63, 101, 255), 2));
}

TEST_F(HtmlListPicturesTest, AThumbnailMovesWithItsPictureWithoutBeingMadeAgain) {
  items_.Append(SolidPng(64, 48, kRed), 0, HLK_PICTURE);
  items_.Append(SolidPng(64, 48, kBlue), 0, HLK_PICTURE);
  Paint();
  ASSERT_TRUE(ThumbnailBecomes(0, 64, 48, kRed));
  ASSERT_TRUE(ThumbnailBecomes(1, 64, 48, kBlue));
  ASSERT_EQ(list_.CachedThumbnails(), 2u);
  // The red one goes: the blue one shows at once in its place, no message run.
  items_.Remove(0);
  Paint();
  EXPECT_EQ(Thumbnail(0, 64, 48).Count(kBlue), 64 * 48);
  EXPECT_EQ(list_.CachedThumbnails(), 1u);
}

TEST_F(HtmlListPicturesTest, OnlyShownRowsGetThumbnailsAndTheirNumberStaysBounded) {
  const std::string png = SolidPng(8, 8, kRed);
  constexpr int kPictures = 300;
  for (int i = 0; i < kPictures; ++i) items_.Append(png, 0, HLK_PICTURE);
  Paint();
  // The rows shown, and none below them.
  const int shown_rows = 340 / list_.GetItemHeight(0) + 1;
  EXPECT_LE(list_.CachedThumbnails(), static_cast<std::size_t>(shown_rows));
  EXPECT_GT(list_.CachedThumbnails(), 0u);
  ASSERT_TRUE(ThumbnailBecomes(0, 8, 8, kRed));

  // Scrolled through to the end, each row's thumbnail made while it shows:
  // more rows than are kept.
  ASSERT_LT(list_.ThumbnailCapacity(), static_cast<std::size_t>(kPictures));
  for (int step = 0; step < 200; ++step) {
    SendMessageA(list_.hwnd(), WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_TRUE(ShownThumbnailsCome(8, kRed)) << step;
    ASSERT_LE(list_.CachedThumbnails(), list_.ThumbnailCapacity());
  }
  EXPECT_EQ(list_.CachedThumbnails(), list_.ThumbnailCapacity());
}

TEST_F(HtmlListPicturesTest, ALargerPreviewIsMadeWhenAskedForAndAnnounced) {
  items_.Append(SolidPng(400, 300, kRed), 0, HLK_PICTURE);
  items_.Append("a text");
  Paint();
  EXPECT_EQ(list_.GetItemPreview(1), nullptr);
  EXPECT_EQ(list_.GetItemPreview(0), nullptr);  // being made
  ASSERT_TRUE(PumpUntil([&] { return !parent_.previews.empty(); }));
  EXPECT_EQ(parent_.previews, std::vector<int>{0});
  const std::shared_ptr<const DibPicture> preview = list_.GetItemPreview(0);
  ASSERT_NE(preview, nullptr);
  // 400 x 300 fits the 320 x 240 box exactly.
  EXPECT_EQ(preview->width(), 320);
  EXPECT_EQ(preview->height(), 240);
  EXPECT_EQ(list_.GetItemPreview(0), preview);  // kept
}

TEST_F(HtmlListPicturesTest, AFormattedTextShowsItsMarkAndItsTextKeepsClearOfIt) {
  const std::string long_text =
      "a long text of words that wraps over several lines of the list, all of it in black ink, "
      "and that would run under the mark if the mark took no room from it";
  items_.Append(long_text);
  items_.Append(long_text);
  items_.SetFormatted(1, true);
  Paint();
  RECT plain{}, formatted{};
  ASSERT_TRUE(list_.GetItemRect(0, &plain));
  ASSERT_TRUE(list_.GetItemRect(1, &formatted));
  const ScreenPixels screen = ScreenPixels::OfClient(list_.hwnd());
  // The mark: a grey tag at the formatted row's top right, none on the plain row.
  const RECT right_of_plain{plain.right - 40, plain.top, plain.right, plain.bottom};
  const RECT right_of_formatted{formatted.right - 40, formatted.top, formatted.right, formatted.top + 25};
  EXPECT_EQ(screen.Count(right_of_plain, kTagFill), 0);
  EXPECT_GT(screen.Count(right_of_formatted, kTagFill), 100);
  // The text wraps before the mark: it takes more lines and no black in the mark's column.
  EXPECT_GE(formatted.bottom - formatted.top, plain.bottom - plain.top);
  RECT tag_column{formatted.right - 40, formatted.top, formatted.right, formatted.bottom};
  int tag_left = formatted.right;
  for (int x = formatted.right - 1; x >= formatted.right - 60; --x) {
    if (screen.Count(RECT{x, formatted.top, x + 1, formatted.top + 25}, kTagFill) > 0) tag_left = x;
  }
  tag_column.left = tag_left;
  EXPECT_EQ(screen.Count(tag_column, RGB(0, 0, 0), 60), 0);
  // The plain row's text reaches further right.
  EXPECT_GT(screen.Count(RECT{tag_left, plain.top, plain.right, plain.bottom}, RGB(0, 0, 0), 60), 0);
}

TEST_F(HtmlListPicturesTest, TheListGoesAtOnceWhileLargePicturesAreStillBeingMade) {
  // Each takes the maker a while: the window's end waits for the one in hand only.
  Rgba noise{1500, 1500, std::vector<std::uint8_t>(1500 * 1500 * 4)};
  std::uint32_t seed = 7;
  for (std::uint8_t& byte : noise.pixels) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  const std::optional<std::string> png = EncodePng(noise);
  ASSERT_TRUE(png);
  for (int i = 0; i < 4; ++i) items_.Append(*png, 0, HLK_PICTURE);
  Paint();
  EXPECT_EQ(list_.CachedThumbnails(), 4u);
  list_.Destroy();
  EXPECT_EQ(list_.CachedThumbnails(), 0u);
  // Made again on a new window, the list draws its pictures once more.
  ASSERT_TRUE(list_.Create(parent_.hwnd(), RECT{0, 0, 320, 340}, 32770, WS_VISIBLE | WS_VSCROLL));
  items_.Remove(3);
  items_.Remove(2);
  items_.Remove(1);
  items_.Remove(0);
  items_.Append(SolidPng(16, 16, kRed), 0, HLK_PICTURE);
  Paint();
  ASSERT_TRUE(ThumbnailBecomes(0, 16, 16, kRed));
}

}  // namespace
}  // namespace stw
