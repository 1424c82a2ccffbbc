// A shared collection's costs: merging another computer's journal of
// 100,000 captures of about 1 KB, building the open collection from the
// merged state, inserting them one by one into a collection already shown,
// and one capture arriving from another computer into a list of 100,000.

#include <benchmark/benchmark.h>

#include <string>

#include "../store/bench_main.h"
#include "share/doc_reconciler.h"
#include "share/share_feed.h"
#include "share/share_index.h"
#include "share/share_recorder.h"
#include "store/stw_doc.h"

namespace stw::bench {
namespace {

constexpr std::size_t kItemBytes = 1024;
constexpr std::uint64_t kOther = 0xB0B;
constexpr std::uint64_t kHere = 0xA11CE;
const ShareIndex kIndex{kShareIndexVersion, kOther, 1000, "Clips"};

std::string ItemText(int i) {
  std::string text = "capture " + std::to_string(i) + ": ";
  while (text.size() < kItemBytes) text += "the quick brown fox jumps over the lazy dog ";
  text.resize(kItemBytes);
  return text;
}

// Another computer's journal: its two lists, then `captures` captures into
// the first, recorded as that computer records them.
std::string OtherJournal(int captures) {
  std::string journal = ShareJournalStart(kIndex, kOther, 1);
  StringSink sink(journal);
  SharedState state;
  ShareRecorder recorder(state, kOther, sink);
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.SetIdSource({kOther, 1000});
  recorder.RecordCollection(doc);
  doc.SetRecorder(&recorder);
  for (int i = 0; i < captures; ++i) doc.InsertAtTop(0, ItemText(i));
  doc.SetRecorder(nullptr);
  return journal;
}

SharedState Merged(const std::string& journal) {
  SharedState state;
  ShareFeed(state, kIndex.Key()).Feed("journal-0000000000000b0b.stwj", 0, journal);
  return state;
}

void MergeJournal(benchmark::State& state, int captures) {
  const std::string journal = OtherJournal(captures);
  for (auto _ : state) {
    SharedState merged = Merged(journal);
    if (merged.RecordCount() != static_cast<std::size_t>(captures) + 2) state.SkipWithError("records lost");
  }
  state.counters["journal_MB"] = static_cast<double>(journal.size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * captures);
}

CSTWDoc FreshDoc() {
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.SetIdSource({kHere, 1});
  return doc;
}

// Opening a shared folder: the collection is built from the merged state.
void BuildCollection(benchmark::State& state, int captures) {
  const SharedState merged = Merged(OtherJournal(captures));
  for (auto _ : state) {
    CSTWDoc doc = FreshDoc();
    DocReconciler::Apply(merged, doc);
    if (doc.ItemCount(0) != captures) state.SkipWithError("items lost");
  }
  state.SetItemsProcessed(state.iterations() * captures);
}

// A collection already showing the lists gets every capture as one insert.
void InsertIntoShownCollection(benchmark::State& state, int captures) {
  const std::string journal = OtherJournal(captures);
  const std::string lists_only = OtherJournal(0);
  const SharedState merged = Merged(journal);
  const SharedState empty = Merged(lists_only);
  for (auto _ : state) {
    state.PauseTiming();
    CSTWDoc doc = FreshDoc();
    DocReconciler::Apply(empty, doc);
    state.ResumeTiming();
    const ReconcileCounts counts = DocReconciler::Apply(merged, doc);
    if (counts.inserted != static_cast<std::size_t>(captures)) state.SkipWithError("not one insert each");
  }
  state.SetItemsProcessed(state.iterations() * captures);
}

// From the record arriving to the collection showing it.
void OneRemoteCapture(benchmark::State& state, int items) {
  std::string journal = OtherJournal(items);
  SharedState merged;
  ShareFeed feed(merged, kIndex.Key());
  const std::string name = "journal-0000000000000b0b.stwj";
  feed.Feed(name, 0, journal);
  CSTWDoc doc = FreshDoc();
  DocReconciler::Apply(merged, doc);
  const ItemId list = merged.Lists().front().id;
  const std::string text = ItemText(-1);
  std::uint64_t stamp = 1ull << 40;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t from = journal.size();
    RecordedChange capture{RecordedChange::Kind::kPlaced};
    capture.stamp = ++stamp;
    capture.list = list;
    capture.item = {kOther, stamp};
    capture.key = merged.TopKey(list, stamp, capture.item);
    capture.text = text;
    AppendSharedRecord(journal, capture);
    state.ResumeTiming();
    feed.Feed(name, from, std::string_view(journal).substr(from));
    const ReconcileCounts counts = DocReconciler::Apply(merged, doc);
    if (counts.inserted != 1) state.SkipWithError("not one insert");
  }
}

void RegisterAll(bool smoke) {
  const int captures = smoke ? 100 : 100000;
  const auto add = [](const std::string& name, auto function, auto... arguments) {
    return benchmark::RegisterBenchmark(name.c_str(), function, arguments...)->UseRealTime();
  };
  add("MergeJournal/captures_1KB", MergeJournal, captures)->Unit(benchmark::kMillisecond);
  add("BuildCollection/captures_1KB", BuildCollection, captures)->Unit(benchmark::kMillisecond);
  add("InsertIntoShownCollection/captures_1KB", InsertIntoShownCollection, captures)->Unit(benchmark::kMillisecond);
  add("OneRemoteCapture/items_" + std::to_string(captures), OneRemoteCapture, captures)->Unit(benchmark::kMicrosecond);
}

}  // namespace
}  // namespace stw::bench

int main(int argc, char** argv) { return stw::bench::RunBenchmarks(argc, argv, stw::bench::RegisterAll); }
