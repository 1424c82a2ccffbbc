#pragma once
// The found subset of a list: one more view of it, showing only the items
// that contain the find text, in the list's order. Row r of the view is
// item ItemAt(r) of the list; the subset follows every change of the
// collection and says what its rows did, so that the list control (which
// knows rows only) is told just that.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/collection_change.h"
#include "store/stw_doc.h"
#include "find/text_find.h"

namespace stw {

// What a change did to the rows.
struct RowChange {
  enum class Kind {
    kInserted,  // `count` rows now start at `row`
    kRemoved,   // row `row` is gone
    kSwapped,   // rows `row` and `other` exchanged their items
    kChanged,   // row `row` shows a new text
    kReset,     // the rows are new: `count` of them
  };
  Kind kind;
  int row = -1;
  int other = -1;
  int count = 0;
  bool operator==(const RowChange&) const = default;
};

// What a change of the shown list does to its rows when every item is shown
// (row i is item i); nothing for a change of no single list's items.
std::optional<RowChange> RowChangeOfWholeList(const CollectionChange& change);

class FoundItems {
 public:
  // Shows the items of list `list` that contain `query` (none of a list of
  // pictures). When the list is
  // the one shown and the new text only extends the last one, only the
  // items found before are searched again; when it is a text typed before
  // on the way to the last one (a deleted letter), what it found then is
  // shown again without a search, unless the list changed since.
  void Find(const CSTWDoc& doc, int list, std::string_view query);
  // Back to no find: the whole list is shown.
  void Clear();

  // True while a find text is set: the rows are the found items.
  bool active() const { return !finder_.empty(); }
  int list() const { return list_; }
  const TextFinder& finder() const { return finder_; }

  int Count() const { return static_cast<int>(rows_.size()); }
  // The item row `row` shows; -1 for a row that does not exist.
  int ItemAt(int row) const;
  // The row that shows item `item`, -1 when it is not found.
  int RowOf(int item) const;
  const std::vector<int>& Items() const { return rows_; }

  // Follows a change of the collection (already made in `doc`); returns what
  // it did to the rows, in order.
  std::vector<RowChange> Follow(const CSTWDoc& doc, const CollectionChange& change);

 private:
  // The bytes that follow a found item's first match, kept so that typing
  // one more character is mostly checked without reading the item itself
  // (100,000 items are 100,000 reads from all over memory).
  struct Lookahead {
    std::uint8_t size = 0;
    char bytes[7] = {};
    static Lookahead After(std::string_view text, std::size_t end);
  };

  // The row where item `item` is or would go.
  int LowerRow(int item) const;
  std::vector<RowChange> FollowRows(const CSTWDoc& doc, const CollectionChange& change);
  // Searches the found items again with a query that extends the last one,
  // whose length was `searched_units` characters.
  void Narrow(const ClipList& items, std::size_t searched_units);
  // The narrowing that led to the rows, so that a deleted letter goes back
  // a step: it starts from the rows `query` found, which are the rows now.
  void StartSteps(const std::string& query);
  void AddStep();
  // The step whose query is `query`, or -1.
  int StepOf(std::string_view query) const;
  void BackToStep(int step);

  TextFinder finder_;
  int list_ = -1;
  // The found items' indexes in the list, ascending.
  std::vector<int> rows_;
  // One per row while the rows are as the last search left them; empty
  // after a change of the found rows, until the next search.
  std::vector<Lookahead> lookaheads_;
  // The queries typed one after the other, each extending the one before,
  // the last one the finder's; empty after a change of the list.
  std::vector<std::string> steps_;
  // The rows the first step found, and for each the last step that found
  // it: one byte a row holds every step's rows.
  std::vector<int> step_rows_;
  std::vector<std::uint8_t> last_step_;
};

}  // namespace stw
