// A text's HTML and RTF forms on Wine's real clipboard: read beside the text
// at the notice, byte for byte, unless too large or private; kept with the
// item; put back by a paste, where a second process reads the same bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "clipboard/clipboard_reader_win.h"
#include "clipboard/copy_privacy.h"
#include "clipboard/html_format.h"
#include "clipboard/text_forms.h"
#include "clipboard_fixture_win.h"
#include "peer_process_win.h"

namespace stw::test {
namespace {

using namespace std::string_literals;

Format Form(const char* name, const std::string& bytes) { return {RegisterClipboardFormatA(name), bytes}; }

const std::string kHtml =
    "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000189\r\nStartFragment:0000000141\r\n"
    "EndFragment:0000000153\r\n<html>\r\n<body>\r\n<!--StartFragment--><b>caf\xC3\xA9</b><!--EndFragment-->\r\n"
    "</body>\r\n</html>";
const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 caf\\'e9 \\b bold\\b0}";

using TextFormsReadTest = ClipboardTest;

TEST_F(TextFormsReadTest, TheFormsOfATextAreReadByteForByteUnlessTooLargeOrPrivate) {
  const std::string largest(kTextFormMaxBytes - 1, 'h');
  struct Case {
    const char* what;
    std::vector<Format> copy;
    std::string html, rtf;
    bool text_read;
  };
  const std::vector<Case> cases = {
      {"text with both forms", {Form(kHtmlFormatName, kHtml + '\0'), Form(kRtfFormatName, kRtf + '\0'), Text("caf\xE9")},
       kHtml, kRtf, true},
      {"a form up to its first NUL", {Form(kRtfFormatName, kRtf + "\0trailing"s), Text("t")}, "", kRtf, true},
      {"a form without a NUL", {Form(kHtmlFormatName, kHtml), Text("t")}, kHtml, "", true},
      {"forms without text are no text copy", {Form(kHtmlFormatName, kHtml + '\0'), Form(kRtfFormatName, kRtf + '\0')},
       "", "", false},
      {"a form of the largest size", {Form(kHtmlFormatName, largest + '\0'), Text("t")}, largest, "", true},
      {"a form one byte larger is left unread, the other kept",
       {Form(kHtmlFormatName, largest + "h\0"s), Form(kRtfFormatName, kRtf + '\0'), Text("t")}, "", kRtf, true},
      {"a private copy: nothing read",
       {Form(kViewerIgnoreFormat, "\0\0\0\0"s), Form(kHtmlFormatName, kHtml + '\0'), Text("t")}, "", "", false},
  };
  for (const Case& c : cases) {
    Copy(c.copy);
    const ClipboardSnapshot snapshot = TakeClipboardSnapshot(host.hwnd());
    EXPECT_TRUE(snapshot.read) << c.what;
    EXPECT_EQ(snapshot.text.has_value(), c.text_read) << c.what;
    // Compared by size first: a failure does not print 16 MB.
    EXPECT_EQ(snapshot.formats.html.size(), c.html.size()) << c.what;
    EXPECT_TRUE(snapshot.formats.html == c.html) << c.what;
    EXPECT_EQ(snapshot.formats.rtf, c.rtf) << c.what;
  }
}

class TextFormsRoundTripTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    // No window to paste into: the tests read the clipboard back.
    host.options.m_hTargetWnd = nullptr;
  }

  // A file of `bytes` in the temporary folder, for the copying process.
  std::string TempFile(const std::string& name, const std::string& bytes) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + name;
    UniqueKernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_NE(file.get(), INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    temp_files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& path : temp_files_) DeleteFileA(path.c_str());
  }

  const UINT html_ = RegisterClipboardFormatA(kHtmlFormatName);
  const UINT rtf_ = RegisterClipboardFormatA(kRtfFormatName);

 private:
  std::vector<std::string> temp_files_;
};

TEST_F(TextFormsRoundTripTest, AFormattedCopyFromASecondProcessIsPastedBackWithTheSameBytes) {
  const std::string html_file = TempFile("stw_forms.html", kHtml + '\0');
  const std::string rtf_file = TempFile("stw_forms.rtf", kRtf + '\0');
  const int before = host.exchange.filed();
  ASSERT_EQ(RunCopier(PeerPath() + " copy-formatted \"caf\u00E9\" \"HTML Format\" \"" + html_file +
                      "\" \"Rich Text Format\" \"" + rtf_file + "\""),
            0);
  WaitForNotice(before);
  ASSERT_THAT(Items(host.doc, 0), ::testing::ElementsAre("caf\u00E9"));
  ASSERT_NE(host.doc.Formats(0, 0), nullptr);
  EXPECT_EQ(*host.doc.Formats(0, 0), (ItemFormats{kHtml, kRtf}));

  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 0); });
  EXPECT_EQ(ReadBack(html_), kHtml + '\0');
  EXPECT_EQ(ReadBack(rtf_), kRtf + '\0');
  EXPECT_EQ(ReadBack(CF_UNICODETEXT), UnicodeBytes("caf\u00E9"));

  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 0, PasteForm::kPlainText); });
  EXPECT_EQ(ReadBack(html_), std::nullopt);
  EXPECT_EQ(ReadBack(rtf_), std::nullopt);
  EXPECT_EQ(ReadBack(CF_UNICODETEXT), UnicodeBytes("caf\u00E9"));
  EXPECT_EQ(host.doc.ItemCount(0), 1);
}

// Paste All of a formatted and a plain item: one CF_HTML whose offsets name
// both items in turn, as a second process finds them; no RTF.
TEST_F(TextFormsRoundTripTest, PasteAllGivesOneHtmlOfEveryItemThatASecondProcessReads) {
  Copy({Text("plain & simple")});
  Copy({Form(kHtmlFormatName, kHtml + '\0'), Form(kRtfFormatName, kRtf + '\0'), Text("caf\xE9")});
  PasteAndSettle([&] { host.exchange.PasteAll(host.doc); });
  const std::optional<std::string> html = ReadBack(html_);
  ASSERT_TRUE(html);
  ASSERT_EQ(html->back(), '\0');
  EXPECT_EQ(HtmlFragment(html->substr(0, html->size() - 1)),
            "<div><b>caf\xC3\xA9</b></div><div>plain &amp; simple</div>");
  EXPECT_EQ(ReadBack(rtf_), std::nullopt);
  EXPECT_EQ(ReadBack(CF_UNICODETEXT), UnicodeBytes("caf\u00E9\r\nplain & simple\r\n"));
}

// A copy that must stay on this computer keeps its forms, and its mark goes
// back on the clipboard with them.
TEST_F(TextFormsRoundTripTest, ALocalOnlyFormattedCopyGoesBackWithItsFormsAndItsMark) {
  Copy({Form(kCloudFormat, "\0\0\0\0"s), Form(kHtmlFormatName, kHtml + '\0'), Text("local")});
  ASSERT_TRUE(host.doc.IsLocalOnly(0, 0));
  ASSERT_NE(host.doc.Formats(0, 0), nullptr);
  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 0); });
  EXPECT_EQ(ReadBack(html_), kHtml + '\0');
  EXPECT_EQ(ReadBack(RegisterClipboardFormatA(kCloudFormat)), "\0\0\0\0"s);
}

}  // namespace
}  // namespace stw::test
