#include "clipboard/held_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

TEST(HeldClipboardRetryTest, PausesGrowAndTogetherMakeThePatience) {
  HeldClipboardRetry retry;
  std::vector<unsigned> pauses;
  while (const std::optional<unsigned> pause = retry.NextPause()) pauses.push_back(*pause);
  ASSERT_GE(pauses.size(), 8u);
  EXPECT_EQ(std::vector<unsigned>(pauses.begin(), pauses.begin() + 8),
            (std::vector<unsigned>{1, 1, 1, 1, 2, 2, 2, 2}));
  unsigned total = 0;
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    total += pauses[i];
    EXPECT_LE(pauses[i], kHeldClipboardLongestPauseMs) << i;
    if (i > 0 && i + 1 < pauses.size()) {
      EXPECT_GE(pauses[i], pauses[i - 1]) << i;
    }
  }
  EXPECT_EQ(total, kHeldClipboardPatienceMs);
  EXPECT_EQ(retry.waited_ms(), kHeldClipboardPatienceMs);
  // The first 20 ms are spent in short pauses: a copy that follows 20 ms
  // later is not slept over.
  unsigned first = 0;
  std::size_t short_ones = 0;
  for (; short_ones < pauses.size() && first < 20; ++short_ones) first += pauses[short_ones];
  for (std::size_t i = 0; i < short_ones; ++i) {
    EXPECT_LE(pauses[i], 4u) << i;
  }
}

// A clipboard whose state is scripted by the time: from `free_at` on it can be
// opened; its change number becomes `newer_sequence` at `newer_at`; the
// watcher is told to stop at `stop_at`.
struct ScriptedClipboard : HeldClipboard {
  int free_at = 0;
  int newer_at = -1;
  std::uint32_t sequence = 7;
  std::uint32_t newer_sequence = 8;
  int stop_at = -1;
  // A format claimed but whose data the owner does not give until `data_at`.
  int data_at = 0;

  int now = 0;
  int attempts = 0;

  std::uint32_t Current() const { return newer_at >= 0 && now >= newer_at ? newer_sequence : sequence; }
  ClipboardSnapshot Read() override {
    ++attempts;
    ClipboardSnapshot snapshot;
    snapshot.sequence = Current();
    snapshot.has_text = true;
    snapshot.read = now >= free_at;
    if (snapshot.read && now >= data_at) snapshot.text = "change " + std::to_string(snapshot.sequence);
    return snapshot;
  }
  bool Pause(unsigned ms) override {
    if (stop_at >= 0 && now + static_cast<int>(ms) >= stop_at) {
      now = stop_at;
      return false;
    }
    now += static_cast<int>(ms);
    return true;
  }
};

TEST(HeldClipboardTest, AHeldClipboardIsTriedAgainUntilItIsFreeOrThePatienceEnds) {
  struct Case {
    const char* what;
    int free_at, data_at, newer_at, stop_at;
    bool stopped;
    std::optional<std::string> text;  // what the snapshot holds
    bool read;
    int at_least_ms, at_most_ms;  // when the read ends
  };
  const std::vector<Case> cases = {
      {"free at once", 0, 0, -1, -1, false, "change 7", true, 0, 0},
      {"held for 500 ms", 500, 0, -1, -1, false, "change 7", true, 500, 700},
      {"held for 1900 ms", 1900, 0, -1, -1, false, "change 7", true, 1900, 2000},
      {"held beyond the patience", 100000, 0, -1, -1, false, std::nullopt, false, 2000, 2000},
      {"data given only after 300 ms", 0, 300, -1, -1, false, "change 7", true, 300, 400},
      {"data never given", 0, 100000, -1, -1, false, std::nullopt, true, 2000, 2000},
      {"stopped while held", 100000, 0, -1, 700, true, std::nullopt, false, 700, 700},
      // The newer change is read when the holder lets go, its own patience
      // counted from its coming.
      {"a newer change comes while held", 2500, 0, 1500, -1, false, "change 8", true, 2500, 2700},
  };
  for (const Case& c : cases) {
    ScriptedClipboard clipboard;
    clipboard.free_at = c.free_at;
    clipboard.data_at = c.data_at;
    clipboard.newer_at = c.newer_at;
    clipboard.stop_at = c.stop_at;
    const std::optional<ClipboardSnapshot> snapshot = ReadHeldClipboard(clipboard);
    ASSERT_EQ(!snapshot, c.stopped) << c.what;
    EXPECT_GE(clipboard.now, c.at_least_ms) << c.what;
    EXPECT_LE(clipboard.now, c.at_most_ms) << c.what;
    if (!snapshot) continue;
    EXPECT_EQ(snapshot->text, c.text) << c.what;
    EXPECT_EQ(snapshot->read, c.read) << c.what;
    EXPECT_TRUE(snapshot->has_text) << c.what;
  }
}

TEST(HeldClipboardTest, AFreeClipboardIsReadOnceWithoutAPause) {
  ScriptedClipboard clipboard;
  ASSERT_TRUE(ReadHeldClipboard(clipboard));
  EXPECT_EQ(clipboard.attempts, 1);
  EXPECT_EQ(clipboard.now, 0);
}

}  // namespace
}  // namespace stw
