// Wide strings in collection files become the system's ANSI code page
// through WideCharToMultiByte; the test prefix runs with code page 1252.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "store/ansi_code_page.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

TEST(AnsiCodePageWinTest, WideStringsBecomeCodePage1252) {
  ASSERT_EQ(GetACP(), 1252u);
  EXPECT_EQ(WideToAnsi(u""), "");
  EXPECT_EQ(WideToAnsi(u"caf\u00E9 \u20AC\u0178"), "caf\xE9 \x80\x9F");
  // Not in the code page: one single byte stands for it.
  EXPECT_EQ(WideToAnsi(u"\u4E2D").size(), 1u);
}

TEST(AnsiCodePageWinTest, WideItemInAFileIsKeptAsAnsi) {
  CSTWDoc doc;
  doc.OnNewDocument();
  std::string image = doc.Serialize();
  image.resize(image.size() - 4);
  image += std::string("\x01\0\xFF\xFE\xFF\x04\xE9\0\xAC\x20\x0D\0\x0A\0\0\0", 16);
  doc.Deserialize(image);
  ASSERT_EQ(doc.ItemCount(0), 1);
  EXPECT_EQ(doc.Item(0, 0), "\xE9\x80\r\n");
}

}  // namespace
}  // namespace stw
