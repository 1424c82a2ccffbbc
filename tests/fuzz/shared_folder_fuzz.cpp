// Feeds arbitrary bytes, as two computers' journals in a shared folder, to
// the merge. Whatever the bytes: the merged state is the same whichever
// journal arrives first, whether one arrives cut and completed later, and
// however often; the open collection brought in line with it shows its
// lists and items, stays in line when brought in line again, and saves and
// reopens unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "share/doc_reconciler.h"
#include "share/share_feed.h"
#include "share/shared_state.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The state written out: two equal states give equal strings.
std::string Shown(const stw::SharedState& state) {
  std::string out;
  for (const stw::SharedList& list : state.Lists()) {
    out += std::to_string(list.id.machine) + "." + std::to_string(list.id.counter) + list.name + "|";
    for (const stw::SharedItem* item : state.Items(list.id)) {
      out += std::to_string(item->id.machine) + "." + std::to_string(item->id.counter) + item->text + "|";
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first bytes say where the second journal starts and where the first
  // is cut on its first arrival.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::size_t split = (data[0] | std::size_t{data[1]} << 8) % (bytes.size() + 1);
  const std::string_view first = bytes.substr(0, split);
  const std::string_view second = bytes.substr(split);
  const std::size_t cut = (data[2] | std::size_t{data[3]} << 8) % (first.size() + 1);
  const std::string key;  // journals written for "Untitled" name no collection

  stw::SharedState in_order;
  stw::ShareFeed feed(in_order, key);
  feed.Feed("journal-a.stwj", 0, first.substr(0, cut));
  const std::uint64_t position = feed.ReadPosition("journal-a.stwj");
  Require(position <= cut);
  feed.Feed("journal-a.stwj", position, first.substr(position));
  feed.Feed("journal-b.stwj", 0, second);

  stw::SharedState reversed;
  stw::ShareFeed other(reversed, key);
  other.Feed("journal-b.stwj", 0, second);
  other.Feed("journal-a.stwj", 0, first);
  other.Feed("journal-a (conflicted copy).stwj", 0, first);
  Require(Shown(in_order) == Shown(reversed));
  Require(in_order.RecordCount() == reversed.RecordCount());

  stw::CSTWDoc doc;
  doc.OnNewDocument();
  stw::DocReconciler::Apply(in_order, doc);
  const auto lists = in_order.Lists();
  if (!lists.empty()) {
    Require(static_cast<std::size_t>(doc.ListCount()) == lists.size());
    for (int list = 0; list < doc.ListCount(); ++list) {
      Require(doc.ListId(list) == lists[static_cast<std::size_t>(list)].id);
      Require(static_cast<std::size_t>(doc.ItemCount(list)) == in_order.ItemCount(doc.ListId(list)));
    }
  }
  Require(stw::DocReconciler::Apply(in_order, doc) == stw::ReconcileCounts{});
  const std::string saved = doc.Serialize();
  stw::CSTWDoc reopened;
  reopened.Deserialize(saved);
  Require(reopened.Serialize() == saved);
  return 0;
}
