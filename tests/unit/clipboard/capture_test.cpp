/*
 * Drives CaptureClipboardChange with a scripted clipboard and a logging view, and checks which
 * copies reach a real CSTWDoc, in which list and in what order. A test offers text, files or a
 * picture, then sends a notice; the notice reads the fake clipboard, adds items to the document
 * and calls the view. The clipboard and the view write to one shared log, so reads and window
 * calls can be checked as a single sequence. The options, the armed flag and the sequence numbers
 * live in the fixture and carry over from one notice to the next, so a test that sends several
 * notices depends on their order.
 */
#include "clipboard/capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace stw {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A clipboard of fixed contents; a format may be offered without data
// (nullopt), as when the clipboard cannot be opened.
struct FakeClipboard : ClipboardReader {
  bool has_text = false;
  std::optional<std::string> text;
  bool has_files = false;
  std::optional<std::vector<std::string>> files;
  // Must be set before a notice, since the read methods use it unchecked. It points at the same
  // log as the view's, which keeps reads and view calls in their true order.
  std::vector<std::string>* log = nullptr;

  bool HasText() override { return has_text; }
  std::optional<std::string> ReadText() override {
    // Logged before the result is known, so an attempt that gives nullopt still shows in the log.
    log->push_back("ReadText");
    Read();
    return text;
  }
  bool HasFiles() override { return has_files; }
  std::optional<std::vector<std::string>> ReadFiles() override {
    log->push_back("ReadFiles");
    Read();
    return files;
  }
  bool has_picture = false;
  std::optional<std::string> picture;
  bool written_by_us = false;
  bool HasPicture() override { return has_picture; }
  std::optional<std::string> ReadPicture() override {
    log->push_back("ReadPicture");
    Read();
    return picture;
  }
  bool WrittenByUs() override { return written_by_us; }
  // Identifies a change: two notices with the same nonzero number are about the same change. Zero
  // stands for an unknown number and is never taken as already seen.
  std::uint32_t sequence = 0;
  std::uint32_t SequenceNumber() override { return sequence; }
  // A change that another program makes after the notice, before the read.
  std::optional<std::uint32_t> change_before_read;
  // The number in force when the data was actually read, which can be later than the one the
  // notice saw.
  std::uint32_t read_sequence = 0;
  std::uint32_t SequenceNumberOfLastRead() override { return read_sequence; }
  CopyPrivacy privacy = CopyPrivacy::kShared;
  CopyPrivacy Privacy() override { return privacy; }

 private:
  // The pending change is applied before the number is noted, so the read reports the contents'
  // own number: with sequence 2 and change_before_read 3, both numbers end as 3. The reset makes
  // the change happen at one read only; a second read in the same notice finds the clipboard
  // still.
  void Read() {
    if (change_before_read) sequence = *change_before_read;
    change_before_read.reset();
    read_sequence = sequence;
  }
};

// Stands in for the clip window: ShowList makes the list current, as the
// real one does; each call is logged with the size of the current list.
struct FakeView : CaptureView {
  CSTWDoc* doc = nullptr;
  std::vector<std::string>* log = nullptr;

  void ShowList(int list) override {
    // Selecting comes before logging because Sizes() counts the items of the current list; the
    // other way round the entry would show the size of the list being left.
    doc->SelectList(list);
    log->push_back("ShowList " + std::to_string(list) + Sizes());
  }
  void ShowMainWindow() override { log->push_back("ShowMainWindow" + Sizes()); }
  // Tells whether a view call came before or after the insertion: for a list that held one item,
  // [1] means the new item is not in yet and [2] that it is.
  std::string Sizes() const { return " [" + std::to_string(doc->ItemCount(doc->Current())) + "]"; }
};

