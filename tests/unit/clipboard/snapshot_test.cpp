// Clipboard snapshots read at the notice and filed later: the capture over
// them, and their hand-over from the watcher thread to the clip window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "clipboard/capture.h"
#include "clipboard/clipboard_snapshot.h"
#include "clipboard/snapshot_queue.h"

namespace stw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A snapshot of a successful read: `read`, `has_text` and `text` are set together, since the
// capture files no text when the read failed or the data is missing.
ClipboardSnapshot TextSnapshot(std::uint32_t sequence, const std::string& text) {
  ClipboardSnapshot snapshot;
  snapshot.sequence = sequence;
  snapshot.read = true;
  snapshot.has_text = true;
  snapshot.text = text;
  return snapshot;
}

// Stands for the windows: showing a list only selects it in the document, and showings of the main
// window are counted. `doc` is not owned and must be set before the first capture, which SetUp
// does.
struct ListsOnly : CaptureView {
  CSTWDoc* doc = nullptr;
  int main_window_shows = 0;
  void ShowList(int list) override { doc->SelectList(list); }
  void ShowMainWindow() override { ++main_window_shows; }
};

class SnapshotCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.OnNewDocument();
    view.doc = &doc;
  }
  // Files one snapshot as the clip window would, through a reader that holds it. The flag, the
  // changes and the document belong to the fixture and carry over from call to call, as the tests
  // on repeated notices need.
  void File(ClipboardSnapshot snapshot) {
    SnapshotReader reader(std::move(snapshot));
    CaptureClipboardChange({options, ignore_next_change, changes, doc, reader, view});
  }
  std::vector<std::string> Items(int list) const { return {doc.List(list).begin(), doc.List(list).end()}; }

  CSTWDoc doc;
  Options options;
  bool ignore_next_change = false;
  ClipboardChanges changes;
  ListsOnly view;
};

// The window was busy while the clipboard changed five times: each notice's
// snapshot still holds its own change, so all are filed, in order. The
// watcher's first reading goes to the armed flag; a second notice of one
// change adds nothing.
TEST_F(SnapshotCaptureTest, SnapshotsFiledLateKeepEveryChangeOnceInOrder) {
  ignore_next_change = true;
  std::vector<ClipboardSnapshot> waiting;
  waiting.push_back(TextSnapshot(10, "there at start"));
  for (std::uint32_t i = 1; i <= 5; ++i) waiting.push_back(TextSnapshot(10 + i, "copy " + std::to_string(i)));
  // Goes in behind the first 12, so the numbers run 10, 11, 12, 12, 13, 14, 15, 16.
  waiting.insert(waiting.begin() + 3, TextSnapshot(12, "copy 2"));
  waiting.push_back(TextSnapshot(16, "copy 5"));
  for (ClipboardSnapshot& snapshot : waiting) File(std::move(snapshot));
  // Newest first. 10 used up the flag and the second 12 was dropped. "copy 5" is there twice
  // because 15 and 16 are different changes: the number decides, not the text.
  EXPECT_THAT(Items(0), ElementsAre("copy 5", "copy 5", "copy 4", "copy 3", "copy 2", "copy 1"));
  EXPECT_FALSE(ignore_next_change);
  EXPECT_EQ(changes.last_handled, 16u);
}

TEST_F(SnapshotCaptureTest, OurOwnWriteIsSkippedByItsNumberAlsoWhileStopped) {
  // Stopped comes first, so that the last pass leaves collecting on for the copy numbered 22
  // below.
  for (const int stopped : {1, 0}) {
    changes.own_write = 21;
    options.m_bStopAllCollects = stopped;
    File(TextSnapshot(21, "pasted"));
    // The remembered number is used up by the change it matches, even while collecting is stopped;
    // otherwise it would stay set after collecting starts again.
    EXPECT_EQ(changes.own_write, 0u) << stopped;
  }
  File(TextSnapshot(22, "copied"));
  EXPECT_THAT(Items(0), ElementsAre("copied"));
}

// What each snapshot gives the capture.
struct SnapshotCase {
  const char* name;
  ClipboardSnapshot snapshot;
  std::vector<std::string> texts, files;
  int shows;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const SnapshotCase& c, std::ostream* out) { *out << c.name; }

class SnapshotCases : public SnapshotCaptureTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotCases, GiveTheCaptureWhatWasRead) {
  const SnapshotCase& c = GetParam();
  File(c.snapshot);
  // Expected of all five cases, also of the three that file nothing.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(Items(0), c.texts);
  EXPECT_EQ(Items(1), c.files);
  EXPECT_EQ(view.main_window_shows, c.shows);
  // A change counts as handled even when the clipboard could not be read or held nothing to file.
  EXPECT_EQ(changes.last_handled, c.snapshot.sequence);
}

