// Several computers share one collection, each changing its own copy at
// random while their journals reach each other in random orders: cut inside
// records and completed later, delivered twice, older versions arriving
// after newer ones, and as sync services' conflict copies. Once every
// computer has seen every journal, all show one state, the one that reading
// every journal whole and in order gives.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "share/doc_reconciler.h"
#include "share/share_feed.h"
#include "share/share_index.h"
#include "share/share_names.h"
#include "share/share_recorder.h"
#include "share_test_support.h"

namespace stw {
namespace {

using testing::Describe;

const ShareIndex kIndex{kShareIndexVersion, 1, 1000, "Clips"};

struct Computer {
  Computer(std::uint64_t id, bool founder)
      : machine(id),
        journal(ShareJournalStart(kIndex, id, 1)),
        sink(journal),
        recorder(state, id, sink),
        feed(state, kIndex.Key()) {
    doc.OnNewDocument();
    // Clocks far apart and close together alike.
    doc.SetIdSource({id, 1000 + (id % 2) * 5});
    if (founder) recorder.RecordCollection(doc);
    doc.SetRecorder(&recorder);
  }

  // A version of another computer's file arrives: the whole of it, or the
  // part from where this computer read up to.
  void Receive(const std::string& name, std::string_view bytes) {
    const std::uint64_t position = feed.ReadPosition(name);
    if (position <= bytes.size()) {
      feed.Feed(name, position, bytes.substr(static_cast<std::size_t>(position)));
    } else {
      feed.Feed(name, 0, bytes);
    }
    DocReconciler::Apply(state, doc);
  }

  bool Ready() const { return !state.Lists().empty(); }

  std::uint64_t machine;
  CSTWDoc doc;
  SharedState state;
  std::string journal;
  StringSink sink;
  ShareRecorder recorder;
  ShareFeed feed;
};

class World {
 public:
  World(unsigned seed, int computers) : random_(seed) {
    for (int i = 0; i < computers; ++i) {
      computers_.push_back(std::make_unique<Computer>(0x1000 + static_cast<std::uint64_t>(i) * 0x11, i == 0));
    }
  }

  void Step() {
    Computer& here = *computers_[Pick(computers_.size())];
    if (!here.Ready() || Chance(45)) {
      Deliver(here);
    } else {
      Change(here);
    }
  }

  // Every computer gets every journal whole, in its own random order.
  void Settle() {
    for (auto& computer : computers_) {
      std::vector<std::size_t> order(computers_.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::shuffle(order.begin(), order.end(), random_);
      for (std::size_t from : order) {
        computer->Receive(ShareJournalFileName(computers_[from]->machine), computers_[from]->journal);
      }
    }
  }

  const std::vector<std::unique_ptr<Computer>>& Computers() const { return computers_; }

 private:
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }

  void Deliver(Computer& to) {
    const Computer& from = *computers_[Pick(computers_.size())];
    const std::string& bytes = from.journal;
    // Any part of the file as it was at some moment: maybe older than what
    // arrived before, maybe cut inside a record.
    const std::size_t size = Chance(30) ? bytes.size() : Pick(bytes.size() + 1);
    const std::string journal = ShareJournalFileName(from.machine);
    const std::string stem = journal.substr(0, journal.size() - 5);
    std::string name = journal;
    if (Chance(15)) {
      name = stem + ".sync-conflict-20270103-1011" + std::to_string(Pick(10)) + "-ABCDEFG.stwj";
    } else if (Chance(10)) {
      name = stem + " (Anna's conflicted copy 2027-01-03).stwj";
    }
    ASSERT_TRUE(ParseShareJournalName(name)) << name;
    to.Receive(name, std::string_view(bytes).substr(0, size));
    if (Chance(20)) to.Receive(name, std::string_view(bytes).substr(0, size));
  }

  void Change(Computer& at) {
    CSTWDoc& doc = at.doc;
    const int list = static_cast<int>(Pick(static_cast<std::size_t>(doc.ListCount())));
    const int items = doc.ItemCount(list);
    char label[48];
    std::snprintf(label, sizeof label, "m%llu-%d", static_cast<unsigned long long>(at.machine), ++changes_);
    const std::string text = label;
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2:
        doc.InsertAtTop(list, text);
        break;
      case 3:
        doc.Append(list, text);
        break;
      case 4:
        // Private copies: never on another computer.
        doc.InsertAtTop(list, "private " + text, kItemNotForCloud);
        break;
      case 5:
        if (items > 0) doc.RemoveItem(list, static_cast<int>(Pick(static_cast<std::size_t>(items))));
        break;
      case 6:
        if (items > 0 && doc.Kind(list) != kPictureList) {
          const int item = static_cast<int>(Pick(static_cast<std::size_t>(items)));
          doc.ReplaceItem(list, item, doc.IsLocalOnly(list, item) ? "private edit " + text : "edit " + text);
        }
        break;
      case 7:
      case 8:
        if (items > 1) {
          // Neighbours, as the program moves items; any two when both are shared.
          const int a = static_cast<int>(Pick(static_cast<std::size_t>(items - 1)));
          const int b = static_cast<int>(Pick(static_cast<std::size_t>(items)));
          const bool both_shared = !doc.IsLocalOnly(list, a) && !doc.IsLocalOnly(list, b);
          doc.SwapItems(list, a, both_shared && Chance(50) ? b : a + 1);
        }
        break;
      case 9:
        if (Chance(30)) doc.ClearList(list);
        if (Chance(5)) doc.ClearAllLists();
        break;
      case 10:
        if (doc.ListCount() < 6) doc.AddTextList("list " + text);
        break;
      case 11:
        doc.RenameList(list, "name " + text);
        break;
    }
    // What a computer does shows in its own state at once.
    ASSERT_EQ(Describe(at.state), Describe(doc));
  }

  std::mt19937 random_;
  std::vector<std::unique_ptr<Computer>> computers_;
  int changes_ = 0;
};

TEST(MergeConvergence, EveryComputerEndsWithTheStateOfAllJournalsReadInOrder) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    World world(seed, 2 + static_cast<int>(seed % 3));
    for (int step = 0; step < 250; ++step) {
      world.Step();
      if (::testing::Test::HasFatalFailure()) return;
    }
    world.Settle();

    SharedState in_order;
    ShareFeed feed(in_order, kIndex.Key());
    for (const auto& computer : world.Computers()) {
      feed.Feed(ShareJournalFileName(computer->machine), 0, computer->journal);
      ASSERT_EQ(computer->journal.find("private"), std::string::npos) << "seed " << seed;
    }
    const std::string expected = Describe(in_order);
    ASSERT_NE(expected.find("#"), std::string::npos);
    for (const auto& computer : world.Computers()) {
      ASSERT_EQ(Describe(computer->state), expected) << "seed " << seed << " machine " << computer->machine;
      ASSERT_EQ(Describe(computer->doc), expected) << "seed " << seed << " machine " << computer->machine;
      ASSERT_EQ(computer->state.RecordCount(), in_order.RecordCount()) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace stw
