// Times the list control at 10, 1,000 and 100,000 items of typical
// clipboard texts, held by a kept-items source: the refill after one new
// item (the items cleared, then every item appended again), a switch away
// from the list and back as the clip window's tabs do it (the count set to
// none, then to all, with a paint), one full paint, one scroll step. Prints the median of several runs of each; asserts nothing.
// The second table is the same with an emoji in every text, whose words are
// shaped glyph by glyph.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "controls/html_list_ctrl_win.h"
#include "controls/kept_list_items.h"
#include "framework/window_win.h"

namespace {

using Clock = std::chrono::steady_clock;

// Texts of a few words up to a few hundred characters, as people copy them,
// each ending in `tail`.
std::vector<std::string> ClipTexts(int count, const std::string& tail) {
  static const char* const kWords[] = {"the", "report", "meeting", "https://example.org/a/b", "SELECT", "42",
                                       "Thursday", "invoice", "C:\\Users\\pat\\file.txt", "please", "signed",
                                       "copy", "attached", "git", "commit", "value", "error:", "line", "of", "and"};
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(count));
  unsigned seed = 12345;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::size_t words = 2 + (seed >> 16) % 50;  // up to ~300 characters
    std::string text = std::to_string(i);
    for (std::size_t w = 0; w < words; ++w) {
      seed = seed * 1103515245u + 12345u;
      text += ' ';
      text += kWords[(seed >> 16) % 20];
    }
    texts.push_back(std::move(text) + tail);
  }
  return texts;
}

double MedianMicroseconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// One table: each list size filled with texts ending in `tail`, then timed.
void PrintTable(HWND host, HIMAGELIST images, const std::string& tail) {
  std::printf("%s\n%-8s %14s %14s %14s %14s %14s\n", tail.empty() ? "texts" : "texts with an emoji", "items",
              "first fill us", "refill us", "switch us", "paint us", "scroll us");
  for (int count : {10, 1000, 100000}) {
    stw::CHTMLListCtrl list;
    list.Create(host, RECT{0, 0, 400, 600}, 32770, WS_VISIBLE | WS_BORDER | WS_VSCROLL);
    list.SetListStyle(stw::HLS_GRIDLINES | stw::HLS_IMAGES);
    list.SetImageList(images);
    stw::KeptListItems items(list);
    list.SetOwnerData(&items, 0);
    std::vector<std::string> texts = ClipTexts(count + 20, tail);
    std::size_t next = static_cast<std::size_t>(count);

    auto start = Clock::now();
    for (int i = 0; i < count; ++i) items.Append(texts[static_cast<std::size_t>(i)]);
    double first_fill = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    PumpMessages();
    list.SetSelectedItem(1);

    // The clip window's refill: the new text at the top, then all the others.
    std::vector<std::string> shown(texts.begin(), texts.begin() + count);
    double refill = MedianMicroseconds(5, [&] {
      shown.insert(shown.begin(), texts[next++]);
      items.Clear();
      for (const std::string& text : shown) items.Append(text);
      InvalidateRect(list.hwnd(), nullptr, TRUE);
    });
    PumpMessages();
    double switched = MedianMicroseconds(9, [&] {
      list.SetItemCount(0);
      list.SetItemCount(items.Count());
      UpdateWindow(list.hwnd());
    });
    PumpMessages();
    double paint = MedianMicroseconds(9, [&] {
      InvalidateRect(list.hwnd(), nullptr, FALSE);
      UpdateWindow(list.hwnd());
    });
    SendMessageA(list.hwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    double scroll = MedianMicroseconds(9, [&] {
      // Down and up again, each one step with its repaint; the figure is one step.
      SendMessageA(list.hwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
      SendMessageA(list.hwnd(), WM_VSCROLL, SB_LINEUP, 0);
    }) / 2;
    std::printf("%-8d %14.0f %14.0f %14.0f %14.0f %14.0f\n", count, first_fill, refill, switched, paint, scroll);
    std::fflush(stdout);
  }
}

class Host : public stw::Window {};

}  // namespace

int main() {
  WNDCLASSEXA window_class{};
  window_class.lpszClassName = "StwListBenchHost";
  stw::Window::RegisterWindowClass(window_class);
  Host host;
  host.Create(0, "StwListBenchHost", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 420, 620, nullptr, nullptr);
  HIMAGELIST images = ImageList_Create(20, 20, ILC_COLOR32 | ILC_MASK, 1, 1);
  HBITMAP image = CreateBitmap(20, 20, 1, 32, nullptr);
  ImageList_AddMasked(images, image, RGB(255, 0, 255));

  for (const char* tail : {"", " \U0001F600"}) PrintTable(host.hwnd(), images, tail);
  ImageList_Destroy(images);
  DeleteObject(image);
  return 0;
}
