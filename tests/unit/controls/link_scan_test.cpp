#include "controls/link_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

std::vector<std::string> LinksOf(const std::string& text) {
  std::vector<std::string> found;
  for (const LinkRange& range : ScanLinks(text, 0, text.size())) found.push_back(LinkText(text, range));
  return found;
}

struct ScanCase {
  const char* name;
  std::string text;
  std::vector<std::string> links;
};

TEST(LinkScanTest, FindsTheLinkWordsOfATable) {
  const std::vector<ScanCase> cases = {
      {"plain", "see http://example.com now", {"http://example.com"}},
      {"capitals", "HTTP://A.B and MailTo:x@y.z", {"HTTP://A.B", "MailTo:x@y.z"}},
      {"prefix not at the start", "xhttp://a.b (http://c.d", {}},
      {"missing second slash", "http:/a.b mailto x@y", {}},
      {"bare prefix is a link", "http://", {"http://"}},
      {"trailing comma and parenthesis stay", "http://a.b, (x) http://c.d)", {"http://a.b,", "http://c.d)"}},
      {"tab, CR and LF end words", "http://a\thttp://b\r\nmailto:c\n", {"http://a", "http://b", "mailto:c"}},
      {"other punctuation does not end words", "http://a;http://b", {"http://a;http://b"}},
      {"link at the very end", "go http://end", {"http://end"}},
      {"empty text", "", {}},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(LinksOf(c.text), c.links) << c.name;
}

TEST(LinkScanTest, RangesAreIndexesIntoTheText) {
  const std::string text = "a http://x b\r\nmailto:y";
  // Written as start and length. CR and LF count as one character each, at 12 and 13, so the
  // second link starts at 14.
  const std::vector<LinkRange> expected = {{2, 8}, {14, 8}};
  EXPECT_EQ(ScanLinks(text, 0, text.size()), expected);
}

TEST(LinkScanTest, ScansOnlyTheVisibleWindowOfTheText) {
  const std::string text = "http://one http://two http://three";
  // Starting inside the first link: its tail is no link.
  EXPECT_EQ(ScanLinks(text, 3, text.size()), (std::vector<LinkRange>{{11, 10}, {22, 12}}));
  // A word still open after `last` is not examined.
  EXPECT_EQ(ScanLinks(text, 0, 15), (std::vector<LinkRange>{{0, 10}}));
  // `last` beyond the text, `first` beyond the text: nothing read outside it.
  EXPECT_EQ(ScanLinks(text, 22, 1'000'000), (std::vector<LinkRange>{{22, 12}}));
  EXPECT_TRUE(ScanLinks(text, text.size() + 5, text.size() + 10).empty());
}

TEST(LinkScanTest, AWiderPredicateFindsMoreButThePrefixRuleStays) {
  const std::string text = "ftp://a http://b";
  // Replaces the default test of a word inside ScanLinks, while HasLinkPrefix is not affected by
  // it.
  const auto any_colon = [](std::string_view word) { return word.find(':') != std::string_view::npos; };
  EXPECT_EQ(ScanLinks(text, 0, text.size(), any_colon).size(), 2u);
  EXPECT_FALSE(HasLinkPrefix("ftp://a"));
  EXPECT_TRUE(HasLinkPrefix("mAiLtO:someone"));
}

TEST(LinkScanTest, LinksMustLieWithinTheFirst65535Characters) {
  const std::string fits = "http://fits";
  const std::string straddles = "http://long";
  // The filler's last character becomes a blank, since a link must start a word, and the blank
  // added after the link closes that word within the scan.
  std::string big(kLinkIndexLimit - fits.size(), 'a');
  big[big.size() - 1] = ' ';
  big += fits;  // ends exactly at the limit: last character at index 65,534
  big += ' ';
  ASSERT_EQ(big.size(), kLinkIndexLimit + 1);
  std::vector<LinkRange> found = ScanLinks(big, 0, big.size());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(LinkText(big, found[0]), fits);

  // The first link starts at index 65,531 and its 11 characters run to 65,541, across the limit.
  std::string over(kLinkIndexLimit - 4, 'a');
  over[over.size() - 1] = ' ';
  over += straddles + " http://beyond";  // the first crosses the limit, the second lies past it
  EXPECT_TRUE(ScanLinks(over, 0, over.size()).empty());
  EXPECT_TRUE(ScanLinks(over, kLinkIndexLimit + 2, over.size()).empty());
}

TEST(LinkScanTest, FindLinkAtUsesHalfOpenRanges) {
  // The range {2, 3} holds 2, 3 and 4 but not 5. The pointer returned points into `links`, so the
  // vector must outlive it.
  const std::vector<LinkRange> links = {{2, 3}, {10, 1}};
  EXPECT_EQ(FindLinkAt(links, 1), nullptr);
  EXPECT_EQ(FindLinkAt(links, 2), &links[0]);
  EXPECT_EQ(FindLinkAt(links, 4), &links[0]);
  EXPECT_EQ(FindLinkAt(links, 5), nullptr);
  EXPECT_EQ(FindLinkAt(links, 10), &links[1]);
  // A range reaching past the text is cut to what exists, and one that starts past it gives an
  // empty string.
  EXPECT_EQ(LinkText("abc", LinkRange{1, 10}), "bc");
  EXPECT_EQ(LinkText("abc", LinkRange{7, 1}), "");
}

TEST(LinkScanTest, PointsUnderTheLastLineOrAboveTheControlAreBelowTheText) {
  // The last line counts down to its top plus its height, edge included: with 0 and 13, point 13
  // is still text and 14 is below it. A negative point counts as below too.
  EXPECT_FALSE(IsBelowText(0, 0, 13));
  EXPECT_FALSE(IsBelowText(13, 0, 13));
  EXPECT_TRUE(IsBelowText(14, 0, 13));
  EXPECT_TRUE(IsBelowText(-1, 0, 13));
  EXPECT_FALSE(IsBelowText(40, 30, 13));
}

}  // namespace
}  // namespace stw
