// Collection strings and the system's ANSI code page through the real
// MultiByteToWideChar and WideCharToMultiByte; the test prefix runs with
// code page 1252.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "store/ansi_code_page.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

TEST(AnsiCodePageWinTest, CodePage1252TextRoundTripsExactly) {
  ASSERT_EQ(GetACP(), 1252u);
  EXPECT_EQ(AnsiToUtf8(""), "");
  EXPECT_EQ(AnsiToUtf8("caf\xE9 \x80\x9F"), "caf\u00E9 \u20AC\u0178");
  EXPECT_EQ(Utf8ToAnsi("caf\u00E9 \u20AC\u0178"), "caf\xE9 \x80\x9F");
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  EXPECT_TRUE(Utf8ToAnsi(AnsiToUtf8(every_byte)) == every_byte);
}

TEST(AnsiCodePageWinTest, NoLookAlikeIsEverChosen) {
  // Windows would write these as "a", "A" and "?" without the round-trip check.
  for (const char* text : {"\u0101", "\uFF21", "\u4E2D", "\U0001F600", "\xED\xA0\xBD"}) {
    EXPECT_EQ(Utf8ToAnsi(text), std::nullopt) << text;
  }
}

TEST(AnsiCodePageWinTest, WideItemInAFileIsKeptWhole) {
  CSTWDoc doc;
  doc.OnNewDocument();
  std::string image = doc.Serialize();
  image.resize(image.size() - 4);
  image += std::string("\x01\0\xFF\xFE\xFF\x04\xE9\0\x16\x04\x0D\0\x0A\0\0\0", 16);
  doc.Deserialize(image);
  ASSERT_EQ(doc.ItemCount(0), 1);
  EXPECT_EQ(doc.Item(0, 0), "\u00E9\u0416\r\n");
}

}  // namespace
}  // namespace stw