// Lists 0 and 2 hold text and lists 1 and 3 hold files; 0 and 1 start with one old item each, 2
// and 3 empty. A picture list, when one is made, therefore becomes list 4.
class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.OnNewDocument();
    doc.AddTextList("third");
    doc.AddFileList("fourth");
    doc.InsertAtTop(0, "old text");
    doc.InsertAtTop(1, "old path");
    // Building the lists is itself a change to the document, so the flag is cleared last; from
    // here on IsModified() tells only what the notices did.
    doc.SetModifiedFlag(false);
    clipboard.log = &log;
    view.doc = &doc;
    view.log = &log;
  }

  // An offer stays until it is replaced or its has_ flag is cleared, so a later notice in the same
  // test sees it again. Passing nullopt offers the format without readable data.
  void OfferText(std::optional<std::string> text) {
    clipboard.has_text = true;
    clipboard.text = std::move(text);
  }
  void OfferFiles(std::optional<std::vector<std::string>> files) {
    clipboard.has_files = true;
    clipboard.files = std::move(files);
  }
  // The notice of a new change.
  void Notice() {
    // Raising the number first makes the notice differ from the last one handled. The first
    // Notice() of a test carries number 1.
    ++clipboard.sequence;
    NoticeAgain();
  }
  // A notice that finds the clipboard as the last one did.
  void NoticeAgain() { CaptureClipboardChange({options, ignore_next_change, changes, doc, clipboard, view}); }
  // Index 0 is the top of the list, the item added last.
  std::vector<std::string> Items(int list) const { return {doc.List(list).begin(), doc.List(list).end()}; }

  CSTWDoc doc;
  Options options;
  bool ignore_next_change = false;
  ClipboardChanges changes;
  FakeClipboard clipboard;
  FakeView view;
  std::vector<std::string> log;
};

// While capture is stopped, a change by others leaves no trace, but the notice of our own write
// must still be used up. Left in place, own_write would wait for a number that has already gone
// by.
TEST_F(CaptureTest, StopAllLeavesEverythingButOurOwnWritesNotice) {
  OfferText("t");
  OfferFiles(std::vector<std::string>{"p"});
  options.m_bStopAllCollects = 1;
  Notice();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.ItemCount(0), 1);
  EXPECT_EQ(doc.ItemCount(1), 1);

  // A paste while stopped: its notice clears what the paste left, so the
  // user's first copy once capture is back is taken.
  changes.own_write = clipboard.sequence + 1;
  Notice();
  EXPECT_EQ(changes.own_write, 0u);
  EXPECT_FALSE(doc.IsModified());
  options.m_bStopAllCollects = 0;
  Notice();
  EXPECT_THAT(Items(0), ElementsAre("t", "old text"));
}

// Text and files are both offered to show that the flag drops the whole notice and not just the
// first format. It clears after one use, or later copies would be lost too.
TEST_F(CaptureTest, ArmedFlagSwallowsOneNoticeWholeAndClears) {
  OfferText("t");
  OfferFiles(std::vector<std::string>{"p"});
  ignore_next_change = true;
  Notice();
  EXPECT_FALSE(ignore_next_change);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.ItemCount(0), 1);
  EXPECT_EQ(doc.ItemCount(1), 1);
}

// The empty log is the main check: the private data must not even be read, and the document must
// not be marked modified, which an ordinary notice does even when it adds nothing.
TEST_F(CaptureTest, APrivateCopyIsNeitherReadNorCountedEvenWithCaptureOn) {
  OfferText("secret");
  OfferFiles(std::vector<std::string>{"C:\\secret"});
  clipboard.privacy = CopyPrivacy::kPrivate;
  Notice();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_THAT(Items(0), ElementsAre("old text"));
  EXPECT_THAT(Items(1), ElementsAre("old path"));

  // The copy after it is taken as usual.
  clipboard.privacy = CopyPrivacy::kShared;
  OfferText("public");
  // The files offered above are still there and would be captured along with the new text.
  clipboard.has_files = false;
  Notice();
  EXPECT_THAT(Items(0), ElementsAre("public", "old text"));
}

