#pragma once
// What the HTML list control shows and where it gets it: the control keeps
// no items. It asks its source for item i when it paints, measures or shows
// it, and the source's owner reports each change, so a list of 100,000
// items costs what one screen costs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/html_list_model.h"
#include "controls/markup_layout.h"
#include "picture/rgba.h"

namespace stw {

// One item as the control draws it, made from the source when needed.
struct HTMLLIST_ITEM {
  int nIndex = -1;
  int nHeight = 0;
  int nKind = HLK_TEXT;
  std::string sText;
  std::uint32_t lData = 0;
  bool bChecked = false;
  bool bFixedHeight = false;
  int nImage = 0;
  // Byte ranges of a plain-text item drawn marked (found text), none usually.
  std::vector<markup::Mark> marks;
  // The text keeps formatting beyond what shows (drawn with a mark).
  bool bFormatted = false;
  // A picture item's size; none when its bytes cannot be read.
  std::optional<PictureSize> picture;

  const std::string& text() const { return sText; }
};

class HtmlListSource {
 public:
  virtual ~HtmlListSource() = default;
  virtual std::string ItemText(int index) = 0;
  virtual int ItemImage(int index) = 0;
  // Parts of a plain-text item's text to draw marked.
  virtual std::vector<markup::Mark> ItemMarks(int /*index*/) { return {}; }
  virtual int ItemKind(int /*index*/) { return HLK_TEXT; }
  // The PNG bytes of a picture item (HLK_PICTURE), valid until the source
  // changes. Asked for instead of its text.
  virtual std::string_view ItemPicture(int /*index*/) { return {}; }
  // The item's text came with formatting that is kept beside it.
  virtual bool ItemFormatted(int /*index*/) { return false; }
  // A height the item keeps whatever its text and the width; 0: measured.
  virtual int ItemFixedHeight(int /*index*/) { return 0; }
  virtual bool ItemChecked(int /*index*/) { return false; }
  // The check box of the item was toggled.
  virtual void SetItemChecked(int /*index*/, bool /*checked*/) {}
};

// How the owner of a source tells the control what changed in it. The
// selection and the scrolled picture follow the items.
class HtmlListChanges {
 public:
  // The source now has `count` items, none known before.
  virtual void SetItemCount(int count) = 0;
  virtual void ItemsInserted(int first, int count) = 0;
  virtual void ItemRemoved(int index) = 0;
  virtual void ItemsSwapped(int a, int b) = 0;
  // The item's text changed: it is measured again when next shown.
  virtual void ItemChanged(int index) = 0;

 protected:
  ~HtmlListChanges() = default;
};

}  // namespace stw