ClipboardSnapshot Snapshot(bool read, bool has_text, std::optional<std::string> text, bool has_files,
                           std::optional<std::vector<std::string>> files) {
  ClipboardSnapshot snapshot;
  snapshot.sequence = 7;
  snapshot.read = read;
  snapshot.has_text = has_text;
  snapshot.text = std::move(text);
  snapshot.has_files = has_files;
  snapshot.files = std::move(files);
  return snapshot;
}

// Files are put on top one by one, so "a", "b" ends as "b", "a". Text and files together show the
// main window twice, once for each. The last two rows differ in `read`: one clipboard could not be
// opened, the other was opened but gave no data for the text it claimed. The names become parts of
// test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Contents, SnapshotCases,
    ::testing::Values(
        SnapshotCase{"TextAndFiles", Snapshot(true, true, "t", true, std::vector<std::string>{"a", "b"}), {"t"},
                     {"b", "a"}, 2},
        SnapshotCase{"FilesAlone", Snapshot(true, false, std::nullopt, true, std::vector<std::string>{"a"}), {}, {"a"},
                     1},
        SnapshotCase{"NothingWeTake", Snapshot(true, false, std::nullopt, false, std::nullopt), {}, {}, 0},
        SnapshotCase{"HeldByAnotherProgram", Snapshot(false, true, std::nullopt, true, std::nullopt), {}, {}, 0},
        SnapshotCase{"TextClaimedWithoutData", Snapshot(true, true, std::nullopt, false, std::nullopt), {}, {}, 0}),
    [](const ::testing::TestParamInfo<SnapshotCase>& param_info) { return std::string(param_info.param.name); });

// A text's forms are filed with it, byte for byte; a text without them is
// plain; files keep none.
TEST_F(SnapshotCaptureTest, ATextIsFiledWithItsForms) {
  const ItemFormats formats{"Version:0.9\r\n<b>t</b>", "{\\rtf1 t}"};
  ClipboardSnapshot formatted = TextSnapshot(1, "formatted");
  formatted.formats = formats;
  File(formatted);
  ClipboardSnapshot html_only = TextSnapshot(2, "html only");
  html_only.formats.html = formats.html;
  File(html_only);
  File(TextSnapshot(3, "plain"));
  ClipboardSnapshot with_files = TextSnapshot(4, "with files");
  with_files.formats = formats;
  with_files.has_files = true;
  with_files.files = std::vector<std::string>{"C:\\f"};
  File(with_files);
  // Each text goes on top, so the first one filed is item 3 and the last is item 0; the checks
  // below use these numbers.
  EXPECT_THAT(Items(0), ElementsAre("with files", "plain", "html only", "formatted"));
  ASSERT_NE(doc.Formats(0, 3), nullptr);
  EXPECT_EQ(*doc.Formats(0, 3), formats);
  ASSERT_NE(doc.Formats(0, 2), nullptr);
  EXPECT_EQ(*doc.Formats(0, 2), (ItemFormats{formats.html, ""}));
  // A text without forms gives a null pointer, not an empty ItemFormats. That is why ASSERT_NE
  // stands before each dereference: it ends the test there.
  EXPECT_EQ(doc.Formats(0, 1), nullptr);
  ASSERT_NE(doc.Formats(0, 0), nullptr);
  EXPECT_EQ(*doc.Formats(0, 0), formats);
  EXPECT_EQ(doc.Formats(1, 0), nullptr);
}

TEST(SnapshotReaderTest, TellsTheNumberOfTheReadOnlyWhenItRead) {
  SnapshotReader read(TextSnapshot(5, "t"));
  EXPECT_EQ(read.SequenceNumber(), 5u);
  EXPECT_EQ(read.SequenceNumberOfLastRead(), 5u);
  ClipboardSnapshot held;
  // `read` is left at its default. The change still has its number, 6, but the number of the last
  // read is 0, as nothing was read.
  held.sequence = 6;
  SnapshotReader unread(held);
  EXPECT_EQ(unread.SequenceNumber(), 6u);
  EXPECT_EQ(unread.SequenceNumberOfLastRead(), 0u);
}