// The armed flag and own_write have to be settled even when the copy is private. If the privacy
// check returned before that, a flag left armed would swallow the user's next ordinary copy.
TEST_F(CaptureTest, APrivateCopyStillUsesUpTheArmedFlagAndOurOwnWrite) {
  OfferText("secret");
  clipboard.privacy = CopyPrivacy::kPrivate;
  ignore_next_change = true;
  Notice();
  EXPECT_FALSE(ignore_next_change);
  changes.own_write = clipboard.sequence + 1;
  Notice();
  EXPECT_EQ(changes.own_write, 0u);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(CaptureTest, ALocalOnlyCopyIsTakenAndItsItemsRememberIt) {
  clipboard.privacy = CopyPrivacy::kLocalOnly;
  OfferText("local");
  OfferFiles(std::vector<std::string>{"C:\\a", "C:\\b"});
  Notice();
  EXPECT_THAT(Items(0), ElementsAre("local", "old text"));
  EXPECT_THAT(Items(1), ElementsAre("C:\\b", "C:\\a", "old path"));
  // Each pair is a list and a row. The files went in one by one at the top, so "C:\\a" ends on row
  // 1 and "C:\\b" on row 0; the pairs follow the order of adding, not of rows. The old items below
  // keep their unmarked state, as the next two checks show.
  EXPECT_THAT(doc.LocalOnlyItems(), ElementsAre(ItemPosition{0, 0}, ItemPosition{1, 1}, ItemPosition{1, 0}));
  EXPECT_FALSE(doc.IsLocalOnly(0, 1));
  EXPECT_FALSE(doc.IsLocalOnly(1, 2));
}

// With nothing on offer there is nothing to read or show, yet the document still counts as
// modified.
TEST_F(CaptureTest, NeitherTextNorFilesMarksModifiedOnly) {
  Notice();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(doc.ItemCount(0), 1);
}

// One notice per case, of the change `sequence`, against what the notices
// before it left.
struct ChangeCase {
  const char* name;
  bool armed;
  // Zero in own_write means that no write of ours is awaited.
  std::uint32_t own_write, last_handled;
  int stop_all;
  std::uint32_t sequence;
  bool captured;
  std::uint32_t own_write_after, last_handled_after;
};

// GoogleTest finds this overload by argument lookup and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangeCases : public CaptureTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeCases, OnlyNewChangesOfOthersAreTaken) {
  const ChangeCase& c = GetParam();
  OfferText("t");
  ignore_next_change = c.armed;
  changes = {c.own_write, c.last_handled};
  options.m_bStopAllCollects = c.stop_all;
  // The number is set directly and sent with NoticeAgain(), because Notice() would raise it by one
  // and miss the case's value.
  clipboard.sequence = c.sequence;
  NoticeAgain();
  EXPECT_FALSE(ignore_next_change);
  EXPECT_EQ(doc.IsModified(), c.captured);
  EXPECT_EQ(doc.ItemCount(0), c.captured ? 2 : 1);
  EXPECT_EQ(changes.own_write, c.own_write_after);
  EXPECT_EQ(changes.last_handled, c.last_handled_after);
}

