#pragma once
// The formatted forms a copied text can come with beside its plain text:
// "HTML Format" (CF_HTML, see html_format.h) and "Rich Text Format", both
// registered clipboard formats holding bytes up to a closing NUL. They are
// kept byte for byte (ItemFormats, without the NUL) and go back on the
// clipboard with the text.

#include <cstddef>

namespace stw {

inline constexpr char kHtmlFormatName[] = "HTML Format";
inline constexpr char kRtfFormatName[] = "Rich Text Format";

// A form larger than this is left on the clipboard unread: the text is
// still captured, without it.
inline constexpr std::size_t kTextFormMaxBytes = std::size_t{16} << 20;

}  // namespace stw