// A picture is waited for (the read tried again) only while it is still to
// be had: offered alone, and neither read nor left out.
TEST(SnapshotReaderTest, APictureIsCompleteOnceReadOrLeftOutOrNotTheCopysToGive) {
  struct Case {
    const char* what;
    bool read, has_text, has_picture;
    std::optional<std::string> picture;
    bool left_out, ours, complete;
  };
  for (const Case& c : {Case{"picture alone, read", true, false, true, "png", false, false, true},
                        Case{"picture alone, claimed without data", true, false, true, std::nullopt, false, false,
                             false},
                        Case{"picture left out", true, false, true, std::nullopt, true, false, true},
                        Case{"picture beside text", true, true, true, std::nullopt, false, false, true},
                        Case{"clipboard held", false, false, true, std::nullopt, false, false, false},
                        Case{"our own picture", false, false, false, std::nullopt, false, true, true}}) {
    ClipboardSnapshot snapshot;
    snapshot.sequence = 9;
    snapshot.read = c.read;
    snapshot.has_text = c.has_text;
    if (c.has_text) snapshot.text = "t";
    snapshot.has_picture = c.has_picture;
    snapshot.picture = c.picture;
    snapshot.picture_left_out = c.left_out;
    snapshot.written_by_us = c.ours;
    EXPECT_EQ(snapshot.complete(), c.complete) << c.what;
    SnapshotReader reader(snapshot);
    EXPECT_EQ(reader.HasPicture(), c.has_picture) << c.what;
    EXPECT_EQ(reader.ReadPicture(), c.picture) << c.what;
    EXPECT_EQ(reader.WrittenByUs(), c.ours) << c.what;
  }
}

std::vector<std::uint32_t> Numbers(const std::vector<ClipboardSnapshot>& snapshots) {
  std::vector<std::uint32_t> numbers;
  for (const ClipboardSnapshot& snapshot : snapshots) numbers.push_back(snapshot.sequence);
  return numbers;
}

TEST(SnapshotQueueTest, OneWakeUpForAllThatWaitAndAnotherOnceTaken) {
  SnapshotQueue queue;
  // Push returns true when the caller must send a wake-up. The two pushes after it are covered by
  // the one already on its way, until TakeAll empties the queue and the next push asks again.
  EXPECT_TRUE(queue.Push(TextSnapshot(1, "a")));
  EXPECT_FALSE(queue.Push(TextSnapshot(2, "b")));
  EXPECT_FALSE(queue.Push(TextSnapshot(3, "c")));
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_THAT(Numbers(queue.TakeAll()), ElementsAre(1u, 2u, 3u));
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_THAT(queue.TakeAll(), IsEmpty());
  EXPECT_TRUE(queue.Push(TextSnapshot(4, "d")));
  EXPECT_THAT(Numbers(queue.TakeAll()), ElementsAre(4u));
}

// A wake-up that could not be posted (the window's queue full) must not leave
// the snapshots waiting for good: the next one asks again.
TEST(SnapshotQueueTest, ALostWakeUpIsAskedForAgain) {
  SnapshotQueue queue;
  EXPECT_TRUE(queue.Push(TextSnapshot(1, "a")));
  queue.WakeLost();
  // Snapshot 1 stayed in the queue when its wake-up was lost, so the one asked for here brings it
  // along, still first.
  EXPECT_TRUE(queue.Push(TextSnapshot(2, "b")));
  EXPECT_FALSE(queue.Push(TextSnapshot(3, "c")));
  EXPECT_THAT(Numbers(queue.TakeAll()), ElementsAre(1u, 2u, 3u));
}

// A producer thread pushing as fast as it can and a taker that takes only
// when woken, as the clip window does: every snapshot arrives, in order, and
// none waits without a wake-up on its way.
TEST(SnapshotQueueTest, ATakerThatTakesOnlyWhenWokenGetsEverySnapshotInOrder) {
  constexpr std::uint32_t kSnapshots = 20000;
  SnapshotQueue queue;
  std::mutex mutex;
  std::condition_variable woken;
  int wakes_sent = 0;
  std::thread producer([&] {
    for (std::uint32_t i = 1; i <= kSnapshots; ++i) {
      // Push is called without the test's mutex, so the queue has to do its own locking between
      // the two threads. The mutex guards only the count of wake-ups.
      if (!queue.Push(TextSnapshot(i, "x"))) continue;
      std::lock_guard<std::mutex> lock(mutex);
      ++wakes_sent;
      woken.notify_one();
    }
  });
  std::vector<std::uint32_t> taken;
  int wakes_handled = 0;
  while (taken.size() < kSnapshots) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Wake-ups are counted, so one sent before the wait begins is still seen by the condition.
      // The ten seconds turn a missing wake-up into a failed test rather than an endless wait.
      if (!woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes_sent > wakes_handled; })) break;
      ++wakes_handled;
    }
    for (const ClipboardSnapshot& snapshot : queue.TakeAll()) taken.push_back(snapshot.sequence);
  }
  // Joined before any ASSERT can leave the function, as destroying a thread that is still joinable
  // ends the program.
  producer.join();
  // Checked first, so the loop below cannot index past the end of `taken`.
  ASSERT_EQ(taken.size(), kSnapshots) << "snapshots left waiting with no wake-up to come";
  for (std::uint32_t i = 0; i < kSnapshots; ++i) ASSERT_EQ(taken[i], i + 1);
}

}  // namespace
}  // namespace stw