// A write of ours is matched by equality. With own_write 7, notice 7 is skipped and own_write
// becomes 0; notice 8 is someone else's, so it is taken and 7 stays awaited. While stopped, notice
// 8 changes neither number, but notice 7 is still used up. The armed flag outranks both: at notice
// 9 it drops the change, records 9 as handled and ends the wait for 7, stopped or not.
INSTANTIATE_TEST_SUITE_P(
    OwnWritesAndSequenceNumbers, ChangeCases,
    ::testing::Values(ChangeCase{"NewChange", false, 0, 5, 0, 6, true, 0, 6},
                      ChangeCase{"SameChangeAgainAddsNothing", false, 0, 6, 0, 6, false, 0, 6},
                      ChangeCase{"UnknownSequenceIsAlwaysNew", false, 0, 0, 0, 0, true, 0, 0},
                      ChangeCase{"OurWriteIsSkippedExactly", false, 7, 6, 0, 7, false, 0, 7},
                      ChangeCase{"OurWriteIsSkippedWhileStopped", false, 7, 6, 1, 7, false, 0, 7},
                      ChangeCase{"AnotherChangeWhileOurWriteIsPendingIsTaken", false, 7, 6, 0, 8, true, 7, 8},
                      ChangeCase{"AnotherChangeWhileStoppedLeavesAll", false, 7, 6, 1, 8, false, 7, 6},
                      ChangeCase{"ArmedFlagSwallowsAnyChange", true, 0, 5, 0, 9, false, 0, 9},
                      ChangeCase{"ArmedFlagSwallowsWhileStopped", true, 0, 5, 1, 9, false, 0, 9},
                      ChangeCase{"ArmedFlagEndsAPendingWrite", true, 7, 5, 0, 9, false, 0, 9}),
    [](const ::testing::TestParamInfo<ChangeCase>& param_info) { return std::string(param_info.param.name); });

// Repeats are told by the sequence number, not by the text: notice 1 adds, the second notice of 1
// does not, and notice 2 adds the equal text again.
TEST_F(CaptureTest, TwoCopiesOfTheSameTextAreTwoItemsButOneChangeIsOne) {
  OfferText("same");
  Notice();
  NoticeAgain();
  Notice();
  EXPECT_THAT(Items(0), ElementsAre("same", "same", "old text"));
}

// Copies that follow fast: the clipboard moves on from change 2 to change 3
// before the notice of 2 reads it. The text read is change 3's; its own
// notice then adds it no second time.
TEST_F(CaptureTest, AChangeMadeBeforeTheReadIsTakenOnce) {
  OfferText("first");
  Notice();
  clipboard.text = "third";
  clipboard.sequence = 2;
  clipboard.change_before_read = 3;
  NoticeAgain();
  // The number kept is that of the read, 3, not that of the notice, 2. Had 2 been kept, the next
  // notice, which carries 3, would look new and add "third" twice.
  EXPECT_EQ(changes.last_handled, 3u);
  NoticeAgain();
  EXPECT_THAT(Items(0), ElementsAre("third", "first", "old text"));
  OfferText("fourth");
  Notice();
  EXPECT_THAT(Items(0), ElementsAre("fourth", "third", "first", "old text"));
}

// One notice per case; the log holds the view's calls and the reads, each
// view call with the size of the current list at that moment.
struct CaptureCase {
  const char* name;
  int current;
  // An outer nullopt means the format is not offered; an engaged outer with an empty inner,
  // written std::optional<std::string>() in the table, means it is offered but cannot be read.
  std::optional<std::optional<std::string>> text;  // outer: offered at all
  std::optional<std::optional<std::vector<std::string>>> files;
  int stop_text, stop_files, auto_activate;
  int final_current;
  std::vector<std::string> log;
  std::vector<std::vector<std::string>> lists;  // all four lists afterwards
};

void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }

class CaptureCases : public CaptureTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureCases, AddsWhatIsOfferedWhereItBelongs) {
  const CaptureCase& c = GetParam();
  doc.SelectList(c.current);
  if (c.text) OfferText(*c.text);
  if (c.files) OfferFiles(*c.files);
  options.m_bStopTextCollects = c.stop_text;
  options.m_bStopFilesCollects = c.stop_files;
  options.m_bAutoActivate = c.auto_activate;
  Notice();
  // Expected in the cases that add nothing too, such as unreadable files or stopped text: only
  // stopping all, the armed flag, a private copy, our own write or a repeated number leaves the
  // document unmodified.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(ignore_next_change);
  EXPECT_EQ(doc.Current(), c.final_current);
  EXPECT_THAT(log, ElementsAreArray(c.log));
  // Each case must give four inner vectors, empty ones included, since they are indexed without a
  // check.
  for (int list = 0; list < 4; ++list) EXPECT_THAT(Items(list), ElementsAreArray(c.lists[list])) << "list " << list;
}

