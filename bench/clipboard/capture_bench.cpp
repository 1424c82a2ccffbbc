// The portable capture and paste for lists of 10 and 100,000 items: a capture
// should cost the same whatever the list holds.
//   cmake --preset bench && cmake --build --preset bench --target clipboard_bench
//   build/bench/bench/clipboard/clipboard_bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "clipboard/capture.h"
#include "clipboard/paste.h"

namespace stw {
namespace {

struct FixedClipboard : ClipboardReader {
  bool text = true;
  bool HasText() override { return text; }
  std::optional<std::string> ReadText() override { return std::string("a copied line of text, 40 bytes long...."); }
  bool HasFiles() override { return !text; }
  std::optional<std::vector<std::string>> ReadFiles() override {
    return std::vector<std::string>{"C:\\Users\\me\\a.txt", "C:\\Users\\me\\b.txt", "C:\\Users\\me\\c.txt"};
  }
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

struct Discard : ClipboardWriter, KeyInjector {
  std::size_t bytes = 0;
  bool PutTextOnClipboard(std::string_view text, bool) override {
    bytes += text.size();
    return true;
  }
  bool PutFilesOnClipboard(std::string_view list, bool) override {
    bytes += list.size();
    return true;
  }
  void SendPasteKeystroke(void*) override {}
  std::uint32_t SequenceNumber() override { return 0; }
};

CSTWDoc CollectionOf(int items) {
  CSTWDoc doc;
  doc.OnNewDocument();
  for (int i = 0; i < items; ++i) {
    doc.InsertAtTop(0, "item " + std::to_string(i));
    doc.InsertAtTop(1, "C:\\files\\item " + std::to_string(i));
  }
  return doc;
}

void Capture(benchmark::State& state, bool text) {
  CSTWDoc doc = CollectionOf(static_cast<int>(state.range(0)));
  doc.SelectList(text ? 0 : 1);
  Options options;
  bool ignore = false;
  FixedClipboard clipboard;
  clipboard.text = text;
  ClipboardChanges changes;
  NoScreen view;
  view.doc = &doc;
  for (auto _ : state) CaptureClipboardChange({options, ignore, changes, doc, clipboard, view});
  state.counters["items_after"] = doc.ItemCount(doc.Current());
}

void BM_CaptureText(benchmark::State& state) { Capture(state, true); }
void BM_CaptureThreeFiles(benchmark::State& state) { Capture(state, false); }

void BM_PasteAllTexts(benchmark::State& state) {
  CSTWDoc doc = CollectionOf(static_cast<int>(state.range(0)));
  bool ignore = false;
  ClipboardChanges changes;
  Discard exchange;
  for (auto _ : state) PasteAll({doc, ignore, changes, nullptr, exchange, exchange});
  benchmark::DoNotOptimize(exchange.bytes);
}

BENCHMARK(BM_CaptureText)->Arg(10)->Arg(100000);
BENCHMARK(BM_CaptureThreeFiles)->Arg(10)->Arg(100000);
BENCHMARK(BM_PasteAllTexts)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stw

BENCHMARK_MAIN();
