// A text's HTML and RTF forms on Wine's real clipboard: read beside the text
// at the notice, byte for byte, unless too large or private.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "clipboard/clipboard_reader_win.h"
#include "clipboard/copy_privacy.h"
#include "clipboard/text_forms.h"
#include "clipboard_fixture_win.h"

namespace stw::test {
namespace {

using namespace std::string_literals;

Format Form(const char* name, const std::string& bytes) { return {RegisterClipboardFormatA(name), bytes}; }

const std::string kHtml =
    "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000196\r\nStartFragment:0000000141\r\n"
    "EndFragment:0000000160\r\n<html>\r\n<body>\r\n<!--StartFragment--><b>caf\xC3\xA9</b><!--EndFragment-->\r\n"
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
    EXPECT_EQ(snapshot.html.size(), c.html.size()) << c.what;
    EXPECT_TRUE(snapshot.html == c.html) << c.what;
    EXPECT_EQ(snapshot.rtf, c.rtf) << c.what;
  }
}

}  // namespace
}  // namespace stw::test
