#include "clipboard/paste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard/drop_files.h"
#include "clipboard/html_format.h"

namespace stw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

// Logs each write and each keystroke with the window in front. A write moves
// the clipboard to change `sequence`. The target comes to the front at the
// first call unless `target_comes` is false; it does not exist when
// `target_exists` is false.
struct FakeExchange : ClipboardWriter, TargetWindow, KeyInjector {
  bool write_succeeds = true;
  bool target_exists = true;
  bool target_comes = true;
  bool in_front = false;
  // The first write that succeeds returns 42, the number the tests expect in own_write.
  std::uint32_t sequence = 41;
  unsigned waited_ms = 0;
  std::vector<std::string> log;

  // The forms a text goes out with follow it: " html{...} rtf{...}".
  std::optional<std::uint32_t> PutTextOnClipboard(std::string_view text, const ItemFormats& formats,
                                                  bool local_only) override {
    std::string written(text);
    if (!formats.html.empty()) written += " html{" + formats.html + "}";
    if (!formats.rtf.empty()) written += " rtf{" + formats.rtf + "}";
    return Write(local_only ? "local-only text" : "text", written);
  }
  std::optional<std::uint32_t> PutFilesOnClipboard(std::string_view path_list, bool local_only) override {
    return Write(local_only ? "local-only files" : "files", path_list);
  }
  std::optional<std::uint32_t> PutPictureOnClipboard(std::string_view png, bool local_only) override {
    return Write(local_only ? "local-only picture" : "picture", png);
  }
  // Whether the target takes each picture in turn; it takes all once these run out.
  std::vector<bool> takes;
  bool WaitUntilPictureTaken() override {
    const bool taken = takes.empty() || takes.front();
    if (!takes.empty()) takes.erase(takes.begin());
    log.push_back(taken ? "taken" : "not taken");
    return taken;
  }
  bool Exists() override { return target_exists; }
  void BringToFront() override { in_front = target_comes; }
  bool IsInFront() override { return in_front; }
  void Pause(unsigned ms) override { waited_ms += ms; }
  void TypePaste() override { log.push_back(in_front ? "keys to target" : "keys elsewhere"); }
  std::optional<std::uint32_t> Write(const std::string& format, std::string_view bytes) {
    log.push_back(format + ": " + std::string(bytes));
    if (!write_succeeds) return std::nullopt;
    return ++sequence;
  }
};

// Gives each test lists 0 (texts) and 1 (files) with two items each, and 2 and 3, a text and a
// file list left empty. Tests refer to lists and items by these numbers.
class PasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.OnNewDocument();
    doc.AddTextList("empty texts");
    doc.AddFileList("empty files");
    // Inserted in reverse, as each goes to the top: "alpha" ends as item 0 and "beta" as item 1,
    // and likewise "C:\one" before "C:\two".
    doc.InsertAtTop(0, "beta");
    doc.InsertAtTop(0, "alpha");
    doc.InsertAtTop(1, "C:\\two");
    doc.InsertAtTop(1, "C:\\one");
  }
  // The one fake fills three roles, which keeps writes and keys in a single order. What a paste
  // stores in `changes` is seen in the fixture afterwards, so a context can be built anew for each
  // call.
  PasteContext Context() { return {doc, changes, exchange, exchange, exchange}; }

  CSTWDoc doc;
  ClipboardChanges changes;
  FakeExchange exchange;
};

TEST_F(PasteTest, LocalOnlyItemsGoOutMarkedAndMarkAWholePasteTheyAreIn) {
  // Marks "beta" and "C:\one". Pasting all of list 0 therefore goes out local-only because of
  // "beta", while a paste of item 0 alone stays unmarked.
  doc.MarkLocalOnly(0, 1);
  doc.MarkLocalOnly(1, 0);
  doc.SelectList(0);
  PasteSelectedItem(Context(), 0);
  PasteSelectedItem(Context(), 1);
  PasteAll(Context());
  const int unmarked[] = {0};
  PasteItems(Context(), unmarked);
  const int with_marked[] = {0, 1};
  PasteItems(Context(), with_marked);
  doc.SelectList(1);
  PasteSelectedItem(Context(), 0);
  PasteSelectedItem(Context(), 1);
  doc.SelectList(2);
  PasteAll(Context());
  std::vector<std::string> writes;
  // Only the marking of the writes matters here, so the keystroke lines are dropped.
  for (const std::string& line : exchange.log) {
    if (line.rfind("keys", 0) != 0) writes.push_back(line);
  }
  // A single selected text goes out as it is, while PasteAll and PasteItems end each item with
  // "\r\n", even when there is just one. The files carry two NULs: one ends the path, one the
  // list.
  EXPECT_THAT(writes, ElementsAre("text: alpha", "local-only text: beta", "local-only text: alpha\r\nbeta\r\n",
                                  "text: alpha\r\n", "local-only text: alpha\r\nbeta\r\n",
                                  std::string("local-only files: C:\\one") + '\0' + '\0',
                                  std::string("files: C:\\two") + '\0' + '\0', "text: "));
}

