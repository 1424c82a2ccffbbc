#include "view/found_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace stw {
namespace {

using RK = RowChange::Kind;

// A collection whose first list holds `items` (top first), and a recorder of
// the changes it reports, passed on to the found subset as the view does.
class FoundItemsTest : public ::testing::Test, private CollectionObserver {
 protected:
  void Fill(const std::vector<std::string>& items) {
    ASSERT_TRUE(doc_.OnNewDocument());
    for (const std::string& item : items) doc_.Append(0, item);
    doc_.SetObserver(this);
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int row = 0; row < found_.Count(); ++row) shown.push_back(doc_.Item(found_.list(), found_.ItemAt(row)));
    return shown;
  }

  void OnCollectionChanged(const CollectionChange& change) override {
    const std::vector<RowChange> rows = found_.Follow(doc_, change);
    reported_.insert(reported_.end(), rows.begin(), rows.end());
  }

  CSTWDoc doc_;
  FoundItems found_;
  std::vector<RowChange> reported_;
};

TEST_F(FoundItemsTest, ShowsOnlyTheItemsThatContainTheText) {
  Fill({"Apple pie", "banana", "pineapple", "cherry", "APPLE"});
  found_.Find(doc_, 0, "apple");
  EXPECT_TRUE(found_.active());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Apple pie", "pineapple", "APPLE"}));
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(found_.RowOf(2), 1);
  EXPECT_EQ(found_.RowOf(1), -1);
  EXPECT_EQ(found_.ItemAt(3), -1);
  EXPECT_EQ(found_.ItemAt(-1), -1);
  found_.Find(doc_, 0, "");
  EXPECT_FALSE(found_.active());
  EXPECT_EQ(found_.Count(), 0);
}

TEST_F(FoundItemsTest, APictureIsNeverFoundWhateverItsBytesHold) {
  Fill({});
  doc_.AddPictureList("Pictures");
  // Bytes that hold the text searched for, as a PNG's chunk names and
  // compressed data may.
  const std::string png_like = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR apple IDAT";
  doc_.Append(2, png_like);
  found_.Find(doc_, 2, "apple");
  EXPECT_TRUE(found_.active());
  EXPECT_EQ(found_.Count(), 0);
  found_.Find(doc_, 2, "PNG");
  EXPECT_EQ(found_.Count(), 0);
  // Nor one that comes while finding.
  doc_.InsertAtTop(2, png_like + "PNG");
  doc_.Append(2, "PNG");
  EXPECT_EQ(found_.Count(), 0);
  EXPECT_TRUE(reported_.empty());
  // The same bytes in a text list are text.
  doc_.Append(0, png_like);
  found_.Find(doc_, 0, "apple");
  EXPECT_EQ(found_.Items(), std::vector<int>{0});
}

TEST_F(FoundItemsTest, TypingMoreNarrowsDeletingALetterFindsAgain) {
  Fill({"ab", "ac", "abc", "b"});
  found_.Find(doc_, 0, "a");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 1, 2}));
  found_.Find(doc_, 0, "ab");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 2}));
  found_.Find(doc_, 0, "abc");
  EXPECT_EQ(found_.Items(), (std::vector<int>{2}));
  found_.Find(doc_, 0, "ab");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 2}));
  found_.Find(doc_, 0, "b");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 2, 3}));
  // Another list is searched whole, even with a longer text.
  doc_.AddTextList("other");
  doc_.Append(2, "abx");
  found_.Find(doc_, 2, "bx");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0}));
}

TEST_F(FoundItemsTest, NarrowingSearchesOnlyThePreviousMatches) {
  Fill({"ab", "xb"});
  found_.Find(doc_, 0, "a");
  // An item changed behind the subset's back (no report) is not looked at
  // again when typing more: only the previous matches are.
  const_cast<ClipList&>(doc_.List(0))[1] = "ab";
  found_.Find(doc_, 0, "ab");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0}));
}

TEST_F(FoundItemsTest, ADeletedLetterShowsAgainWhatTheShorterTextFoundWithoutASearch) {
  Fill({"abc", "abd", "xbc", "ab"});
  for (const char* typed : {"a", "ab", "abc"}) found_.Find(doc_, 0, typed);
  EXPECT_EQ(found_.Items(), (std::vector<int>{0}));
  // Changed behind the subset's back (no report): a search would find it.
  const_cast<ClipList&>(doc_.List(0))[3] = "abc";
  found_.Find(doc_, 0, "ab");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 1, 3}));
  found_.Find(doc_, 0, "a");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(found_.finder().query(), "a");
  // Typing again from there narrows as usual, and the way back still holds.
  found_.Find(doc_, 0, "abd");
  EXPECT_EQ(found_.Items(), (std::vector<int>{1}));
  found_.Find(doc_, 0, "ab");
  EXPECT_EQ(found_.Items(), (std::vector<int>{0, 1, 3}));
}

TEST_F(FoundItemsTest, AChangeOfTheListEndsTheWayBack) {
  Fill({"abc", "abd", "ab"});
  for (const char* typed : {"a", "ab", "abc"}) found_.Find(doc_, 0, typed);
  doc_.InsertAtTop(0, "zz");  // every item moves down a row
  const_cast<ClipList&>(doc_.List(0))[1] = "xyz";
  found_.Find(doc_, 0, "ab");
  EXPECT_EQ(found_.Items(), (std::vector<int>{2, 3}));  // searched again
  found_.Find(doc_, 0, "a");
  EXPECT_EQ(found_.Items(), (std::vector<int>{2, 3}));
}

