/*
 * Checks that a document tells its observer about a change with one CollectionChange, and that
 * FollowItem can use such reports to keep a held position on the same item. The first tests attach
 * a Recorder to a filled document, act on it and compare what was recorded. The FollowItem tests
 * feed in hand-made changes, then the reports of a live document, so the two halves are also
 * checked together. Observers are attached after the filling, which would otherwise be reported as
 * well.
 */
#include "store/collection_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/invalid_argument.h"
#include "store/stw_doc.h"
#include "store_test_support.h"

namespace stw {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// CollectionChange and not in the unnamed one below.
void PrintTo(const CollectionChange& c, std::ostream* out) {
  *out << "{kind " << static_cast<int>(c.kind) << ", list " << c.list << ", item " << c.item << ", other " << c.other
       << ", count " << c.count << "}";
}

namespace {

using Kind = CollectionChange::Kind;

struct Recorder : CollectionObserver {
  std::vector<CollectionChange> changes;
  void OnCollectionChanged(const CollectionChange& change) override { changes.push_back(change); }
};

TEST(CollectionChangeTest, EveryChangeIsReportedOnceAfterItIsMade) {
  struct Case {
    const char* what;
    std::function<void(CSTWDoc&)> change;
    CollectionChange reported;
  };
  // Every case starts with a, b, c in list 0 and /f in list 1, so the append lands at item 1 and
  // an added list gets index 2. Fields left out of a change keep their defaults.
  const std::vector<Case> cases{
      {"insert at top", [](CSTWDoc& d) { d.InsertAtTop(0, "n"); }, {Kind::kInserted, 0, 0, -1, 1}},
      {"append", [](CSTWDoc& d) { d.Append(1, "/p"); }, {Kind::kInserted, 1, 1, -1, 1}},
      {"remove", [](CSTWDoc& d) { d.RemoveItem(0, 1); }, {Kind::kRemoved, 0, 1}},
      {"swap", [](CSTWDoc& d) { d.SwapItems(0, 2, 1); }, {Kind::kSwapped, 0, 2, 1}},
      {"replace", [](CSTWDoc& d) { d.ReplaceItem(0, 2, "x"); }, {Kind::kReplaced, 0, 2}},
      {"clear", [](CSTWDoc& d) { d.ClearList(0); }, {Kind::kCleared, 0}},
      {"clear all", [](CSTWDoc& d) { d.ClearAllLists(); }, {Kind::kAllCleared}},
      {"add text list", [](CSTWDoc& d) { d.AddTextList("t"); }, {Kind::kListAdded, 2}},
      {"add file list", [](CSTWDoc& d) { d.AddFileList("f"); }, {Kind::kListAdded, 2}},
      {"rename", [](CSTWDoc& d) { d.RenameList(1, "files"); }, {Kind::kListRenamed, 1}},
      {"new", [](CSTWDoc& d) { d.OnNewDocument(); }, {Kind::kReset}},
      {"read", [](CSTWDoc& d) { d.Deserialize(testing::FreshDoc().Serialize()); }, {Kind::kReset}},
  };
  for (const Case& c : cases) {
    CSTWDoc doc = testing::FreshDoc();
    for (const char* item : {"a", "b", "c"}) doc.Append(0, item);
    doc.Append(1, "/f");
    Recorder recorder;
    doc.SetObserver(&recorder);
    c.change(doc);
    // Comparing with a one-element vector also catches extra reports: clearing all lists or
    // reading an image gives a single change, not one for each list or item.
    EXPECT_EQ(recorder.changes, std::vector<CollectionChange>{c.reported}) << c.what;
  }
}

TEST(CollectionChangeTest, ReadsSelectionAndRefusedChangesReportNothing) {
  CSTWDoc doc = testing::FreshDoc();
  doc.Append(0, "a");
  Recorder recorder;
  doc.SetObserver(&recorder);
  doc.SelectList(1);
  (void)doc.Item(0, 0);
  // List 0 holds one item and list 1 none, so both positions are out of range.
  EXPECT_THROW(doc.RemoveItem(0, 3), InvalidArgumentError);
  EXPECT_THROW(doc.ReplaceItem(1, 0, "x"), InvalidArgumentError);
  EXPECT_TRUE(recorder.changes.empty());
}

TEST(FollowItemTest, APositionMovesWithItsItemAndIsLostWithIt) {
  struct Case {
    const char* what;
    CollectionChange change;
    bool kept;
    // Where kept is false, the position is expected to stay at item 2, unchanged.
    int item_after;
  };
  // The held item is item 2 of list 0.
  const std::vector<Case> cases{
      {"insert at top", {Kind::kInserted, 0, 0, -1, 1}, true, 3},
      {"insert of three above", {Kind::kInserted, 0, 1, -1, 3}, true, 5},
      {"insert at its place", {Kind::kInserted, 0, 2, -1, 1}, true, 3},
      {"append below", {Kind::kInserted, 0, 3, -1, 1}, true, 2},
      {"insert in another list", {Kind::kInserted, 1, 0, -1, 1}, true, 2},
      {"removal above", {Kind::kRemoved, 0, 0}, true, 1},
      {"removal below", {Kind::kRemoved, 0, 3}, true, 2},
      {"removal of the item", {Kind::kRemoved, 0, 2}, false, 2},
      {"removal in another list", {Kind::kRemoved, 1, 0}, true, 2},
      {"moved up", {Kind::kSwapped, 0, 2, 1}, true, 1},
      {"moved down", {Kind::kSwapped, 0, 3, 2}, true, 3},
      {"others swapped", {Kind::kSwapped, 0, 0, 1}, true, 2},
      {"replaced", {Kind::kReplaced, 0, 2}, true, 2},
      {"its list cleared", {Kind::kCleared, 0}, false, 2},
      {"another list cleared", {Kind::kCleared, 1}, true, 2},
      {"all cleared", {Kind::kAllCleared}, false, 2},
      {"list added", {Kind::kListAdded, 2}, true, 2},
      {"list renamed", {Kind::kListRenamed, 0}, true, 2},
      {"collection reset", {Kind::kReset}, false, 2},
  };
  for (const Case& c : cases) {
    ItemPosition held{0, 2};
    EXPECT_EQ(FollowItem(held, c.change), c.kept) << c.what;
    EXPECT_EQ(held, (ItemPosition{0, c.item_after})) << c.what;
  }
}

TEST(FollowItemTest, FollowingTheReportsKeepsTheSameTextInHand) {
  CSTWDoc doc = testing::FreshDoc();
  for (const char* item : {"A-one", "B-two", "C-three"}) doc.Append(0, item);
  struct Follower : CollectionObserver {
    ItemPosition held{0, 2};
    bool alive = true;
    // Once the item is lost, the short circuit stops further calls, so alive cannot become true
    // again.
    void OnCollectionChanged(const CollectionChange& change) override { alive = alive && FollowItem(held, change); }
  } follower;
  doc.SetObserver(&follower);
  // The new top item has the same text as the held one, so only the position tells them apart. The
  // held item goes from 2 to 3, stays there through the swap of 0 and 1, returns to 2 with the
  // removal and is untouched by the append.
  doc.InsertAtTop(0, "C-three");
  doc.SwapItems(0, 0, 1);
  doc.RemoveItem(0, 0);
  doc.Append(0, "D");
  doc.AddTextList("more");
  ASSERT_TRUE(follower.alive);
  EXPECT_EQ(doc.Item(follower.held.list, follower.held.item), "C-three");
  EXPECT_EQ(follower.held.item, 2);
  doc.ReplaceItem(0, follower.held.item, "edited");
  EXPECT_EQ(testing::Contents(doc)[0].items, (std::vector<std::string>{"C-three", "B-two", "edited", "D"}));
}

}  // namespace
}  // namespace stw