TEST_F(PasteTest, SelectedTextItemGoesOutThenTheKeysOnceTheTargetIsInFront) {
  doc.SelectList(0);
  EXPECT_EQ(PasteSelectedItem(Context(), 1), PasteOutcome::kPasted);
  EXPECT_THAT(exchange.log, ElementsAre("text: beta", "keys to target"));
}

// The number the writer read while the clipboard still held our write is
// the change the capture skips, for every kind of paste.
TEST_F(PasteTest, OurChangeIsRememberedByTheNumberOfOurWrite) {
  doc.SelectList(0);
  PasteSelectedItem(Context(), 0);
  // Counted from 41, one write for each paste gives 42, 43, 44 and 45. A paste that wrote twice
  // would shift the numbers.
  EXPECT_EQ(changes.own_write, 42u);
  PasteAll(Context());
  EXPECT_EQ(changes.own_write, 43u);
  doc.SelectList(1);
  const int items[] = {1};
  PasteItems(Context(), items);
  EXPECT_EQ(changes.own_write, 44u);
  // Even when the target never comes: the change on the clipboard is ours.
  exchange.target_comes = false;
  PasteAll(Context());
  EXPECT_EQ(changes.own_write, 45u);
}

// Where the target is decides whether the keys go; the item is on the
// clipboard in every case but a failed write.
TEST_F(PasteTest, TheKeysGoOnlyToATargetInFront) {
  struct Case {
    const char* what;
    bool write_succeeds, target_exists, target_comes;
    PasteOutcome outcome;
    std::vector<std::string> log;
  };
  // Each row after the first changes one condition. With no target, target_comes stays true, so it
  // is the missing window that holds the keys back and not a failure to come to the front.
  const std::vector<Case> cases = {
      {"target comes", true, true, true, PasteOutcome::kPasted, {"text: alpha", "keys to target"}},
      {"target never comes", true, true, false, PasteOutcome::kTargetNotInFront, {"text: alpha"}},
      {"no target", true, false, true, PasteOutcome::kNoTarget, {"text: alpha"}},
      {"write fails", false, true, true, PasteOutcome::kNotWritten, {"text: alpha"}},
  };
  doc.SelectList(0);
  for (const Case& c : cases) {
    // A fresh fake has its number back at 41 and no window in front, and `changes` is emptied, so
    // 42 or 0 in own_write comes from this case alone.
    exchange = FakeExchange();
    exchange.write_succeeds = c.write_succeeds;
    exchange.target_exists = c.target_exists;
    exchange.target_comes = c.target_comes;
    changes = {};
    EXPECT_EQ(PasteSelectedItem(Context(), 0), c.outcome) << c.what;
    EXPECT_EQ(exchange.log, c.log) << c.what;
    EXPECT_EQ(changes.own_write, c.write_succeeds ? 42u : 0u) << c.what;
  }
}

TEST_F(PasteTest, SelectedFileItemGoesOutAsAListOfOnePath) {
  doc.SelectList(1);
  PasteSelectedItem(Context(), 0);
  // The s suffix keeps the two NULs; as a plain literal the string would end at the first.
  EXPECT_THAT(exchange.log, ElementsAre("files: C:\\one\0\0"s, "keys to target"));
}

// Plain text: a text item's text alone, a file item's path as a text; the
// mark of a local-only item goes with it.
TEST_F(PasteTest, PlainTextIsTheItemsTextAloneAndAFilesPath) {
  doc.MarkLocalOnly(1, 1);
  struct Case {
    int list, item;
    std::string written;
  };
  // The file's path is written through the text call, so it has no NULs behind it, unlike the same
  // item pasted as copied.
  for (const Case& c :
       {Case{0, 1, "text: beta"}, Case{1, 0, "text: C:\\one"}, Case{1, 1, "local-only text: C:\\two"}}) {
    exchange.log.clear();
    doc.SelectList(c.list);
    EXPECT_EQ(PasteSelectedItem(Context(), c.item, PasteForm::kPlainText), PasteOutcome::kPasted) << c.written;
    EXPECT_THAT(exchange.log, ElementsAre(c.written, "keys to target"));
  }
  exchange.log.clear();
  // Item 2 is one past the two files: nothing is written and no keys go out.
  EXPECT_EQ(PasteSelectedItem(Context(), 2, PasteForm::kPlainText), PasteOutcome::kNothing);
  EXPECT_THAT(exchange.log, IsEmpty());
}