// Typing more mostly checks the bytes kept after each item's first match
// instead of reading the item; random typing, pastes of several characters,
// deleted letters and changes of the collection in between must find just
// what a search of every item from scratch finds.
TEST_F(FoundItemsTest, EveryStepFindsWhatASearchFromScratchFinds) {
  // Characters with forms of other lengths in other case, so that the kept
  // bytes run out in the middle of a character.
  const std::vector<std::string> alphabet = {"a", "A", "b", " ", "s", "S", "\u017F", "k", "\u212A",
                                             "\u03C3", "\u03A3", "\u03C2", "\u6771"};
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto random_text = [&](std::size_t most) {
      std::string text;
      for (std::size_t length = pick(most + 1); length > 0; --length) text += alphabet[pick(alphabet.size())];
      return text;
    };
    std::vector<std::string> items;
    for (int i = 0; i < 40; ++i) items.push_back(random_text(24));
    Fill(items);
    std::vector<std::string> query;  // characters
    for (int step = 0; step < 400; ++step) {
      const std::size_t action = pick(10);
      if (action < 5) {
        query.push_back(alphabet[pick(alphabet.size())]);
      } else if (action == 5) {
        for (std::size_t n = 2 + pick(6); n > 0; --n) query.push_back(alphabet[pick(alphabet.size())]);
      } else if (action == 6 && !query.empty()) {
        query.pop_back();
      } else if (action == 7) {
        query.clear();
      } else {
        const int count = doc_.ItemCount(0);
        switch (pick(4)) {
          case 0: doc_.InsertAtTop(0, random_text(24)); break;
          case 1: if (count > 1) doc_.RemoveItem(0, static_cast<int>(pick(static_cast<std::size_t>(count)))); break;
          case 2: if (count > 1) doc_.SwapItems(0, 0, count - 1); break;
          default: if (count > 0) doc_.ReplaceItem(0, static_cast<int>(pick(static_cast<std::size_t>(count))), random_text(24));
        }
      }
      std::string typed;
      for (const std::string& character : query) typed += character;
      if (action < 8) found_.Find(doc_, 0, typed);
      if (typed.empty()) continue;
      const TextFinder finder(typed);
      std::vector<int> expected;
      for (int item = 0; item < doc_.ItemCount(0); ++item) {
        if (finder.Matches(doc_.Item(0, item))) expected.push_back(item);
      }
      ASSERT_EQ(found_.Items(), expected) << "step " << step << ", query \"" << typed << "\"";
    }
  }
}

TEST_F(FoundItemsTest, FollowsEveryChangeAndSaysWhatTheRowsDid) {
  Fill({"keep 1", "drop", "keep 2", "other"});
  found_.Find(doc_, 0, "keep");
  ASSERT_EQ(found_.Items(), (std::vector<int>{0, 2}));

  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<int> items;
    std::vector<RowChange> rows;
  };
  const std::vector<Step> steps = {
      {"a matching capture on top", [&] { doc_.InsertAtTop(0, "KEEP new"); }, {0, 1, 3}, {{RK::kInserted, 0, -1, 1}}},
      {"a capture that does not match", [&] { doc_.InsertAtTop(0, "nope"); }, {1, 2, 4}, {}},
      {"an item appended at the end", [&] { doc_.Append(0, "keep end"); }, {1, 2, 4, 6}, {{RK::kInserted, 3, -1, 1}}},
      {"an unfound item removed", [&] { doc_.RemoveItem(0, 3); }, {1, 2, 3, 5}, {}},
      {"a found item removed", [&] { doc_.RemoveItem(0, 2); }, {1, 2, 4}, {{RK::kRemoved, 1, -1, 0}}},
      {"an item edited to still match", [&] { doc_.ReplaceItem(0, 2, "keep edited"); }, {1, 2, 4},
       {{RK::kChanged, 1, -1, 0}}},
      {"an item edited not to match", [&] { doc_.ReplaceItem(0, 2, "gone"); }, {1, 4}, {{RK::kRemoved, 1, -1, 0}}},
      {"an item edited to match", [&] { doc_.ReplaceItem(0, 0, "keep now"); }, {0, 1, 4},
       {{RK::kInserted, 0, -1, 1}}},
      {"two found items swapped", [&] { doc_.SwapItems(0, 0, 1); }, {0, 1, 4}, {{RK::kSwapped, 0, 1, 0}}},
      {"a found item swapped with an unfound one", [&] { doc_.SwapItems(0, 1, 2); }, {0, 2, 4},
       {{RK::kRemoved, 1, -1, 0}, {RK::kInserted, 1, -1, 1}}},
      {"another list changed", [&] { doc_.InsertAtTop(1, "keep file"); }, {0, 2, 4}, {}},
      {"the list cleared", [&] { doc_.ClearList(0); }, {}, {{RK::kReset, -1, -1, 0}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    reported_.clear();
    step.change();
    EXPECT_EQ(found_.Items(), step.items);
    EXPECT_EQ(reported_, step.rows);
    for (int row = 0; row < found_.Count(); ++row) {
      EXPECT_TRUE(found_.finder().Matches(doc_.Item(0, found_.ItemAt(row)))) << row;
    }
  }
  EXPECT_TRUE(found_.active());
  doc_.Append(0, "keep again");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"keep again"}));
  reported_.clear();
  doc_.ClearAllLists();
  EXPECT_EQ(reported_, (std::vector<RowChange>{{RK::kReset, -1, -1, 0}}));
  EXPECT_EQ(found_.Count(), 0);
  ASSERT_TRUE(doc_.OnNewDocument());
  EXPECT_FALSE(found_.active());
}

}  // namespace
}  // namespace stw
