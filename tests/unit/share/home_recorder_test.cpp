/*
 * Attaches a HomeRecorder to a collection and checks which changes it hands on to a second
 * recorder, here one that keeps them in a list. Inserts, edits and removals of private items
 * should arrive there; changes of shared items, swaps and list renames should not.
 */
#include "share/home_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace stw {
namespace {

// Holds the text as its own string, so it can be compared after Record has returned.
struct Kept {
  RecordedChange::Kind kind;
  ItemId item;
  std::string text;
  bool operator==(const Kept&) const = default;
};

class KeepingRecorder : public ChangeRecorder {
 public:
  void Record(const RecordedChange& change) override {
    kept.push_back({change.kind, change.item, std::string(change.text)});
  }
  std::vector<Kept> kept;
};

struct IdLess {
  bool operator()(ItemId a, ItemId b) const {
    return std::pair(a.machine, a.counter) < std::pair(b.machine, b.counter);
  }
};

// A collection with a shared text "shared", a private "secret" above it,
// and a private path in the file list; `shared_ids` holds what the shared
// state knows.
class HomeRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_.OnNewDocument();
    doc_.SetIdSource({7, 100});
    doc_.InsertAtTop(0, "shared");
    shared_ids_.insert(doc_.List(0).id(0));
    doc_.InsertAtTop(0, "secret", kItemNotForCloud);
    doc_.InsertAtTop(1, "C:\\private.txt", kItemNotForCloud);
    // Built once the collection has its items, and attached last, so kept_ starts empty. The
    // lambda reads shared_ids_ at each call, so ids added later count too.
    home_.emplace(
        doc_, [this](ItemId id) { return shared_ids_.count(id) > 0; }, kept_);
    doc_.SetRecorder(&*home_);
  }

  CSTWDoc doc_;
  std::set<ItemId, IdLess> shared_ids_;
  KeepingRecorder kept_;
  std::optional<HomeRecorder> home_;
};

// The recorder never saw this insert, so it has to learn of the item from the collection itself;
// otherwise the clear would pass without a removal.
TEST(HomeRecorderStartTest, PrivateItemsTheCollectionHeldAlreadyAreFollowed) {
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.InsertAtTop(0, "secret", kItemNotForCloud);
  const ItemId secret = doc.List(0).id(0);
  KeepingRecorder kept;
  HomeRecorder home(
      doc, [](ItemId) { return false; }, kept);
  doc.SetRecorder(&home);
  doc.ClearList(0);
  EXPECT_EQ(kept.kept, (std::vector<Kept>{{RecordedChange::Kind::kRemoved, secret, ""}}));
}

TEST_F(HomeRecorderTest, OnlyChangesOfPrivateItemsStayHome) {
  const ItemId secret = doc_.List(0).id(0);
  doc_.InsertAtTop(0, "another shared");
  doc_.InsertAtTop(0, "another secret", kItemNotForCloud);
  const ItemId another_secret = doc_.List(0).id(0);
  // The list is now another secret, another shared, secret, shared, so index 2 is private and 3 is
  // shared. The later swap touches only the first two and leaves these indexes valid.
  doc_.ReplaceItem(0, 2, "secret, edited");  // the first secret, now third
  doc_.ReplaceItem(0, 3, "shared, edited");
  doc_.SwapItems(0, 0, 1);
  doc_.RenameList(0, "Texts");
  doc_.RemoveItem(0, 3);  // the shared one
  doc_.RemoveItem(0, 2);  // the first secret
  const std::vector<Kept> expected = {
      {RecordedChange::Kind::kInserted, another_secret, "another secret"},
      {RecordedChange::Kind::kReplaced, secret, "secret, edited"},
      {RecordedChange::Kind::kRemoved, secret, ""},
  };
  EXPECT_EQ(kept_.kept, expected);
}

TEST_F(HomeRecorderTest, AClearIsTheRemovalOfEachPrivateItemItTakes) {
  const ItemId secret = doc_.List(0).id(0);
  const ItemId path = doc_.List(1).id(0);
  doc_.ClearList(1);
  ASSERT_EQ(kept_.kept, (std::vector<Kept>{{RecordedChange::Kind::kRemoved, path, ""}}));
  kept_.kept.clear();
  doc_.InsertAtTop(1, "C:\\again.txt", kItemNotForCloud);
  const ItemId again = doc_.List(1).id(0);
  // The insert was kept as well; dropping it leaves just what the next clear adds. The path
  // removed earlier must not be reported a second time.
  kept_.kept.clear();
  doc_.ClearAllLists();
  const std::vector<Kept> expected = {
      {RecordedChange::Kind::kRemoved, secret, ""},
      {RecordedChange::Kind::kRemoved, again, ""},
  };
  // The order in which the lists are cleared is left open.
  EXPECT_THAT(kept_.kept, ::testing::UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace stw
