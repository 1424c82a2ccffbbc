#pragma once
// The thumbnails of a list's rows, at most `capacity` of them: the entry
// used least recently goes first. An entry is made when its row is shown,
// while its picture is still being made elsewhere, and filled when the
// picture comes. Entries follow their rows through the list's changes, so
// a thumbnail never shows beside another item; the maker names an entry by
// the token it was made with, and a picture for an entry gone meanwhile is
// thrown away.
//
// A few hundred entries: a scan of them costs less than an index kept in
// step with rows that all shift at each insertion.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace stw {

template <class Picture>
class ThumbnailCache {
 public:
  using Token = std::uint64_t;
  // Told of each entry that goes before its picture came: its making can stop.
  using Dropped = std::function<void(Token)>;

  struct Entry {
    int row = -1;
    Token token = 0;
    std::optional<Picture> picture;  // none while it is made
    std::uint64_t used = 0;
  };

  ThumbnailCache(std::size_t capacity, Dropped dropped)
      : capacity_(std::max<std::size_t>(capacity, 1)), dropped_(std::move(dropped)) {}

  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }
  // Drops every entry and holds at most `capacity` from now on.
  void Reset(std::size_t capacity) {
    Clear();
    capacity_ = std::max<std::size_t>(capacity, 1);
  }

  // The row's entry, now the most recently used; null when it has none.
  const Entry* Use(int row) {
    Entry* entry = Find(row);
    if (entry) entry->used = ++clock_;
    return entry;
  }

  // A new entry for `row` (which has none), its picture to come under
  // `token`; the least recently used entry makes room when the cache is full.
  void Add(int row, Token token) {
    if (entries_.size() >= capacity_) {
      const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                           [](const Entry& a, const Entry& b) { return a.used < b.used; });
      const Token oldest_token = oldest->token;
      DropIf([oldest_token](const Entry& e) { return e.token == oldest_token; });
    }
    entries_.push_back(Entry{row, token, std::nullopt, ++clock_});
  }

  // Puts the picture made under `token` into its entry; the entry's row, or
  // nothing when the entry has gone.
  std::optional<int> Fill(Token token, Picture picture) {
    const auto entry =
        std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
    if (entry == entries_.end() || entry->picture) return std::nullopt;
    entry->picture = std::move(picture);
    return entry->row;
  }

  // Drops the entries still waiting for their picture whose rows lie outside
  // [first, last]: those rows are no longer shown.
  void DropWaitingOutside(int first, int last) {
    DropIf([first, last](const Entry& e) { return !e.picture && (e.row < first || e.row > last); });
  }

  // The list's changes.
  void Inserted(int first, int count) {
    for (Entry& e : entries_) {
      if (e.row >= first) e.row += count;
    }
  }
  void Removed(int row) {
    DropIf([row](const Entry& e) { return e.row == row; });
    for (Entry& e : entries_) {
      if (e.row > row) --e.row;
    }
  }
  void Swapped(int a, int b) {
    for (Entry& e : entries_) {
      if (e.row == a) {
        e.row = b;
      } else if (e.row == b) {
        e.row = a;
      }
    }
  }
  // The row shows another picture now.
  void Changed(int row) {
    DropIf([row](const Entry& e) { return e.row == row; });
  }
  void Clear() {
    DropIf([](const Entry&) { return true; });
  }

 private:
  Entry* Find(int row) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [row](const Entry& e) { return e.row == row; });
    return entry == entries_.end() ? nullptr : &*entry;
  }

  template <class Predicate>
  void DropIf(Predicate predicate) {
    std::vector<Token> waiting;
    const auto kept = std::partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !predicate(e); });
    for (auto e = kept; e != entries_.end(); ++e) {
      if (!e->picture) waiting.push_back(e->token);
    }
    entries_.erase(kept, entries_.end());
    if (dropped_) {
      for (Token token : waiting) dropped_(token);
    }
  }

  std::size_t capacity_;
  Dropped dropped_;
  std::vector<Entry> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace stw
