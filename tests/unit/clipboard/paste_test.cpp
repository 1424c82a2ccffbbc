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
// each keystroke with its target.
struct FakeExchange : ClipboardWriter, KeyInjector {
  bool* flag = nullptr;
  bool write_succeeds = true;
  std::vector<std::string> log;

  bool PutTextOnClipboard(std::string_view text) override { return Write("text", text); }
  bool PutFilesOnClipboard(std::string_view path_list) override { return Write("files", path_list); }
  void SendPasteKeystroke(void* target_window) override {
    log.push_back("keys to " + std::to_string(reinterpret_cast<std::uintptr_t>(target_window)));
  }
  bool Write(const std::string& format, std::string_view bytes) {
    log.push_back(format + (*flag ? " armed: " : " unarmed: ") + std::string(bytes));
    return write_succeeds;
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
  PasteContext Context() { return {doc, flag, target, exchange, exchange}; }

  CSTWDoc doc;
  bool flag = false;
  void* target = reinterpret_cast<void*>(0x1234);
  FakeExchange exchange;
};

TEST_F(PasteTest, SelectedTextItemGoesOutArmedThenTheKeys) {
  doc.SelectList(0);
  PasteSelectedItem(Context(), 1);
  EXPECT_THAT(exchange.log, ElementsAre("text armed: beta", "keys to 4660"));
  EXPECT_TRUE(flag);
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