using Paths = std::vector<std::string>;

// An item goes to the current list if its kind fits, else to list 0 for text or list 1 for files,
// and that switch is logged before the insertion: "ShowList 0 [1]", later "ShowList 0 [2]". Paths
// a, b, c each go on top, giving c, b, a. When both are offered, text is handled first and makes
// list 0 current, so the files land in list 1 even though file list 3 was current at the start.
// Stopped text ends the notice before the files are read, but only if text was offered.
INSTANTIATE_TEST_SUITE_P(
    Switches, CaptureCases,
    ::testing::Values(
        CaptureCase{"TextIntoCurrentTextList", 2, std::optional<std::string>("t"), std::nullopt, 0, 0, 1, 2,
                    {"ReadText", "ShowMainWindow [1]", "ShowList 2 [1]"},
                    {{"old text"}, {"old path"}, {"t"}, {}}},
        CaptureCase{"TextWithFileListCurrentGoesToListZero", 3, std::optional<std::string>("t"), std::nullopt, 0,
                    0, 1, 0, {"ReadText", "ShowList 0 [1]", "ShowMainWindow [2]", "ShowList 0 [2]"},
                    {{"t", "old text"}, {"old path"}, {}, {}}},
        CaptureCase{"EmptyTextIsAnItem", 0, std::optional<std::string>(""), std::nullopt, 0, 0, 1, 0,
                    {"ReadText", "ShowMainWindow [2]", "ShowList 0 [2]"},
                    {{"", "old text"}, {"old path"}, {}, {}}},
        CaptureCase{"AutoActivateOffLeavesTheWindow", 0, std::optional<std::string>("t"), std::nullopt, 0, 0, 0,
                    0, {"ReadText", "ShowList 0 [2]"}, {{"t", "old text"}, {"old path"}, {}, {}}},
        CaptureCase{"UnreadableTextGoesOnToFiles", 0, std::optional<std::string>(), Paths{"p"}, 0, 0, 1, 1,
                    {"ReadText", "ReadFiles", "ShowList 1 [1]", "ShowList 1 [2]", "ShowMainWindow [2]"},
                    {{"old text"}, {"p", "old path"}, {}, {}}},
        CaptureCase{"FilesLastFirstIntoCurrentFileList", 3, std::nullopt, Paths{"a", "b", "c"}, 0, 0, 1, 3,
                    {"ReadFiles", "ShowList 3 [3]", "ShowMainWindow [3]"},
                    {{"old text"}, {"old path"}, {}, {"c", "b", "a"}}},
        CaptureCase{"FilesWithTextListCurrentGoToListOne", 2, std::nullopt, Paths{"a", "b"}, 0, 0, 0, 1,
                    {"ReadFiles", "ShowList 1 [1]", "ShowList 1 [3]"},
                    {{"old text"}, {"b", "a", "old path"}, {}, {}}},
        CaptureCase{"UnreadableFilesAddNothing", 3, std::nullopt, std::optional<Paths>(), 0, 0, 1, 3,
                    {"ReadFiles"}, {{"old text"}, {"old path"}, {}, {}}},
        CaptureCase{"TextAndFilesEndOnListOne", 3, std::optional<std::string>("t"), Paths{"a"}, 0, 0, 1, 1,
                    {"ReadText", "ShowList 0 [1]", "ShowMainWindow [2]", "ShowList 0 [2]", "ReadFiles",
                     "ShowList 1 [1]", "ShowList 1 [2]", "ShowMainWindow [2]"},
                    {{"t", "old text"}, {"a", "old path"}, {}, {}}},
        CaptureCase{"StopTextDropsTheFilesOfferedWithText", 3, std::optional<std::string>("t"), Paths{"a"}, 1, 0,
                    1, 3, {}, {{"old text"}, {"old path"}, {}, {}}},
        CaptureCase{"StopTextLetsFilesAloneThrough", 3, std::nullopt, Paths{"a"}, 1, 0, 1, 3,
                    {"ReadFiles", "ShowList 3 [1]", "ShowMainWindow [1]"},
                    {{"old text"}, {"old path"}, {}, {"a"}}},
        CaptureCase{"StopFilesStillTakesText", 2, std::optional<std::string>("t"), Paths{"a"}, 0, 1, 1, 2,
                    {"ReadText", "ShowMainWindow [1]", "ShowList 2 [1]"},
                    {{"old text"}, {"old path"}, {"t"}, {}}}),
    [](const ::testing::TestParamInfo<CaptureCase>& param_info) { return std::string(param_info.param.name); });

