// Wide strings of a collection file, read and written: every UTF-16 string
// comes back unit for unit. Built natively and for Windows, where the real
// ANSI code page decides which strings stay single-byte.
#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store_test_support.h"

namespace stw {
namespace {

// One string to read and write, as UTF-16 units so that lone surrogates can be given.
// `written_wide` tells whether the writer must use the wide form.
struct WideCase {
  const char* what;
  std::u16string units;
  // The single-byte form a string the code page holds is written in.
  bool written_wide;
};

std::u16string LongText() {
  // Each round adds 6 units, as the character beyond U+FFFF takes two. The loop stops at 74,568
  // units, past 0xFFFF, so the length needs its 4-byte form.
  std::u16string text;
  while (text.size() < 0x12345) text += u"\u65E5\u672C\U0001F600 \u0395";
  return text;
}

// The wide form as a file holds it: marker, length prefix, units.
std::string WideImage(std::u16string_view units) {
  std::string image = "\xFF\xFE\xFF";
  const std::uint64_t length = units.size();
  const auto put = [&image](std::uint64_t value, int size) {
    // Low byte first, for lengths and units alike.
    for (int i = 0; i < size; ++i, value >>= 8) image.push_back(static_cast<char>(value & 0xFF));
  };
  // The all-ones value of each size announces the next size, so it cannot be a length itself. 254
  // is the single byte FE, 255 becomes FF FF 00, and from 0xFFFF on the length is FF FF FF and
  // four bytes.
  if (length < 0xFF) {
    put(length, 1);
  } else {
    put(0xFF, 1);
    if (length < 0xFFFF) {
      put(length, 2);
    } else {
      put(0xFFFF, 2);
      put(length, 4);
    }
  }
  for (char16_t unit : units) put(unit, 2);
  return image;
}

// GoogleTest finds this by the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const WideCase& example, std::ostream* os) { *os << example.what; }

class WideStringTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideStringTest, ReadWholeAndWrittenBackUnitForUnit) {
  const WideCase& example = GetParam();
  // The "tail" shows that reading stops exactly at the end of the string.
  const std::string image = WideImage(example.units) + "tail";
  MemorySource source(image);
  ArchiveReader in(source);
  const std::string text = in.ReadString();
  // Compared inside EXPECT_TRUE, so a failure prints the case's name and not tens of thousands of
  // units.
  EXPECT_TRUE(Utf8ToUtf16(text) == example.units) << example.what;
  EXPECT_EQ(in.ReadBytes(4), "tail");

  std::string written;
  StringSink sink(written);
  ArchiveWriter out(sink);
  out.WriteString(text);
  // Must come before `written` is looked at, so that nothing the writer still holds is missed.
  out.Flush();
  // StringSize has to predict the written size in both forms, narrow and wide.
  EXPECT_EQ(written.size(), StringSize(text)) << example.what;
  if (example.written_wide) {
    // The 4 bytes cut off are the "tail". Text that fits the code page was read from the wide form
    // but is written narrow, so its bytes are not compared here.
    EXPECT_TRUE(written == image.substr(0, image.size() - 4)) << example.what;
  }
  EXPECT_EQ(written.rfind("\xFF\xFE\xFF", 0) == 0, example.written_wide) << example.what;

  // Reads back what was written, which also covers the single-byte form.
  MemorySource again(written);
  ArchiveReader reread(again);
  EXPECT_TRUE(Utf8ToUtf16(reread.ReadString()) == example.units) << example.what;
}

// ExampleName turns everything but letters and digits into "_", so the case names must still
// differ after that.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideStringTest,
    ::testing::Values(WideCase{"empty", u"", false}, WideCase{"code page text", u"caf\u00E9 \u20AC", false},
                      WideCase{"Basic Multilingual Plane", u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, \u65E5\u672C\u8A9E", true},
                      WideCase{"surrogate pair", u"emoji \U0001F600", true},
                      WideCase{"lone high surrogate", std::u16string(u"a") + char16_t{0xD83D} + u"b", true},
                      WideCase{"lone low surrogate at the end", std::u16string(u"x") + char16_t{0xDE00}, true},
                      WideCase{"pair split by a lone surrogate",
                               std::u16string{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDE00}}, true},
                      WideCase{"embedded NUL", std::u16string(u"\u65E5\0\u672C", 3), true},
                      WideCase{"254 units", std::u16string(254, u'\u0416'), true},
                      WideCase{"255 units, 3-byte prefix", std::u16string(255, u'\u0416'), true},
                      WideCase{"0xFFFE units", std::u16string(0xFFFE, u'\u0416'), true},
                      WideCase{"very long, 4-byte length", LongText(), true}),
    testing::ExampleName<WideCase>);

}  // namespace
}  // namespace stw
