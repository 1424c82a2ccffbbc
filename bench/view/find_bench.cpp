// Finding a typed text in a list of 100,000 items of about 1 KB: the first
// letter (every item searched), each further letter (only the previous
// matches searched again), a deleted letter (the shorter text's matches
// shown again; every item searched when the way back is gone), and the heap
// the collection and the found subset hold together against the bytes of
// the texts.
//   cmake --preset bench && cmake --build --preset bench --target find_bench
//   build/bench/bench/view/find_bench

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "../store/heap_meter.h"
#include "store/stw_doc.h"
#include "view/found_items.h"

namespace stw::bench {
namespace {

constexpr std::size_t kItemBytes = 1000;

// Words of several scripts, some capitalised, so that folding has work.
const char* const kWords[] = {
    "the", "Quick", "brown", "fox", "jumps", "over", "lazy", "dog", "Clipboard", "paste", "copy", "window",
    "list", "item", "Text", "file", "path", "C:\\Users\\me\\Documents", "report", "Meeting", "notes", "TODO",
    "https://example.org/page?id=42", "invoice", "total", "\u03BA\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1",
    "\u0394\u03B5\u03C2", "\u041F\u0440\u0438\u0432\u0435\u0442", "\u043C\u0438\u0440", "Stra\u00DFe",
    "caf\u00E9", "\u6771\u4EAC", "number", "value", "error", "Warning", "build", "test", "release", "version"};

struct Collection {
  CSTWDoc doc;
  std::size_t text_bytes = 0;
  std::size_t heap = 0;  // what it holds
};

Collection& Shared(int items) {
  static Collection* collection = nullptr;
  if (!collection) {
    const std::size_t before = HeapInUse();
    collection = new Collection;
    collection->doc.OnNewDocument();
    unsigned seed = 2024;
    for (int i = 0; i < items; ++i) {
      std::string item = "entry " + std::to_string(i) + ":";
      while (item.size() < kItemBytes) {
        seed = seed * 1103515245 + 12345;
        item += ' ';
        item += kWords[(seed >> 16) % std::size(kWords)];
      }
      item.shrink_to_fit();  // as read from a file: no spare room
      collection->text_bytes += item.size();
      collection->doc.Append(0, std::move(item));
    }
    collection->heap = HeapInUse() - before;
  }
  return *collection;
}

int g_items = 100000;

void Report(benchmark::State& state, const Collection& collection, const FoundItems& found, std::size_t heap_before) {
  state.counters["found"] = found.Count();
  state.counters["texts_MB"] = static_cast<double>(collection.text_bytes) / 1e6;
  // Everything held while finding: the collection and the found subset.
  state.counters["heap_per_text_byte"] =
      static_cast<double>(collection.heap + HeapInUse() - heap_before) / static_cast<double>(collection.text_bytes);
}

// Every item searched: the first letter typed (or a text after a deleted letter).
void FindAll(benchmark::State& state, std::string query) {
  Collection& collection = Shared(g_items);
  FoundItems found;
  const std::size_t heap_before = HeapInUse();
  for (auto _ : state) {
    found.Clear();
    found.Find(collection.doc, 0, query);
    benchmark::DoNotOptimize(found.Count());
  }
  found.Find(collection.doc, 0, query);
  Report(state, collection, found, heap_before);
}

// One more letter typed after `query` less its last character.
void FindNarrower(benchmark::State& state, std::string query) {
  Collection& collection = Shared(g_items);
  FoundItems found;
  const std::string shorter = query.substr(0, query.size() - 1);
  const std::size_t heap_before = HeapInUse();
  for (auto _ : state) {
    state.PauseTiming();
    found.Clear();
    found.Find(collection.doc, 0, shorter);
    state.ResumeTiming();
    found.Find(collection.doc, 0, query);
    benchmark::DoNotOptimize(found.Count());
  }
  Report(state, collection, found, heap_before);
}

// The last letter of `typed` deleted after typing it letter by letter.
void DeleteLastLetter(benchmark::State& state, std::string typed) {
  Collection& collection = Shared(g_items);
  FoundItems found;
  const std::size_t heap_before = HeapInUse();
  for (auto _ : state) {
    state.PauseTiming();
    found.Clear();
    for (std::size_t length = 1; length <= typed.size(); ++length) found.Find(collection.doc, 0, typed.substr(0, length));
    state.ResumeTiming();
    found.Find(collection.doc, 0, typed.substr(0, typed.size() - 1));
    benchmark::DoNotOptimize(found.Count());
  }
  Report(state, collection, found, heap_before);
}

void RegisterAll() {
  const auto add = [](const std::string& name, auto function, const std::string& query) {
    benchmark::RegisterBenchmark(name.c_str(), function, query)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  // First letters: common, in another script, and one no item holds (the
  // whole list read to its end).
  for (const char* letter : {"e", "Q", "\u0434", "\u00C9", "\u4EAC", "\u03BE"}) {
    add(std::string("FirstLetter/") + letter, FindAll, letter);
  }
  // Typing "entry 4242" letter by letter, and "straße" in capitals.
  for (const std::string typed : {"entry 4242", "STRASSE", "STRA\u1E9EE"}) {
    for (std::size_t length = 2; length <= typed.size(); ++length) {
      if ((typed[length - 1] & 0xC0) == 0x80 || (length < typed.size() && (typed[length] & 0xC0) == 0x80)) continue;
      add("NextLetter/" + typed.substr(0, length), FindNarrower, typed.substr(0, length));
    }
  }
  // A letter deleted after typing, and the same text searched afresh (as
  // after a change of the list, which ends the way back).
  benchmark::RegisterBenchmark("DeletedLetter/entry 4242", DeleteLastLetter, std::string("entry 4242"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  add("SearchedAfresh/entry 424", FindAll, "entry 424");
}

}  // namespace
}  // namespace stw::bench

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) stw::bench::g_items = 200;
  }
  stw::bench::RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