// A text list whose items came with forms: the first with both, the second
// with RTF alone, the third plain (and empty), the fourth with HTML whose
// header names no fragment.
class FormattedPasteTest : public PasteTest {
 protected:
  void SetUp() override {
    // Must come first: it makes lists 0 to 3, and the list added next becomes 4, the value of
    // kList.
    PasteTest::SetUp();
    doc.AddTextList("formatted");
    // Append adds at the bottom, unlike InsertAtTop, so the item numbers follow the order of these
    // calls.
    doc.Append(kList, "bold", kItemFlagsNone, {kBoldHtml, "{\\rtf1 \\b bold}"});
    doc.Append(kList, "a < b", kItemFlagsNone, {"", "{\\rtf1 a < b}"});
    doc.Append(kList, "");
    doc.Append(kList, "odd", kItemFlagsNone, {"<i>no header</i>", ""});
    doc.SelectList(kList);
  }
  std::string Written() {
    // A paste that works logs two lines, the write and the keys. EXPECT does not end the function,
    // so the empty log is handled below, where front() on it would be undefined.
    EXPECT_EQ(exchange.log.size(), 2u);
    return exchange.log.empty() ? "" : exchange.log.front();
  }
  static constexpr int kList = 4;
  // Initialised when the fixture is constructed, before SetUp uses it.
  const std::string kBoldHtml = HtmlFormatBlock("<b>bold</b>");
};

TEST_F(FormattedPasteTest, OneItemGoesOutWithTheFormsItWasCopiedWithUnlessAsPlainText) {
  struct Case {
    const char* what;
    int item;
    PasteForm form;
    std::string written;
  };
  // The doubled braces are the fake's own pair around the RTF's pair. The last row pastes the same
  // item as the first and must lose both forms.
  const std::vector<Case> cases = {
      {"both forms", 0, PasteForm::kAsCopied, "text: bold html{" + kBoldHtml + "} rtf{{\\rtf1 \\b bold}}"},
      {"RTF alone", 1, PasteForm::kAsCopied, "text: a < b rtf{{\\rtf1 a < b}}"},
      {"plain", 2, PasteForm::kAsCopied, "text: "},
      {"as plain text", 0, PasteForm::kPlainText, "text: bold"},
  };
  for (const Case& c : cases) {
    exchange.log.clear();
    PasteSelectedItem(Context(), c.item, c.form);
    EXPECT_EQ(Written(), c.written) << c.what;
  }
}

// Several items: one CF_HTML of a <div> per item (its fragment, else its text
// as HTML), no RTF; one item keeps its own forms; none with HTML gives none.
TEST_F(FormattedPasteTest, SeveralItemsGoOutWithOneHtmlOfEveryItemInTurnAndNoRtf) {
  struct Case {
    std::vector<int> items;
    std::string written;
  };
  // In the first row item 1 has no HTML, so its text is escaped; the empty item 2 becomes a <div>
  // with a <br>; item 3 has HTML without a fragment and falls back to its text. In the last row
  // neither item has HTML, so plain text goes out alone and the RTF of item 1 is dropped too.
  const std::vector<Case> cases = {
      {{0, 1, 2, 3},
       "text: bold\r\na < b\r\n\r\nodd\r\n html{" +
           HtmlFormatBlock("<div><b>bold</b></div><div>a &lt; b</div><div><br></div><div>odd</div>") + "}"},
      {{1, 0}, "text: a < b\r\nbold\r\n html{" + HtmlFormatBlock("<div>a &lt; b</div><div><b>bold</b></div>") + "}"},
      {{0}, "text: bold\r\n html{" + kBoldHtml + "} rtf{{\\rtf1 \\b bold}}"},
      {{1}, "text: a < b\r\n rtf{{\\rtf1 a < b}}"},
      {{1, 2}, "text: a < b\r\n\r\n"},
  };
  for (const Case& c : cases) {
    exchange.log.clear();
    PasteItems(Context(), c.items);
    EXPECT_EQ(Written(), c.written) << c.items.size();
  }
  // PasteAll must give the same result as PasteItems with every item listed in order.
  exchange.log.clear();
  PasteAll(Context());
  EXPECT_EQ(Written(), cases[0].written);
}

