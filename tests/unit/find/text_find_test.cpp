/*
 * Checks the case-blind text search and the Unicode folding table beneath it. A TextFinder is
 * built once from a query and then asked for the first match, for all of them, or for a plain yes
 * or no. Results are byte ranges of the searched text, which may be longer or shorter than the
 * query because variants of one letter can differ in encoded length. The folding tests guard what
 * the finder builds on: the simple folds, the order of the table and the number of first bytes a
 * letter's variants can have.
 */
#include "find/text_find.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "find/case_folding.h"

namespace stw {
namespace {

struct MatchCase {
  const char* what;
  std::string query;
  std::string text;
  // The end is left out, and no value means no match. The length is that of the text as written:
  // "k" found as the Kelvin sign covers bytes 2 to 5, three bytes for a query of one.
  std::optional<TextRange> match;  // bytes of `text`
};

// Each row once with the expected byte range, so a wrong span fails as
// surely as a wrong yes or no.
const MatchCase kMatchCases[] = {
    {"ascii other case", "hello", "Say HeLLo there", TextRange{4, 9}},
    {"ascii absent", "hello", "help low", std::nullopt},
    {"ascii digits and punctuation", "3.14", "pi is 3.14159", TextRange{6, 10}},
    {"greek capitals", "\u03B1\u03B8\u03AE\u03BD\u03B1", "\u0391\u0398\u0389\u039D\u0391", TextRange{0, 10}},
    {"greek final sigma folds as sigma", "\u03C3\u03BF\u03C3", "\u03A3\u039F\u03C2", TextRange{0, 6}},
    {"cyrillic capitals", "\u043C\u043E\u0441\u043A\u0432\u0430", "\u0432 \u041C\u041E\u0421\u041A\u0412\u0415",
     std::nullopt},
    {"cyrillic mixed case", "\u043C\u043E\u0441\u043A\u0432\u0430", "\u0432 \u041C\u043E\u0441\u041A\u0432\u0410",
     TextRange{3, 15}},
    {"cyrillic yo", "\u0401\u041B\u041A\u0410", "\u0451\u043B\u043A\u0430", TextRange{0, 8}},
    {"sharp s matches capital sharp s", "\u00DF", "STRA\u1E9EE", TextRange{4, 7}},
    {"sharp s is not ss (simple folding)", "stra\u00DFe", "STRASSE", std::nullopt},
    {"ss does not find sharp s", "ss", "Stra\u00DFe", std::nullopt},
    {"kelvin sign folds to k", "k", "5 \u212A", TextRange{2, 5}},
    {"long s folds to s", "S", "\u017F", TextRange{0, 2}},
    {"turkish dotless i only itself", "\u0131", "I i \u0130 \u0131", TextRange{7, 9}},
    {"i does not find dotted capital I", "i", "\u0130", std::nullopt},
    {"dotted capital I only itself", "\u0130", "I i \u0130", TextRange{4, 6}},
    {"I finds i, not dotless i", "I", "\u0131 i", TextRange{3, 4}},
    {"combining mark kept: precomposed vs decomposed", "\u00E9", "e\u0301", std::nullopt},
    {"combining mark kept: decomposed found as written", "E\u0301", "cafe\u0301", TextRange{3, 6}},
    {"precomposed capital", "\u00C9t\u00E9", "\u00C9T\u00C9", TextRange{0, 5}},
    {"cjk", "\u6F22\u5B57", "\u65E5\u672C\u306E\u6F22\u5B57", TextRange{9, 15}},
    {"emoji", "\U0001F600", "smile \U0001F600!", TextRange{6, 10}},
    {"deseret capitals (4-byte folding)", "\U00010428", "\U00010400", TextRange{0, 4}},
    {"across a line break", "end\r\nstart", "the END\r\nStart", TextRange{4, 14}},
    {"mark-up characters are text", "<b>", "a <B> tag", TextRange{2, 5}},
    {"a closing tag is text", "</font>", "x</FONT>y", TextRange{1, 8}},
    {"empty query finds nothing", "", "anything", std::nullopt},
    {"empty text", "a", "", std::nullopt},
    {"match at the very end", "z", "abcdefghijklmnopqrstuvwxyz", TextRange{25, 26}},
    {"match after a long run", "q", std::string(1000, 'x') + "Q", TextRange{1000, 1001}},
    // The rarest character ("-", then "4") is looked for first; the match
    // still begins where the text does.
    {"rare character after a three-byte form", "k-4", "x \u212A-4", TextRange{2, 7}},
    {"rare character first seen in a near miss", "ab-1", "b-1 xab-2 ab-1", TextRange{10, 14}},
    {"rare character at the very start", "4x", "4X", TextRange{0, 2}},
};

TEST(TextFinderTest, MatchesWithoutRegardToCaseInEveryScript) {
  for (const MatchCase& row : kMatchCases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(TextFinder(row.query).Find(row.text), row.match);
  }
}

// The search goes on from the end of the last match, so matches do not overlap: "aAaa" gives 0 to
// 2 and 2 to 4, not 1 to 3. That middle one is found only when the search is told to start at 1.
// An empty query has to give an empty list, as it would otherwise match without moving on.
TEST(TextFinderTest, FindsEveryMatchOneAfterTheOther) {
  const TextFinder finder("aa");
  EXPECT_EQ(finder.FindAll("aAaa-Aa"), (std::vector<TextRange>{{0, 2}, {2, 4}, {5, 7}}));
  EXPECT_EQ(finder.Find("aAaa-Aa", 1), (TextRange{1, 3}));
  EXPECT_TRUE(TextFinder("").FindAll("aaa").empty());
  EXPECT_EQ(TextFinder("\u03C3").FindAll("\u03A3\u03C2\u03C3"), (std::vector<TextRange>{{0, 2}, {2, 4}, {4, 6}}));
}

// Texts are scanned many bytes at a time for the anchor (and the character
// after it): a match is found wherever it lies against those blocks, also
// in the last bytes of the text, and a near miss (anchor without its
// follower) nowhere.
TEST(TextFinderTest, FindsAMatchAtEveryPlaceInTheText) {
  struct Query {
    const char* what;
    std::string query;
    std::string written;  // how the match is written in the text
    // Starts like the query but ends in another character, so a scan that stops checking too early
    // would report it. For the query of a single letter it is just a different letter.
    std::string near_miss;
  };
  const Query queries[] = {
      {"ascii pair", "ab", "aB", "ac"},
      {"two-byte anchor", "\u03C3x", "\u03A3X", "\u03A3y"},
      {"three-byte forms", "k4", "\u212A4", "\u212A5"},
      {"anchor of mixed widths", "s", "\u017F", "t"},
      {"longer query", "entry 42", "ENTRY 42", "entry 43"},
  };
  for (const Query& row : queries) {
    const TextFinder finder(row.query);
    // The start moves one byte at a time while the tail is kept short or close to 16 bytes, so the
    // match meets block edges and the end of the text in many positions.
    for (std::size_t before = 0; before <= 40; ++before) {
      for (std::size_t after : {0, 1, 15, 16, 17}) {
        SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(before) + ", " + std::to_string(after) +
                     " bytes before the end");
        // The dot is in none of the queries, so the filler cannot add a match or an anchor of its
        // own.
        const std::string filler_before(before, '.');
        const std::string filler_after(after, '.');
        EXPECT_EQ(finder.Find(filler_before + row.written + filler_after),
                  (TextRange{before, before + row.written.size()}));
        EXPECT_FALSE(finder.Matches(filler_before + row.near_miss + filler_after));
      }
    }
  }
}

// The byte FF cannot occur in valid UTF-8. It has to match as itself, and not as the character
// U+00FF, whose encoding C3 BF stands in the second text. The letter before it is still folded.
TEST(TextFinderTest, ABrokenQueryByteFindsOnlyThatByte) {
  const std::string query = "a\xFF";
  EXPECT_EQ(TextFinder(query).Find("xA\xFFy"), (TextRange{1, 3}));
  EXPECT_FALSE(TextFinder(query).Matches("A\xC3\xBF"));
}

// A query narrows another when, after folding, it begins with it, so texts without the old query
// need not be searched for the new one. Equal queries count. "ba" contains "a" but does not begin
// with it, which is enough for a no.
TEST(TextFinderTest, TypingMoreNarrowsDeletingOrChangingDoesNot) {
  EXPECT_TRUE(TextFinder("ab").Narrows(TextFinder("a")));
  EXPECT_TRUE(TextFinder("AB").Narrows(TextFinder("a")));
  EXPECT_TRUE(TextFinder("\u03A3x").Narrows(TextFinder("\u03C2")));
  EXPECT_TRUE(TextFinder("a").Narrows(TextFinder("A")));
  EXPECT_FALSE(TextFinder("a").Narrows(TextFinder("ab")));
  EXPECT_FALSE(TextFinder("ba").Narrows(TextFinder("a")));
  EXPECT_FALSE(TextFinder("\u0131").Narrows(TextFinder("i")));
}

TEST(CaseFoldingTest, SimpleFoldingOfStatusCAndS) {
  struct Row {
    char32_t from;
    char32_t to;
  };
  // The at sign lies just before "A" and has to stay as it is. Sharp s and the two Turkish letters
  // fold to themselves, because the full and the Turkic foldings are not part of this table.
  for (const Row& row : {Row{U'A', U'a'}, Row{U'a', U'a'}, Row{U'Z', U'z'}, Row{U'@', U'@'}, Row{0x00C9, 0x00E9},
                         Row{0x0391, 0x03B1}, Row{0x03C2, 0x03C3}, Row{0x0410, 0x0430}, Row{0x1E9E, 0x00DF},
                         Row{0x00DF, 0x00DF}, Row{0x0130, 0x0130}, Row{0x0131, 0x0131}, Row{0x212A, U'k'},
                         Row{0x10400, 0x10428}, Row{0x6F22, 0x6F22}}) {
    EXPECT_EQ(SimpleCaseFold(row.from), row.to) << std::hex << static_cast<unsigned>(row.from);
  }
  // The order counts in this comparison: the folded letter comes first, then the characters that
  // fold to it.
  EXPECT_EQ(CaseVariants(U'K'), (std::vector<char32_t>{U'k', U'K', 0x212A}));
}

TEST(CaseFoldingTest, TheTableIsSortedAndWhole) {
  ASSERT_GT(kSimpleCaseFoldingCount, 1400u);
  // Strictly rising, so a character listed twice fails as well as one out of place. The count
  // above it catches a table that was cut short.
  for (std::size_t i = 1; i < kSimpleCaseFoldingCount; ++i) {
    ASSERT_LT(kSimpleCaseFolding[i - 1].from, kSimpleCaseFolding[i].from) << i;
  }
}

// The finder's scan compares with at most kMaxFirstBytes first bytes a character.
TEST(CaseFoldingTest, NoCharactersVariantsBeginWithMoreFirstBytesThanTheFinderCompares) {
  // Going through the characters that fold is enough: a letter with several variants has at least
  // one member in the table, and CaseVariants gives the whole group from it.
  for (std::size_t i = 0; i < kSimpleCaseFoldingCount; ++i) {
    std::set<unsigned char> first_bytes;
    for (char32_t variant : CaseVariants(kSimpleCaseFolding[i].from)) {
      std::string form;
      AppendUtf8(form, variant);
      // Only distinct first bytes count. The variants of "k" begin with 6B, 4B and E2, which makes
      // three.
      first_bytes.insert(static_cast<unsigned char>(form[0]));
    }
    ASSERT_LE(first_bytes.size(), TextFinder::kMaxFirstBytes) << std::hex << static_cast<std::uint32_t>(kSimpleCaseFolding[i].from);
  }
}

}  // namespace
}  // namespace stw
