#pragma once
// The richer forms a copied text came with, kept byte for byte beside its
// plain text so that a paste can offer them again.

#include <string>

namespace stw {

struct ItemFormats {
  std::string html;  // "HTML Format" bytes, empty: none
  std::string rtf;   // "Rich Text Format" bytes, empty: none
  bool empty() const { return html.empty() && rtf.empty(); }
  bool operator==(const ItemFormats&) const = default;
};

}  // namespace stw
