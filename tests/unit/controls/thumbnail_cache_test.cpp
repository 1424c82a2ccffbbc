#include "controls/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

using Cache = ThumbnailCache<std::string>;

// A cache whose dropped waiting entries are written down.
struct Fixture {
  std::vector<Cache::Token> dropped;
  Cache cache{3, [this](Cache::Token token) { dropped.push_back(token); }};

  // Row `row` shown with its picture made under `token`.
  void Shown(int row, Cache::Token token, std::string picture) {
    cache.Add(row, token);
    ASSERT_EQ(cache.Fill(token, std::move(picture)), row);
  }
  // What row `row` shows: its picture, "waiting", or "" for no entry.
  std::string At(int row) {
    const Cache::Entry* entry = cache.Use(row);
    if (!entry) return "";
    return entry->picture ? *entry->picture : "waiting";
  }
};

TEST(ThumbnailCacheTest, AnEntryWaitsForItsPictureThenShowsIt) {
  Fixture f;
  EXPECT_EQ(f.At(4), "");
  f.cache.Add(4, 11);
  EXPECT_EQ(f.At(4), "waiting");
  EXPECT_EQ(f.cache.Fill(11, "four"), 4);
  EXPECT_EQ(f.At(4), "four");
  // A token filled once, or never given, fills nothing.
  EXPECT_EQ(f.cache.Fill(11, "again"), std::nullopt);
  EXPECT_EQ(f.cache.Fill(99, "stray"), std::nullopt);
  EXPECT_EQ(f.At(4), "four");
}

TEST(ThumbnailCacheTest, TheLeastRecentlyUsedMakesRoomAndTheCountStaysBounded) {
  Fixture f;
  f.Shown(0, 1, "zero");
  f.Shown(1, 2, "one");
  f.Shown(2, 3, "two");
  f.At(0);  // used again: row 1 is now the oldest
  f.Shown(3, 4, "three");
  EXPECT_EQ(f.cache.size(), 3u);
  EXPECT_EQ(f.At(1), "");
  EXPECT_EQ(f.At(0), "zero");
  EXPECT_EQ(f.At(2), "two");
  EXPECT_EQ(f.At(3), "three");
  // Those had their pictures: nothing was waiting to be stopped.
  EXPECT_TRUE(f.dropped.empty());

  for (int row = 10; row < 100; ++row) f.cache.Add(row, static_cast<Cache::Token>(row));
  EXPECT_EQ(f.cache.size(), 3u);
  // Each entry pushed out while waiting was told, all but the last three.
  EXPECT_EQ(f.dropped.size(), 87u);
  EXPECT_EQ(f.dropped.front(), 10u);
}

TEST(ThumbnailCacheTest, EntriesFollowTheirRowsThroughTheListsChanges) {
  struct Case {
    const char* change;
    void (*apply)(Cache&);
    std::vector<std::string> rows;  // what rows 0 to 5 show afterwards
  };
  // Before each change rows 1, 2 and 3 show "b", "c" and "d".
  const Case kCases[] = {
      {"two inserted at the top", [](Cache& c) { c.Inserted(0, 2); }, {"", "", "", "b", "c", "d"}},
      {"one inserted between", [](Cache& c) { c.Inserted(2, 1); }, {"", "b", "", "c", "d", ""}},
      {"appended below", [](Cache& c) { c.Inserted(4, 5); }, {"", "b", "c", "d", "", ""}},
      {"the middle removed", [](Cache& c) { c.Removed(2); }, {"", "b", "d", "", "", ""}},
      {"one above removed", [](Cache& c) { c.Removed(0); }, {"b", "c", "d", "", "", ""}},
      {"two swapped", [](Cache& c) { c.Swapped(1, 3); }, {"", "d", "c", "b", "", ""}},
      {"one swapped with a row without", [](Cache& c) { c.Swapped(5, 2); }, {"", "b", "", "d", "", "c"}},
      {"one changed", [](Cache& c) { c.Changed(3); }, {"", "b", "c", "", "", ""}},
      {"all gone", [](Cache& c) { c.Clear(); }, {"", "", "", "", "", ""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.change);
    Fixture f;
    f.Shown(1, 1, "b");
    f.Shown(2, 2, "c");
    f.Shown(3, 3, "d");
    c.apply(f.cache);
    std::vector<std::string> rows;
    for (int row = 0; row < 6; ++row) rows.push_back(f.At(row));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(ThumbnailCacheTest, APictureComesForTheRowItsEntryMovedTo) {
  Fixture f;
  f.cache.Add(5, 7);
  f.cache.Inserted(0, 3);
  f.cache.Swapped(8, 2);
  EXPECT_EQ(f.cache.Fill(7, "moved"), 2);
  EXPECT_EQ(f.At(2), "moved");
  EXPECT_EQ(f.At(5), "");
}

TEST(ThumbnailCacheTest, AnEntryGoneBeforeItsPictureCameStopsItsMakingAndTakesNoPicture) {
  struct Case {
    const char* how;
    void (*apply)(Cache&);
  };
  const Case kCases[] = {
      {"its row removed", [](Cache& c) { c.Removed(2); }},
      {"its row changed", [](Cache& c) { c.Changed(2); }},
      {"the list refilled", [](Cache& c) { c.Clear(); }},
      {"a new capacity", [](Cache& c) { c.Reset(10); }},
      {"scrolled out of sight", [](Cache& c) { c.DropWaitingOutside(3, 9); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.how);
    Fixture f;
    f.cache.Add(2, 42);
    c.apply(f.cache);
    EXPECT_EQ(f.dropped, std::vector<Cache::Token>{42});
    EXPECT_EQ(f.cache.Fill(42, "late"), std::nullopt);
    EXPECT_EQ(f.At(2), "");
  }
}

TEST(ThumbnailCacheTest, OnlyWaitingEntriesOutOfSightAreDropped) {
  Fixture f;
  f.Shown(0, 1, "made");  // out of sight but made: kept for scrolling back
  f.cache.Add(4, 2);      // in sight
  f.cache.Add(9, 3);      // out of sight
  f.cache.DropWaitingOutside(3, 6);
  EXPECT_EQ(f.dropped, std::vector<Cache::Token>{3});
  EXPECT_EQ(f.At(0), "made");
  EXPECT_EQ(f.At(4), "waiting");
  EXPECT_EQ(f.At(9), "");
}

TEST(ThumbnailCacheTest, ANewCapacityHoldsFromThenOn) {
  Fixture f;
  f.cache.Reset(5);
  EXPECT_EQ(f.cache.capacity(), 5u);
  for (int row = 0; row < 8; ++row) f.Shown(row, static_cast<Cache::Token>(row + 1), std::to_string(row));
  EXPECT_EQ(f.cache.size(), 5u);
  EXPECT_EQ(f.At(2), "");
  EXPECT_EQ(f.At(3), "3");
  f.cache.Reset(0);
  EXPECT_EQ(f.cache.capacity(), 1u);
  EXPECT_EQ(f.cache.size(), 0u);
}

}  // namespace
}  // namespace stw