// A picture offered alone, or beside text or files; the collection has no
// picture list at first (lists 0 to 3 as above).
class PictureCaptureTest : public CaptureTest {
 protected:
  void OfferPicture(std::optional<std::string> png) {
    clipboard.has_picture = true;
    clipboard.picture = std::move(png);
  }
};

TEST_F(PictureCaptureTest, TheFirstPictureMakesAPicturesListAtTheEndAndGoesOnTop) {
  OfferPicture("png 1");
  Notice();
  // An assertion, because the checks below index list 4 and have no meaning if it was not made.
  ASSERT_EQ(doc.ListCount(), 5);
  EXPECT_EQ(doc.Kind(4), kPictureList);
  EXPECT_EQ(doc.Name(4), "Pictures Clipboard");
  EXPECT_EQ(doc.Current(), 4);
  // The new list is shown while still empty, then shown again once the picture is in.
  EXPECT_THAT(log, ElementsAre("ReadPicture", "ShowList 4 [0]", "ShowMainWindow [1]", "ShowList 4 [1]"));
  EXPECT_TRUE(doc.IsModified());

  // The next goes to the same list, above the first, from any list.
  doc.SelectList(2);
  OfferPicture("png 2");
  Notice();
  EXPECT_EQ(doc.ListCount(), 5);
  EXPECT_EQ(doc.Current(), 4);
  EXPECT_THAT(Items(4), ElementsAre("png 2", "png 1"));
}

// The two lists added here are 4 and 5. With 5 current the picture stays there; from text list 0
// it goes to 4, the first of its kind.
TEST_F(PictureCaptureTest, APictureGoesToTheCurrentPicturesListElseTheFirst) {
  doc.AddPictureList("first pictures");
  doc.AddPictureList("second pictures");
  doc.SelectList(5);
  OfferPicture("into current");
  Notice();
  doc.SelectList(0);
  OfferPicture("into first");
  Notice();
  EXPECT_THAT(Items(4), ElementsAre("into first"));
  EXPECT_THAT(Items(5), ElementsAre("into current"));
  EXPECT_EQ(doc.Current(), 4);
  EXPECT_EQ(doc.ListCount(), 6);
}

// What a copy offers beside its picture decides whether the picture is
// taken: only a copy of a picture alone is.
TEST_F(PictureCaptureTest, APictureBesideTextOrFilesIsNeitherReadNorTaken) {
  struct Case {
    const char* what;
    bool text, files;
    std::vector<std::string> reads;
  };
  for (const Case& c : {Case{"text", true, false, {"ReadText"}}, Case{"files", false, true, {"ReadFiles"}},
                        Case{"both", true, true, {"ReadText", "ReadFiles"}}}) {
    SetUp();
    log.clear();
    // The fresh clipboard below counts from 0 again, so its first notice carries number 1. A
    // last_handled of 1 left from the previous round would make that notice look like a repeat.
    changes = {};
    clipboard = FakeClipboard();
    // Replacing the clipboard also wiped the log pointer that SetUp() had set.
    clipboard.log = &log;
    if (c.text) OfferText("t");
    if (c.files) OfferFiles(std::vector<std::string>{"p"});
    OfferPicture("png");
    Notice();
    std::vector<std::string> reads;
    for (const std::string& entry : log) {
      // Keeps the reads and drops the view's calls, which taking the text or files also logs.
      if (entry.rfind("Read", 0) == 0) reads.push_back(entry);
    }
    EXPECT_EQ(reads, c.reads) << c.what;
    EXPECT_EQ(doc.ListCount(), 4) << c.what;
  }
}

