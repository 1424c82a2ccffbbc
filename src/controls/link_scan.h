#pragma once
// Finding links in the item editor's text: text in, ranges out. No window
// system here, so the rules are tested natively.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

// One found link. 16-bit like the character index an edit control reports
// for a point (EM_CHARFROMPOS).
struct LinkRange {
  std::uint16_t nStart = 0;
  std::uint16_t nLength = 0;
  friend bool operator==(const LinkRange&, const LinkRange&) = default;
};

// Links must lie wholly within the first 65,535 characters: beyond that a
// 16-bit index no longer names one character, so such links are neither
// drawn nor opened.
inline constexpr std::size_t kLinkIndexLimit = 65535;

// True when the word begins with "http://" or "mailto:", in any case. Only
// these two prefixes ever open anything, whatever a derived control's
// IsLink accepts.
bool HasLinkPrefix(std::string_view word);

// Space, carriage return, line feed and tab end a word; nothing else does,
// so punctuation after a link belongs to it.
bool IsWordBreak(char c);

using LinkPredicate = std::function<bool(std::string_view word)>;

// The links among the words of text[first..last] (inclusive). The word at
// `first` starts there even when it began earlier; a word still open after
// `last` is not examined. `last` beyond the text is taken as its end.
std::vector<LinkRange> ScanLinks(std::string_view text, std::size_t first, std::size_t last,
                                 const LinkPredicate& is_link = HasLinkPrefix);

// The first range holding character index c, or null.
const LinkRange* FindLinkAt(const std::vector<LinkRange>& links, std::size_t c);

// The characters of a range, clipped to the text.
std::string LinkText(std::string_view text, const LinkRange& range);

// Edit controls report the nearest character for any point under the last
// line, so points there, and above the control (negative y), count as below
// the text and never hit a link.
bool IsBelowText(int y, int last_char_y, int line_height);

}  // namespace stw
