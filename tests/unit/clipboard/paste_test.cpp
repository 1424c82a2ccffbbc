#include "clipboard/paste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard/drop_files.h"

namespace stw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

// Logs each write with the own-write flag as it stood at that moment, and
// each keystroke with its target. A write moves the clipboard to change
// `sequence`; with `notice_within_write` its notice comes before the write
// returns, as the system sends it to a window of the writing thread.
struct FakeExchange : ClipboardWriter, KeyInjector {
  bool* flag = nullptr;
  bool write_succeeds = true;
  bool notice_within_write = false;
  std::uint32_t sequence = 41;
  std::vector<std::string> log;

  std::uint32_t SequenceNumber() override { return sequence; }

  bool PutTextOnClipboard(std::string_view text, bool local_only) override {
    return Write(local_only ? "local-only text" : "text", text);
  }
  bool PutFilesOnClipboard(std::string_view path_list, bool local_only) override {
    return Write(local_only ? "local-only files" : "files", path_list);
  }
  void SendPasteKeystroke(void* target_window) override {
    log.push_back("keys to " + std::to_string(reinterpret_cast<std::uintptr_t>(target_window)));
  }
  bool Write(const std::string& format, std::string_view bytes) {
    log.push_back(format + (*flag ? " armed: " : " unarmed: ") + std::string(bytes));
    if (!write_succeeds) return false;
    ++sequence;
    if (notice_within_write) *flag = false;  // what the capture does with it
    return true;
  }
};

class PasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.OnNewDocument();
    doc.AddTextList("empty texts");
    doc.AddFileList("empty files");
    doc.InsertAtTop(0, "beta");
    doc.InsertAtTop(0, "alpha");
    doc.InsertAtTop(1, "C:\\two");
    doc.InsertAtTop(1, "C:\\one");
    exchange.flag = &flag;
  }
  PasteContext Context() { return {doc, flag, changes, target, exchange, exchange}; }

  CSTWDoc doc;
  bool flag = false;
  ClipboardChanges changes;
  void* target = reinterpret_cast<void*>(0x1234);
  FakeExchange exchange;
};

TEST_F(PasteTest, LocalOnlyItemsGoOutMarkedAndMarkAWholePasteTheyAreIn) {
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
  for (const std::string& line : exchange.log) {
    if (line.rfind("keys", 0) != 0) writes.push_back(line);
  }
  EXPECT_THAT(writes, ElementsAre("text armed: alpha", "local-only text armed: beta",
                                  "local-only text armed: alpha\r\nbeta\r\n", "text armed: alpha\r\n",
                                  "local-only text armed: alpha\r\nbeta\r\n",
                                  std::string("local-only files armed: C:\\one") + '\0' + '\0',
                                  std::string("files armed: C:\\two") + '\0' + '\0', "text armed: "));
}

TEST_F(PasteTest, SelectedTextItemGoesOutArmedThenTheKeys) {
  doc.SelectList(0);
  PasteSelectedItem(Context(), 1);
  EXPECT_THAT(exchange.log, ElementsAre("text armed: beta", "keys to 4660"));
}

// The flag is armed only during the write; the change the write made is
// left for a notice still to come, and only then.
TEST_F(PasteTest, OurChangeIsRememberedUnlessItsNoticeCameWithinTheWrite) {
  struct Case {
    bool armed_before, notice_within_write;
    std::uint32_t own_write;
  };
  for (const Case& c : {Case{false, false, 42}, Case{false, true, 0}, Case{true, false, 42}}) {
    flag = c.armed_before;
    changes = {};
    exchange.sequence = 41;
    exchange.notice_within_write = c.notice_within_write;
    doc.SelectList(0);
    PasteSelectedItem(Context(), 0);
    EXPECT_EQ(flag, c.armed_before) << c.notice_within_write;
    EXPECT_EQ(changes.own_write, c.own_write) << c.notice_within_write;
  }
  doc.SelectList(1);
  changes = {};
  exchange.notice_within_write = true;
  PasteAll(Context());
  EXPECT_EQ(changes.own_write, 0u);
  exchange.notice_within_write = false;
  PasteAll(Context());
  EXPECT_EQ(changes.own_write, exchange.sequence);
  EXPECT_NE(changes.own_write, 0u);
}