TEST_F(PasteTest, NoSelectionOrOneBeyondTheListDoesNothing) {
  doc.SelectList(0);
  // List 0 has two items, so 2 is the first index past the end; -1 stands for no selection.
  for (int selected : {-1, 2, 3}) {
    EXPECT_EQ(PasteSelectedItem(Context(), selected), PasteOutcome::kNothing) << selected;
    EXPECT_THAT(exchange.log, IsEmpty()) << selected;
    EXPECT_EQ(changes.own_write, 0u) << selected;
  }
}

// A list of three pictures (their bytes stand for PNGs), the second marked
// local-only.
class PicturePasteTest : public PasteTest {
 protected:
  void SetUp() override {
    PasteTest::SetUp();
    doc.AddPictureList("pictures");
    for (const char* png : {"png 1", "png 2", "png 3"}) doc.Append(kList, png);
    doc.MarkLocalOnly(kList, 1);
    doc.SelectList(kList);
  }
  static constexpr int kList = 4;
};

TEST_F(PicturePasteTest, OnePictureGoesOutAsItselfAndAsPlainTextNotAtAll) {
  EXPECT_EQ(PasteSelectedItem(Context(), 1), PasteOutcome::kPasted);
  EXPECT_THAT(exchange.log, ElementsAre("local-only picture: png 2", "keys to target"));
  EXPECT_EQ(changes.own_write, 42u);

  exchange.log.clear();
  EXPECT_EQ(PasteSelectedItem(Context(), 0, PasteForm::kPlainText), PasteOutcome::kNothing);
  EXPECT_EQ(PasteSelectedItem(Context(), 3), PasteOutcome::kNothing);
  EXPECT_THAT(exchange.log, IsEmpty());
  EXPECT_EQ(changes.own_write, 42u);
}

// Each picture is a paste of its own, top first, with its own mark; the
// next is written only once the target has taken the one before, and not
// after the last.
TEST_F(PicturePasteTest, PasteAllPastesEachPictureOnceTheTargetHasTakenTheOneBefore) {
  EXPECT_EQ(PasteAll(Context()), PasteOutcome::kPasted);
  EXPECT_THAT(exchange.log, ElementsAre("picture: png 1", "keys to target", "taken", "local-only picture: png 2",
                                        "keys to target", "taken", "picture: png 3", "keys to target"));
  EXPECT_EQ(changes.own_write, 44u);

  exchange.log.clear();
  const int found[] = {2, 7, 0};
  EXPECT_EQ(PasteItems(Context(), found), PasteOutcome::kPasted);
  EXPECT_THAT(exchange.log,
              ElementsAre("picture: png 3", "keys to target", "taken", "picture: png 1", "keys to target"));
}

// A target that does not take a picture ends the run, and says so; so does
// a failed write or a target that is not in front, with that outcome.
TEST_F(PicturePasteTest, ARunEndsWhereAPictureIsNotTakenOrCannotBePasted) {
  struct Case {
    const char* what;
    std::vector<bool> takes;
    bool write_succeeds, target_comes;
    PasteOutcome outcome;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"first not taken", {false}, true, true, PasteOutcome::kPictureNotTaken,
       {"picture: png 1", "keys to target", "not taken"}},
      {"second not taken", {true, false}, true, true, PasteOutcome::kPictureNotTaken,
       {"picture: png 1", "keys to target", "taken", "local-only picture: png 2", "keys to target", "not taken"}},
      {"write fails", {}, false, true, PasteOutcome::kNotWritten, {"picture: png 1"}},
      {"target away", {}, true, false, PasteOutcome::kTargetNotInFront, {"picture: png 1"}},
  };
  for (const Case& c : cases) {
    exchange = FakeExchange();
    exchange.takes = c.takes;
    exchange.write_succeeds = c.write_succeeds;
    exchange.target_comes = c.target_comes;
    EXPECT_EQ(PasteAll(Context()), c.outcome) << c.what;
    EXPECT_EQ(exchange.log, c.log) << c.what;
  }
}

TEST_F(PicturePasteTest, AnEmptyPicturesListPastesNothing) {
  doc.ClearList(kList);
  EXPECT_EQ(PasteAll(Context()), PasteOutcome::kNothing);
  EXPECT_THAT(exchange.log, IsEmpty());
  EXPECT_EQ(changes.own_write, 0u);
}

