#include "clipboard/target_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

// A target window on a clock of its own: asked to the front, it gets there
// once `comes_after` ms have passed since it was first asked; a decoy takes
// the front back at each time in `taken_back_at`, after which only a new ask
// brings it forward; it is gone from `gone_at` on.
struct ScriptedTarget : TargetWindow {
  int comes_after = 0;
  std::vector<int> taken_back_at;
  int gone_at = -1;
  bool exists = true;

  int now = 0;
  int asked_at = -1;
  int asks = 0;
  bool coming = false;
  bool in_front = false;

  bool Exists() override { return exists && (gone_at < 0 || now < gone_at); }
  void BringToFront() override {
    ++asks;
    if (asked_at < 0) asked_at = now;
    coming = true;
  }
  bool IsInFront() override {
    if (coming && now - asked_at >= comes_after) {
      in_front = true;
      coming = false;
    }
    return in_front;
  }
  void Pause(unsigned ms) override {
    for (int taken : taken_back_at) {
      if (taken > now && taken <= now + static_cast<int>(ms)) in_front = coming = false;
    }
    now += static_cast<int>(ms);
  }
};

TEST(TargetWaitTest, KeysGoOnlyOnceTheTargetHasStayedInFront) {
  struct Case {
    const char* what;
    int comes_after;
    std::vector<int> taken_back_at;
    int gone_at;
    bool exists;
    bool ready;
    int at_least_ms, at_most_ms;  // when the wait ends
  };
  const std::vector<Case> cases = {
      {"in front at once", 0, {}, -1, true, true, 50, 50},
      {"comes after 300 ms", 300, {}, -1, true, true, 350, 370},
      {"taken back while settling, comes again", 0, {30}, -1, true, true, 100, 130},
      {"comes just within the patience", 1940, {}, -1, true, true, 1990, 2010},
      {"never comes", 1000000, {}, -1, true, false, 2000, 2010},
      {"gone while waited for", 1000000, {}, 500, true, false, 500, 510},
      {"no target", 0, {}, -1, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    ScriptedTarget target;
    target.comes_after = c.comes_after;
    target.taken_back_at = c.taken_back_at;
    target.gone_at = c.gone_at;
    target.exists = c.exists;
    EXPECT_EQ(WaitForTarget(target), c.ready) << c.what;
    EXPECT_GE(target.now, c.at_least_ms) << c.what;
    EXPECT_LE(target.now, c.at_most_ms) << c.what;
    if (c.ready) {
      EXPECT_TRUE(target.IsInFront()) << c.what;
    }
  }
}

// A decoy that keeps taking the front back is answered by asking again,
// each time it took it, until the patience is spent.
TEST(TargetWaitTest, AFrontTakenBackIsAskedForAgainUntilThePatienceEnds) {
  ScriptedTarget target;
  for (int t = 20; t < 5000; t += 40) target.taken_back_at.push_back(t);
  EXPECT_FALSE(WaitForTarget(target));
  EXPECT_LE(target.now, static_cast<int>(kTargetPatienceMs + kTargetSettleMs));
  EXPECT_GT(target.asks, 10);
}

}  // namespace
}  // namespace stw
