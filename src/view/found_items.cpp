/*
 * Turns a query into an ascending list of item indexes and keeps it current while the query or the
 * list changes. Find takes one of three paths: back to an earlier query, narrowing the rows at
 * hand, or a full scan. Narrowing draws on the lookahead bytes, while the step record serves the
 * way back. Follow edits the same rows in place after the list has changed, and drops the
 * lookaheads or steps that no longer fit.
 */
#include "view/found_items.h"

#include <algorithm>
#include <cstring>

namespace stw {
namespace {

// A picture's bytes are no text: a find never looks into them.
bool HoldsText(const CSTWDoc& doc, int list) { return doc.Kind(list) != kPictureList; }

}  // namespace

// `end` must not lie past the text, or the unsigned subtraction wraps. Near the end fewer than 7
// bytes remain: with 10 bytes of text and `end` at 8, two are kept.
FoundItems::Lookahead FoundItems::Lookahead::After(std::string_view text, std::size_t end) {
  Lookahead ahead;
  ahead.size = static_cast<std::uint8_t>(std::min(text.size() - end, sizeof ahead.bytes));
  std::memcpy(ahead.bytes, text.data() + end, ahead.size);
  return ahead;
}

void FoundItems::Find(const CSTWDoc& doc, int list, std::string_view query) {
  if (active() && list == list_) {
    if (const int step = StepOf(query); step >= 0) {
      BackToStep(step);
      return;
    }
  }
  TextFinder finder(query);
  const bool narrowing = active() && list == list_ && finder.Narrows(finder_);
  const std::size_t searched_units = finder_.size();
  // After a list change there are no steps, so the way back restarts here. This has to come before
  // `finder_` is replaced and Narrow trims the rows, because step 0 must pair the old query with
  // all of its rows.
  if (narrowing && steps_.empty()) StartSteps(finder_.query());
  finder_ = std::move(finder);
  list_ = list;
  if (finder_.empty()) {
    Clear();
    return;
  }
  const ClipList& items = doc.List(list);
  if (narrowing) {
    Narrow(items, searched_units);
    AddStep();
    return;
  }
  rows_.clear();
  lookaheads_.clear();
  // A picture list has no items searched, yet the find stays active with zero rows.
  const std::size_t searched = HoldsText(doc, list) ? items.size() : 0;
  for (std::size_t i = 0; i < searched; ++i) {
    if (const std::optional<TextRange> match = finder_.Find(items[i])) {
      rows_.push_back(static_cast<int>(i));
      lookaheads_.push_back(Lookahead::After(items[i], match->end));
    }
  }
  StartSteps(finder_.query());
}

// The query becomes step 0, so every current row starts with 0 as the last step that found it.
void FoundItems::StartSteps(const std::string& query) {
  steps_.assign(1, query);
  step_rows_ = rows_;
  last_step_.assign(rows_.size(), 0);
}

void FoundItems::AddStep() {
  const auto step = static_cast<std::uint8_t>(steps_.size());
  // At 256 steps the numbers 0 to 255 are used up, and the next one would wrap to 0 in
  // `last_step_`.
  if (steps_.size() > UINT8_MAX) {
    // A longer way back than a byte counts starts again from here.
    StartSteps(finder_.query());
    return;
  }
  steps_.push_back(finder_.query());
  // The rows are those of the step before that the new query still finds.
  std::size_t row = 0;
  // Both lists ascend and the current rows are a subset of the step rows, so one pass pairs them.
  // With step rows {2, 5, 9} and rows {2, 9}, step 1 turns {0, 0, 0} into {1, 0, 1}.
  for (std::size_t i = 0; i < step_rows_.size() && row < rows_.size(); ++i) {
    if (step_rows_[i] != rows_[row]) continue;
    last_step_[i] = step;
    ++row;
  }
}

int FoundItems::StepOf(std::string_view query) const {
  // The last step is the query shown now: typing it again searches as before.
  for (std::size_t step = 0; step + 1 < steps_.size(); ++step) {
    if (steps_[step] == query) return static_cast<int>(step);
  }
  return -1;
}

void FoundItems::BackToStep(int step) {
  const auto back = static_cast<std::uint8_t>(step);
  finder_ = TextFinder(steps_[static_cast<std::size_t>(step)]);
  steps_.resize(static_cast<std::size_t>(step) + 1);
  rows_.clear();
  // These bytes follow matches of the longer query, so they do not fit the shorter one; the next
  // narrowing reads the items again.
  lookaheads_.clear();
  for (std::size_t i = 0; i < step_rows_.size(); ++i) {
    if (last_step_[i] < back) continue;
    // Lowering the number forgets the dropped steps. Left at 3 after going back to step 1, the
    // item would seem found by a new step 2 that misses it.
    last_step_[i] = back;
    rows_.push_back(step_rows_[i]);
  }
}

void FoundItems::Narrow(const ClipList& items, std::size_t searched_units) {
  const bool ahead_known = lookaheads_.size() == rows_.size();
  std::size_t kept = 0;
  lookaheads_.resize(rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    Lookahead& ahead = lookaheads_[row];
    // The new characters right after the old first match make a match
    // there: the item is still found, and its text need not be read.
    std::optional<std::size_t> grown;
    if (ahead_known) grown = finder_.MatchForward(std::string_view(ahead.bytes, ahead.size), 0, searched_units);
    if (grown) {
      ahead.size = static_cast<std::uint8_t>(ahead.size - *grown);
      std::memmove(ahead.bytes, ahead.bytes + *grown, ahead.size);
    } else {
      // A mismatch in the kept bytes does not prove a miss: they may have run out, or a later
      // occurrence may match. In "abxabc", growing "ab" to "abc" fails on the kept "xabc", but the
      // full search finds the match at 3.
      const std::string& text = items[static_cast<std::size_t>(rows_[row])];
      const std::optional<TextRange> match = finder_.Find(text);
      if (!match) continue;
      ahead = Lookahead::After(text, match->end);
    }
    // `kept` never passes `row`, so the surviving rows move forward in place and stay ascending.
    rows_[kept] = rows_[row];
    lookaheads_[kept] = ahead;
    ++kept;
  }
  rows_.resize(kept);
  lookaheads_.resize(kept);
}

void FoundItems::Clear() {
  finder_ = TextFinder();
  list_ = -1;
  for (std::vector<int>* rows : {&rows_, &step_rows_}) {
    rows->clear();
    // Clearing alone would keep the capacity, so the memory of a large result is asked back too.
    rows->shrink_to_fit();
  }
  lookaheads_.clear();
  lookaheads_.shrink_to_fit();
  steps_.clear();
  last_step_.clear();
  last_step_.shrink_to_fit();
}

int FoundItems::ItemAt(int row) const { return row >= 0 && row < Count() ? rows_[static_cast<std::size_t>(row)] : -1; }

// Relies on the rows ascending: in {2, 5, 9}, item 5 gives row 1, item 6 gives row 2, and item 10
// gives 3, the row count.
int FoundItems::LowerRow(int item) const {
  return static_cast<int>(std::lower_bound(rows_.begin(), rows_.end(), item) - rows_.begin());
}

int FoundItems::RowOf(int item) const {
  const int row = LowerRow(item);
  return row < Count() && rows_[static_cast<std::size_t>(row)] == item ? row : -1;
}

std::optional<RowChange> RowChangeOfWholeList(const CollectionChange& change) {
  using Kind = CollectionChange::Kind;
  switch (change.kind) {
    case Kind::kInserted:
      return RowChange{RowChange::Kind::kInserted, change.item, -1, change.count};
    case Kind::kRemoved:
      return RowChange{RowChange::Kind::kRemoved, change.item, -1, 0};
    case Kind::kSwapped:
      return RowChange{RowChange::Kind::kSwapped, change.item, change.other, 0};
    case Kind::kReplaced:
      return RowChange{RowChange::Kind::kChanged, change.item, -1, 0};
    case Kind::kCleared:
      return RowChange{RowChange::Kind::kReset, -1, -1, 0};
    default:
      return std::nullopt;
  }
}

std::vector<RowChange> FoundItems::Follow(const CSTWDoc& doc, const CollectionChange& change) {
  // The steps' rows are items as they were: a change of the list ends the
  // way back (the next narrowing starts a new one).
  if (change.list == list_ || change.list < 0) {
    steps_.clear();
    step_rows_.clear();
    last_step_.clear();
  }
  std::vector<RowChange> changes = FollowRows(doc, change);
  // A change of the found rows or their texts leaves the kept bytes behind.
  if (!changes.empty()) lookaheads_.clear();
  return changes;
}

std::vector<RowChange> FoundItems::FollowRows(const CSTWDoc& doc, const CollectionChange& change) {
  using Kind = CollectionChange::Kind;
  if (!active()) return {};
  if (change.kind == Kind::kReset) {
    // This ends the find itself; the empty result reports no row change, and active() turns false.
    Clear();
    return {};
  }
  if (change.kind == Kind::kAllCleared || (change.kind == Kind::kCleared && change.list == list_)) {
    // Only the rows go. The query stays set, so items inserted later are still matched.
    rows_.clear();
    return {{RowChange::Kind::kReset, -1, -1, 0}};
  }
  if (change.list != list_) return {};
  const ClipList& items = doc.List(list_);
  const bool holds_text = HoldsText(doc, list_);
  auto matches = [&](int item) { return holds_text && finder_.Matches(items[static_cast<std::size_t>(item)]); };
  switch (change.kind) {
    case Kind::kInserted: {
      const int first_row = LowerRow(change.item);
      // Shifting the later rows first leaves a gap for the new indexes. With rows {2, 5} and two
      // items inserted at 3, 5 becomes 7, and a match at item 4 gives {2, 4, 7}, reported as one
      // row inserted at row 1.
      for (auto row = rows_.begin() + first_row; row != rows_.end(); ++row) *row += change.count;
      std::vector<int> found;
      for (int item = change.item; item < change.item + change.count; ++item) {
        if (matches(item)) found.push_back(item);
      }
      if (found.empty()) return {};
      rows_.insert(rows_.begin() + first_row, found.begin(), found.end());
      return {{RowChange::Kind::kInserted, first_row, -1, static_cast<int>(found.size())}};
    }
    case Kind::kRemoved: {
      // The row is looked up before the shift, which can make two rows equal for a moment:
      // removing item 3 from {3, 4} gives {3, 3} until the erase.
      const int row = RowOf(change.item);
      for (auto later = rows_.begin() + LowerRow(change.item); later != rows_.end(); ++later) {
        if (*later > change.item) --*later;
      }
      if (row == -1) return {};
      rows_.erase(rows_.begin() + row);
      return {{RowChange::Kind::kRemoved, row, -1, 0}};
    }
    case Kind::kSwapped: {
      const int row_a = RowOf(change.item);
      const int row_b = RowOf(change.other);
      // Both indexes are still found, so `rows_` needs no edit; only the texts behind the two rows
      // changed places.
      if (row_a != -1 && row_b != -1) return {{RowChange::Kind::kSwapped, row_a, row_b, 0}};
      if (row_a == -1 && row_b == -1) return {};
      // One found item changed places with one not found: its row moves.
      const int from_row = row_a != -1 ? row_a : row_b;
      const int to_item = row_a != -1 ? change.other : change.item;
      rows_.erase(rows_.begin() + from_row);
      // The target row is counted after the erase, because the two changes are reported in that
      // order. With rows {1, 4, 6}, swapping items 1 and 5 removes row 0, then inserts item 5 at
      // row 1 of {4, 6}.
      const int to_row = LowerRow(to_item);
      rows_.insert(rows_.begin() + to_row, to_item);
      return {{RowChange::Kind::kRemoved, from_row, -1, 0}, {RowChange::Kind::kInserted, to_row, -1, 1}};
    }
    case Kind::kReplaced: {
      // The old row and the new text's match together decide whether the row changes, goes,
      // appears, or nothing is reported.
      const int row = RowOf(change.item);
      const bool found = matches(change.item);
      if (row != -1 && found) return {{RowChange::Kind::kChanged, row, -1, 0}};
      if (row != -1) {
        rows_.erase(rows_.begin() + row);
        return {{RowChange::Kind::kRemoved, row, -1, 0}};
      }
      if (!found) return {};
      const int to_row = LowerRow(change.item);
      rows_.insert(rows_.begin() + to_row, change.item);
      return {{RowChange::Kind::kInserted, to_row, -1, 1}};
    }
    default:
      return {};
  }
}

}  // namespace stw
