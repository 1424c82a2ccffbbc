// The portable capture and paste for lists of 10 and 100,000 items: a capture
// should cost the same whatever the list holds.
//   cmake --preset bench && cmake --build --preset bench --target clipboard_bench
//   build/bench/bench/clipboard/clipboard_bench

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "clipboard/capture.h"
#include "clipboard/paste.h"

namespace stw {
namespace {

// Times the portable capture and paste routines against in-memory fakes, so no system clipboard or
// window takes part. Each benchmark fills one CSTWDoc before the timed loop and then repeats a
// single call on it, so changes to the document carry over between iterations. The clipboard fake
// offers either text or files according to its flag, and its sequence number rises with every
// query, which keeps a repeated capture from looking like the change already handled.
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
  // Must be set before a capture runs, because ShowList dereferences it unchecked.
  CSTWDoc* doc = nullptr;
  void ShowList(int list) override { doc->SelectList(list); }
  void ShowMainWindow() override {}
};

// Takes the bytes and has no target: the paste ends after the write.
struct Discard : ClipboardWriter, TargetWindow, KeyInjector {
  std::size_t bytes = 0;
  std::optional<std::uint32_t> PutTextOnClipboard(std::string_view text, const ItemFormats& formats, bool) override {
    bytes += text.size() + formats.html.size() + formats.rtf.size();
    // An optional holding 0, which is not the same as an empty one.
    return 0;
  }
  std::optional<std::uint32_t> PutFilesOnClipboard(std::string_view list, bool) override {
    bytes += list.size();
    return 0;
  }
  bool Exists() override { return false; }
  void BringToFront() override {}
  bool IsInFront() override { return false; }
  void Pause(unsigned) override {}
  void TypePaste() override {}
};

CSTWDoc CollectionOf(int items) {
  CSTWDoc doc;
  doc.OnNewDocument();
  for (int i = 0; i < items; ++i) {
    // Both lists get `items` entries, so an argument of 10 makes 20 inserts, and either list can
    // be the one under test.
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
  // The braces build the argument afresh each time, while the document, clipboard and change state
  // behind it persist.
  for (auto _ : state) CaptureClipboardChange({options, ignore, changes, doc, clipboard, view});
  state.counters["items_after"] = doc.ItemCount(doc.Current());
}

void BM_CaptureText(benchmark::State& state) { Capture(state, true); }
void BM_CaptureThreeFiles(benchmark::State& state) { Capture(state, false); }

void BM_PasteAllTexts(benchmark::State& state) {
  CSTWDoc doc = CollectionOf(static_cast<int>(state.range(0)));
  ClipboardChanges changes;
  Discard exchange;
  // One Discard object fills three roles, as it implements the writer, the target window and the
  // key injector.
  for (auto _ : state) PasteAll({doc, changes, exchange, exchange, exchange});
  benchmark::DoNotOptimize(exchange.bytes);
}

BENCHMARK(BM_CaptureText)->Arg(10)->Arg(100000);
BENCHMARK(BM_CaptureThreeFiles)->Arg(10)->Arg(100000);
BENCHMARK(BM_PasteAllTexts)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stw

BENCHMARK_MAIN();
