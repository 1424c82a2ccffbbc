#pragma once
// The clipboard's "HTML Format" (CF_HTML): a header of decimal byte offsets
// (Version, StartHTML, EndHTML, StartFragment, EndFragment, one "Name:value"
// a line), then an HTML document in which the fragment is the part that was
// copied. UTF-8 throughout.

#include <optional>
#include <string>
#include <string_view>

namespace stw {

// The copied part of a CF_HTML block: the bytes from StartFragment to
// EndFragment, or, when the header names no fragment inside the block,
// those between the <!--StartFragment--> and <!--EndFragment--> comments.
// Nothing when neither is there.
std::optional<std::string_view> HtmlFragment(std::string_view block);

// A CF_HTML block that holds `fragment` in a document of its own, with
// offsets that name exactly its document and its fragment.
std::string HtmlFormatBlock(std::string_view fragment);

// `text` as HTML that shows it: &, < and > escaped, each line break (CR LF,
// LF or CR) a <br>.
std::string HtmlOfText(std::string_view text);

}  // namespace stw
