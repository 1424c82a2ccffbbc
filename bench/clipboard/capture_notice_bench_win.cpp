// Under Wine: the time from a clipboard change to the item being in the list,
// for lists of 10 and 100,000 items. Prints figures; asserts nothing.
//   capture_notice_bench.exe [rounds]
// "capture" is the portable routine alone on a text already read; "notice"
// is the whole road: another window writes CF_TEXT, the notice reaches the
// watcher thread of the program's clipboard exchange, which reads the
// clipboard and hands the snapshot to its window, which files the item.
// "marks" is what each notice adds before anything is read: the copy's
// privacy marks and its program gathered with the clipboard held open
// ("items" there counts the registered formats beside the text: none, or the
// four marks; the program is looked up only while some program is ignored).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/capture.h"
#include "clipboard/copy_privacy.h"
#include "clipboard/copy_privacy_win.h"
#include "framework/handles_win.h"
#include "exchange_host_win.h"

namespace stw {
namespace {

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct ReadyText : ClipboardReader {
  bool HasText() override { return true; }
  std::optional<std::string> ReadText() override { return std::string("a copied line of text, 40 bytes long...."); }
  bool HasFiles() override { return false; }
  std::optional<std::vector<std::string>> ReadFiles() override { return std::nullopt; }
  // Every notice is a new change.
  std::uint32_t SequenceNumber() override { return ++sequence; }
  std::uint32_t SequenceNumberOfLastRead() override { return sequence; }
  std::uint32_t sequence = 0;
};

struct NoScreen : CaptureView {
  CSTWDoc* doc = nullptr;
  void ShowList(int list) override { doc->SelectList(list); }
  void ShowMainWindow() override {}
};

void Fill(CSTWDoc& doc, int items) {
  doc.OnNewDocument();
  for (int i = 0; i < items; ++i) doc.InsertAtTop(0, "item " + std::to_string(i));
}

void PrintFigures(const char* what, int items, std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  std::printf("%-13s items=%-7d rounds=%-4zu median=%9.1f us  mean=%9.1f us  max=%9.1f us\n", what, items,
              micros.size(), micros[micros.size() / 2], sum / static_cast<double>(micros.size()), micros.back());
}

void BenchCapture(int items, int rounds) {
  CSTWDoc doc;
  Fill(doc, items);
  Options options;
  bool ignore = false;
  ClipboardChanges changes;
  ReadyText clipboard;
  NoScreen view;
  view.doc = &doc;
  std::vector<double> micros;
  for (int i = 0; i < rounds; ++i) {
    const double start = Now();
    CaptureClipboardChange({options, ignore, changes, doc, clipboard, view});
    micros.push_back(Now() - start);
  }
  PrintFigures("capture", items, micros);
}

void BenchNotice(int items, int rounds) {
  test::ExchangeHost view;
  Fill(view.doc, items);
  view.options.m_bAutoActivate = 0;
  Window copier;
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwBenchCopier";
  if (!view.Open() || !Window::RegisterWindowClass(wc) ||
      !copier.Create(0, "StwBenchCopier", "copier", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
    std::printf("notice   items=%d: could not create the windows\n", items);
    return;
  }
  test::PumpFor(100);
  const char text[] = "a copied line of text, 40 bytes long....";
  std::vector<double> micros;
  for (int i = 0; i < rounds; ++i) {
    const int before = view.doc.ItemCount(0);
    const double start = Now();
    {
      ClipboardOpening opening(copier.hwnd(), 50);
      EmptyClipboard();
      UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, sizeof text));
      std::memcpy(GlobalLockGuard(block.get()).get(), text, sizeof text);
      if (SetClipboardData(CF_TEXT, block.get())) block.release();
    }
    if (!test::PumpUntil([&] { return view.doc.ItemCount(0) > before; })) {
      std::printf("notice   items=%d: no capture within 3 s\n", items);
      return;
    }
    micros.push_back(Now() - start);
  }
  PrintFigures("notice", items, micros);
}

void BenchMarks(bool marked, bool with_program, int rounds) {
  Window copier;
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwBenchMarker";
  if (!Window::RegisterWindowClass(wc) ||
      !copier.Create(0, "StwBenchMarker", "copier", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
    std::printf("marks: could not create the window\n");
    return;
  }
  const auto put = [](UINT format, const void* data, std::size_t size) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
    std::memcpy(GlobalLockGuard(block.get()).get(), data, size);
    if (SetClipboardData(format, block.get())) block.release();
  };
  {
    ClipboardOpening opening(copier.hwnd(), 50);
    EmptyClipboard();
    put(CF_TEXT, "text", 5);
    const DWORD one = 1;
    for (const char* name : {kViewerIgnoreFormat, kExcludeFromMonitorsFormat, kHistoryFormat, kCloudFormat}) {
      if (marked) put(RegisterClipboardFormatA(name), &one, sizeof one);
    }
  }
  std::vector<double> micros;
  ClipboardOpening opening(copier.hwnd(), 50);
  for (int i = 0; i < rounds; ++i) {
    const double start = Now();
    const CopyMarks marks = ReadCopyMarks(true, with_program);
    micros.push_back(Now() - start);
    if (marks.history != (marked ? std::optional<std::uint32_t>(1) : std::nullopt)) {
      std::printf("marks: read wrong\n");
      return;
    }
  }
  PrintFigures(with_program ? "marks+program" : "marks", marked ? 4 : 0, micros);
}

}  // namespace
}  // namespace stw

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  for (bool with_program : {false, true}) {
    stw::BenchMarks(false, with_program, rounds);
    stw::BenchMarks(true, with_program, rounds);
  }
  for (int items : {10, 100000}) {
    stw::BenchCapture(items, rounds);
    stw::BenchNotice(items, rounds);
  }
  return 0;
}
