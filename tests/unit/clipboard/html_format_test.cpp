/*
 * Checks the block that carries an HTML fragment on the clipboard, built and read back, and the
 * turning of plain text into HTML. A built block is read twice, by the test's own Offset and by
 * HtmlFragment, so a mistake shared by builder and reader still shows. Blocks written by hand then
 * lead HtmlFragment from the offsets to the comments and on to no fragment at all.
 */
#include "clipboard/html_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stw {
namespace {

using namespace std::string_literals;

// The number a header line "name:..." gives, read here on its own.
std::size_t Offset(const std::string& block, const std::string& name) {
  // The newline in front makes the name start its line, so a longer name that ends in it is not
  // matched. The 2 added skips that newline and the colon; stoul stops at the carriage return
  // after the digits.
  const std::size_t line = block.find("\n" + name + ":");
  EXPECT_NE(line, std::string::npos) << name;
  return std::stoul(block.substr(line + name.size() + 2));
}

TEST(HtmlFormatTest, ABuiltBlockNamesItsDocumentAndItsFragmentExactly) {
  // The fourth fragment holds the closing comment itself, so a search for comments would cut it
  // short and only the offsets give it back whole. The long one pushes the end offsets to six
  // digits.
  for (const std::string& fragment : {""s, "<b>bold</b>"s, "caf\u00E9 \u65E5\u672C <i>x</i>"s,
                                     "<!--EndFragment--> inside"s, std::string(100000, 'x')}) {
    const std::string block = HtmlFormatBlock(fragment);
    EXPECT_EQ(block.rfind("Version:0.9\r\n", 0), 0u);
    const std::size_t start_html = Offset(block, "StartHTML");
    const std::size_t end_html = Offset(block, "EndHTML");
    const std::size_t start_fragment = Offset(block, "StartFragment");
    const std::size_t end_fragment = Offset(block, "EndFragment");
    EXPECT_EQ(block.substr(start_html, 6), "<html>");
    EXPECT_EQ(end_html, block.size());
    EXPECT_EQ(block.substr(end_html - 7), "</html>");
    EXPECT_EQ(block.substr(start_fragment, end_fragment - start_fragment), fragment);
    EXPECT_EQ(block.substr(start_fragment - 20, 20), "<!--StartFragment-->");
    EXPECT_EQ(block.substr(end_fragment, 18), "<!--EndFragment-->");
    EXPECT_EQ(HtmlFragment(block), fragment);
  }
}

TEST(HtmlFormatTest, TheFragmentIsFoundByTheOffsetsElseByTheComments) {
  const std::string browser =
      "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000196\r\nStartFragment:0000000141\r\n"
      "EndFragment:0000000160\r\n<html>\r\n<body>\r\n<!--StartFragment--><b>from offsets</b><!--EndFragment-->\r\n"
      "</body>\r\n</html>";
  struct Case {
    const char* what;
    std::string block;
    std::optional<std::string> fragment;
  };
  // The good offsets are exact byte counts: with unpadded ones the header lines take 18 + 16 = 34
  // bytes and "<p>" three more, so "abc" is 37 to 40. The bad ones must fall back to the comments.
  // Were "XStartFragment:0" taken for the real name, the result would be "X" and not "g".
  const Case cases[] = {
      {"a browser's block", browser, "<b>from offsets</b>"},
      {"no context: StartHTML -1",
       "Version:1.0\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:0000000102\r\nEndFragment:0000000107\r\n"
       "SourceURL:x\r\nhello",
       "hello"},
      {"unpadded offsets", "StartFragment:37\r\nEndFragment:40\r\n<p>abc</p>", "abc"},
      {"offsets past the block", "StartFragment:30\r\nEndFragment:900\r\n<!--StartFragment-->c<!--EndFragment-->", "c"},
      {"start after end", "StartFragment:40\r\nEndFragment:39\r\n<!--StartFragment-->d<!--EndFragment-->", "d"},
      {"an offset of -1", "StartFragment:-1\r\nEndFragment:-1\r\n<!--StartFragment-->e<!--EndFragment-->", "e"},
      {"an offset no block can reach",
       "StartFragment:99999999999999999999999\r\nEndFragment:1\r\n<!--StartFragment-->f<!--EndFragment-->", "f"},
      {"a name that only ends like one",
       "XStartFragment:0\r\nXEndFragment:1\r\n<!--StartFragment-->g<!--EndFragment-->", "g"},
      {"comments only", "<html><body><!--StartFragment-->h<!--EndFragment--></body></html>", "h"},
      {"an opening comment alone", "<html><!--StartFragment-->i</html>", std::nullopt},
      {"neither", "<html><body>j</body></html>", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> fragment = HtmlFragment(c.block);
    EXPECT_EQ(fragment ? std::optional<std::string>(*fragment) : std::nullopt, c.fragment) << c.what;
  }
}

TEST(HtmlFormatTest, TextBecomesHtmlThatShowsIt) {
  struct Case {
    std::string text, html;
  };
  // "\r\n" is one break, but "\n\r" is two, since the pair counts only in that order.
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
      {"<b>not bold</b>", "&lt;b&gt;not bold&lt;/b&gt;"},
      {"one\r\ntwo\nthree\rfour", "one<br>two<br>three<br>four"},
      {"\r\n\r\n", "<br><br>"},
      {"\n\r", "<br><br>"},
      {"end\r", "end<br>"},
      {"caf\u00E9 \u65E5\u672C", "caf\u00E9 \u65E5\u672C"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlOfText(c.text), c.html) << c.text;
}

}  // namespace
}  // namespace stw