// No picture list may appear until a picture has really been read. The modified flag tells the
// cases apart: stopping all leaves it clear, while stopped or unreadable pictures still set it.
TEST_F(PictureCaptureTest, StopSwitchesAndAnUnreadablePictureTakeNothingAndAddNoList) {
  struct Case {
    const char* what;
    int stop_all, stop_pictures;
    std::optional<std::string> png;
    bool modified;
    std::vector<std::string> log;
  };
  for (const Case& c : {Case{"stop all", 1, 0, "png", false, {}}, Case{"stop pictures", 0, 1, "png", true, {}},
                        Case{"left out", 0, 0, std::nullopt, true, {"ReadPicture"}}}) {
    // The rounds share one document, so the flag set by one round has to be cleared before the
    // next.
    doc.SetModifiedFlag(false);
    log.clear();
    options.m_bStopAllCollects = c.stop_all;
    options.m_bStopPicturesCollects = c.stop_pictures;
    OfferPicture(c.png);
    Notice();
    EXPECT_EQ(doc.ListCount(), 4) << c.what;
    EXPECT_EQ(doc.IsModified(), c.modified) << c.what;
    EXPECT_EQ(log, c.log) << c.what;
  }
  // Stop Text leaves a picture alone.
  options = Options();
  options.m_bStopTextCollects = 1;
  OfferPicture("png");
  Notice();
  EXPECT_THAT(Items(4), ElementsAre("png"));
}

TEST_F(PictureCaptureTest, ALocalOnlyPictureKeepsItsMarkAndAutoActivateOffLeavesTheWindow) {
  options.m_bAutoActivate = 0;
  clipboard.privacy = CopyPrivacy::kLocalOnly;
  OfferPicture("local");
  Notice();
  EXPECT_TRUE(doc.IsLocalOnly(4, 0));
  // With auto-activate off the list is still shown before and after the insertion; only the
  // ShowMainWindow call between them is gone.
  EXPECT_THAT(log, ElementsAre("ReadPicture", "ShowList 4 [0]", "ShowList 4 [1]"));

  clipboard.privacy = CopyPrivacy::kPrivate;
  OfferPicture("private");
  Notice();
  EXPECT_THAT(Items(4), ElementsAre("local"));
}

// A run of picture pastes leaves one sequence number to skip; each of its
// changes is ours by its owner, in whatever order their notices come, and
// the user's own copies among them are still taken.
TEST_F(PictureCaptureTest, EveryPictureOurPasteWroteIsSkippedByItsOwner) {
  OfferPicture("ours");
  clipboard.written_by_us = true;
  changes.own_write = 13;
  // Only 13 matches own_write; 12 and 11 are skipped because the clipboard's owner is us. The
  // order is mixed on purpose: last_handled goes from 12 back to 11, so it records the latest
  // notice and not the highest number.
  for (std::uint32_t sequence : {12u, 11u, 13u}) {
    clipboard.sequence = sequence;
    NoticeAgain();
    EXPECT_EQ(changes.last_handled, sequence);
  }
  EXPECT_EQ(changes.own_write, 0u);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_THAT(log, IsEmpty());

  // The user's copy that came between is not ours.
  clipboard.written_by_us = false;
  OfferPicture("the user's");
  clipboard.sequence = 14;
  NoticeAgain();
  EXPECT_THAT(Items(4), ElementsAre("the user's"));

  // The notice that starting the watcher brings is swallowed whoever wrote.
  ignore_next_change = true;
  clipboard.written_by_us = true;
  Notice();
  EXPECT_FALSE(ignore_next_change);
}

}  // namespace
}  // namespace stw
