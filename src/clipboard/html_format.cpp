/*
 * Finds the copied fragment in a CF_HTML block, builds such a block around a fragment, and turns
 * plain text into HTML that can serve as one. Reading trusts the header's offsets only when they
 * fit the block and otherwise searches for the comment markers. Writing computes all offsets
 * before any text is appended, which works because the header has a fixed length.
 */
#include "clipboard/html_format.h"

#include <cstdint>

namespace stw {
namespace {

constexpr std::string_view kStartComment = "<!--StartFragment-->";
constexpr std::string_view kEndComment = "<!--EndFragment-->";
constexpr std::string_view kDocumentStart = "<html>\r\n<body>\r\n";
constexpr std::string_view kDocumentEnd = "\r\n</body>\r\n</html>";

// The header ends where the document begins: no header value holds a '<'.
std::string_view Header(std::string_view block) { return block.substr(0, block.find('<')); }

// The offset a header line "Name:digits" gives; nothing when the line is
// missing, negative (-1: "not given") or not a number.
std::optional<std::size_t> HeaderOffset(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  for (;;) {
    at = header.find(name, at);
    if (at == std::string_view::npos) return std::nullopt;
    // At a line's start, followed by its colon.
    const bool line_start = at == 0 || header[at - 1] == '\n' || header[at - 1] == '\r';
    // Moving past the name also lets the search go on after a match that is not a header line.
    at += name.size();
    if (line_start && at < header.size() && header[at] == ':') break;
  }
  std::size_t value = 0;
  std::size_t digits = 0;
  for (++at; at < header.size() && header[at] >= '0' && header[at] <= '9'; ++at, ++digits) {
    // Too large for any block: it names nothing in this one.
    if (value > (SIZE_MAX - 9) / 10) return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(header[at] - '0');
  }
  if (digits == 0) return std::nullopt;
  return value;
}

// "Name:0000000123\r\n": every offset has ten digits, so the header's
// length is known before the offsets are.
constexpr std::size_t kOffsetDigits = 10;
// The literal holds the header without its digits, 65 bytes, so the size is 65 + 40 = 105. It must
// match, line for line, what HtmlFormatBlock appends, or every offset is off.
constexpr std::size_t kHeaderSize =
    std::string_view("Version:0.9\r\nStartHTML:\r\nEndHTML:\r\nStartFragment:\r\nEndFragment:\r\n").size() +
    4 * kOffsetDigits;

void AppendHeaderLine(std::string& block, std::string_view name, std::size_t offset) {
  block.append(name).append(1, ':');
  char digits[kOffsetDigits];
  // Fills from the last digit backwards, so 141 becomes 0000000141.
  for (std::size_t i = kOffsetDigits; i-- > 0; offset /= 10) digits[i] = static_cast<char>('0' + offset % 10);
  block.append(digits, kOffsetDigits).append("\r\n");
}

}  // namespace

std::optional<std::string_view> HtmlFragment(std::string_view block) {
  const std::string_view header = Header(block);
  const std::optional<std::size_t> start = HeaderOffset(header, "StartFragment");
  const std::optional<std::size_t> end = HeaderOffset(header, "EndFragment");
  // Checking the order first keeps the subtraction from wrapping round. The result is a view into
  // the caller's block and lives no longer than it.
  if (start && end && *start <= *end && *end <= block.size()) return block.substr(*start, *end - *start);
  const std::size_t opened = block.find(kStartComment);
  if (opened == std::string_view::npos) return std::nullopt;
  const std::size_t from = opened + kStartComment.size();
  const std::size_t closed = block.find(kEndComment, from);
  if (closed == std::string_view::npos) return std::nullopt;
  return block.substr(from, closed - from);
}

std::string HtmlFormatBlock(std::string_view fragment) {
  // For the fragment "abc" the document starts at 105, the fragment at 105 + 16 + 20 = 141 and
  // ends at 144, and the document ends at 144 + 18 + 18 = 180, which is also the block's length.
  const std::size_t start_html = kHeaderSize;
  const std::size_t start_fragment = start_html + kDocumentStart.size() + kStartComment.size();
  const std::size_t end_fragment = start_fragment + fragment.size();
  const std::size_t end_html = end_fragment + kEndComment.size() + kDocumentEnd.size();
  std::string block = "Version:0.9\r\n";
  block.reserve(end_html);
  AppendHeaderLine(block, "StartHTML", start_html);
  AppendHeaderLine(block, "EndHTML", end_html);
  AppendHeaderLine(block, "StartFragment", start_fragment);
  AppendHeaderLine(block, "EndFragment", end_fragment);
  block.append(kDocumentStart).append(kStartComment).append(fragment).append(kEndComment).append(kDocumentEnd);
  return block;
}

std::string HtmlOfText(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (const char c = text[i]) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '\r':
        // Skips the LF of a CR LF pair, so that "a\r\nb" gives one <br> and not two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        html += "<br>";
        break;
      case '\n':
        html += "<br>";
        break;
      default:
        html += c;
        break;
    }
  }
  return html;
}

}  // namespace stw