TEST_F(PasteTest, SelectedFileItemGoesOutAsAListOfOnePath) {
  doc.SelectList(1);
  PasteSelectedItem(Context(), 0);
  EXPECT_THAT(exchange.log, ElementsAre("files armed: C:\\one\0\0"s, "keys to 4660"));
}

TEST_F(PasteTest, NoSelectionOrOneBeyondTheListDoesNothing) {
  doc.SelectList(0);
  for (int selected : {-1, 2, 3}) {
    PasteSelectedItem(Context(), selected);
    EXPECT_THAT(exchange.log, IsEmpty()) << selected;
    EXPECT_FALSE(flag) << selected;
  }
}

TEST_F(PasteTest, FailedWriteSendsNoKeysAndRestoresTheFlag) {
  exchange.write_succeeds = false;
  for (bool before : {false, true}) {
    flag = before;
    doc.SelectList(0);
    PasteSelectedItem(Context(), 0);
    EXPECT_EQ(flag, before);
    doc.SelectList(1);
    PasteAll(Context());
    EXPECT_EQ(flag, before);
    EXPECT_EQ(changes.own_write, 0u);
  }
  for (const std::string& entry : exchange.log) EXPECT_EQ(entry.find("keys"), std::string::npos) << entry;
  EXPECT_EQ(exchange.log.size(), 4u);
}

TEST_F(PasteTest, PasteAllJoinsEveryItemTopFirst) {
  struct Case {
    int list;
    std::string written;
  };
  for (const Case& c : {Case{0, "text armed: alpha\r\nbeta\r\n"}, Case{1, "files armed: C:\\one\0C:\\two\0\0"s},
                        Case{2, "text armed: "}, Case{3, "files armed: \0"s}}) {
    exchange.log.clear();
    flag = false;
    doc.SelectList(c.list);
    PasteAll(Context());
    EXPECT_THAT(exchange.log, ElementsAre(c.written, "keys to 4660")) << c.list;
  }
}

TEST_F(PasteTest, PasteItemsJoinsTheChosenItemsInTheOrderGiven) {
  struct Case {
    int list;
    std::vector<int> items;
    std::string written;
  };
  for (const Case& c : {Case{0, {1}, "text armed: beta\r\n"}, Case{0, {1, 0}, "text armed: beta\r\nalpha\r\n"},
                        Case{0, {0, 7, -1}, "text armed: alpha\r\n"}, Case{0, {}, "text armed: "},
                        Case{1, {1}, "files armed: C:\\two\0\0"s}}) {
    exchange.log.clear();
    flag = false;
    doc.SelectList(c.list);
    PasteItems(Context(), c.items);
    EXPECT_THAT(exchange.log, ElementsAre(c.written, "keys to 4660")) << c.written;
  }
}

TEST_F(PasteTest, PasteChangesNoListNorSelection) {
  const CSTWDoc before = doc;
  doc.SelectList(1);
  PasteSelectedItem(Context(), 1);
  PasteAll(Context());
  EXPECT_EQ(doc.Current(), 1);
  for (int list = 0; list < doc.ListCount(); ++list) EXPECT_EQ(doc.List(list), before.List(list));
}

TEST(DropFilesTest, HeaderThenThePathList) {
  const std::string one = DropFilesBlock(PathList(std::vector<std::string>{"C:\\a.txt"}));
  EXPECT_EQ(one, "\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "C:\\a.txt\0\0"s);
  EXPECT_EQ(one.size(), 20u + 8 + 2);

  const std::string two = DropFilesBlock(PathList(std::vector<std::string>{"P1", "Q22"}));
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
  EXPECT_EQ(mixed, "\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x01\0\0\0"
                   "a\0\0\0" "\xA9\x03\xE5\x65\x3D\xD8\x00\xDE\0\0" "\0\0"s);
}

}  // namespace
}  // namespace stw