TEST_F(PasteTest, FailedWriteSendsNoKeysAndRemembersNoChange) {
  exchange.write_succeeds = false;
  doc.SelectList(0);
  EXPECT_EQ(PasteSelectedItem(Context(), 0), PasteOutcome::kNotWritten);
  doc.SelectList(1);
  EXPECT_EQ(PasteAll(Context()), PasteOutcome::kNotWritten);
  EXPECT_EQ(changes.own_write, 0u);
  for (const std::string& entry : exchange.log) EXPECT_EQ(entry.find("keys"), std::string::npos) << entry;
  // One write each for the text and the file paste: a failed write is not tried again.
  EXPECT_EQ(exchange.log.size(), 2u);
}

TEST_F(PasteTest, PasteAllJoinsEveryItemTopFirst) {
  struct Case {
    int list;
    std::string written;
  };
  // An empty list is still pasted: no text at all for list 2, and for list 3 the single NUL that
  // ends a list of paths.
  for (const Case& c : {Case{0, "text: alpha\r\nbeta\r\n"}, Case{1, "files: C:\\one\0C:\\two\0\0"s},
                        Case{2, "text: "}, Case{3, "files: \0"s}}) {
    exchange.log.clear();
    doc.SelectList(c.list);
    PasteAll(Context());
    EXPECT_THAT(exchange.log, ElementsAre(c.written, "keys to target")) << c.list;
  }
}

TEST_F(PasteTest, PasteItemsJoinsTheChosenItemsInTheOrderGiven) {
  struct Case {
    int list;
    std::vector<int> items;
    std::string written;
  };
  // {1, 0} keeps the caller's order against that of the list. In {0, 7, -1} the indexes outside
  // the list are passed over and the rest still goes out. An empty choice writes an empty text.
  for (const Case& c : {Case{0, {1}, "text: beta\r\n"}, Case{0, {1, 0}, "text: beta\r\nalpha\r\n"},
                        Case{0, {0, 7, -1}, "text: alpha\r\n"}, Case{0, {}, "text: "},
                        Case{1, {1}, "files: C:\\two\0\0"s}}) {
    exchange.log.clear();
    doc.SelectList(c.list);
    PasteItems(Context(), c.items);
    EXPECT_THAT(exchange.log, ElementsAre(c.written, "keys to target")) << c.written;
  }
}

TEST_F(PasteTest, PasteChangesNoListNorSelection) {
  // A copy taken before the pastes, so each list can be compared with its earlier state.
  const CSTWDoc before = doc;
  doc.SelectList(1);
  PasteSelectedItem(Context(), 1);
  PasteAll(Context());
  EXPECT_EQ(doc.Current(), 1);
  for (int list = 0; list < doc.ListCount(); ++list) EXPECT_EQ(doc.List(list), before.List(list));
}

TEST(DropFilesTest, HeaderThenThePathList) {
  const std::string one = DropFilesBlock(PathList(std::vector<std::string>{"C:\\a.txt"}));
  // The header is five fields of four bytes, one literal each. The first, 0x14, is 20, the offset
  // at which the paths begin; the last is the flag for wide characters, here 0.
  EXPECT_EQ(one, "\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "C:\\a.txt\0\0"s);
  EXPECT_EQ(one.size(), 20u + 8 + 2);

  const std::string two = DropFilesBlock(PathList(std::vector<std::string>{"P1", "Q22"}));
  // Header, "P1" and its NUL, "Q22" and its NUL, then the NUL that ends the list: 28 bytes.
  EXPECT_EQ(two.size(), 20u + 2 + 1 + 3 + 1 + 1);
  EXPECT_EQ(two.substr(20), "P1\0Q22\0\0"s);

  const std::string none = DropFilesBlock(PathList(std::vector<std::string>{}));
  EXPECT_EQ(none.size(), 21u);
  EXPECT_EQ(none.back(), '\0');
}

TEST(DropFilesTest, CodePagePathsStaySingleByteOthersMakeTheWholeListWide) {
  const std::string latin = DropFilesBlock(PathList(std::vector<std::string>{"C:\\\u00E9t\u00E9"}));
  EXPECT_EQ(latin, "\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "C:\\\xE9t\xE9\0\0"s);

  const std::string mixed = DropFilesBlock(PathList(std::vector<std::string>{"a", "\u03A9\u65E5\U0001F600"}));
  // One path outside the code page turns the flag to 1 and makes "a" two bytes wide as well.
  // Characters are UTF-16, low byte first: U+03A9 is A9 03, and U+1F600 is the surrogate pair D83D
  // DE00, so 3D D8 00 DE. Both kinds of NUL are two bytes wide too.
  EXPECT_EQ(mixed, "\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x01\0\0\0"
                   "a\0\0\0" "\xA9\x03\xE5\x65\x3D\xD8\x00\xDE\0\0" "\0\0"s);
}

}  // namespace
}  // namespace stw
