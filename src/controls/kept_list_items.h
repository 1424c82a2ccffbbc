#pragma once
// A list control's items kept in memory, for an owner that has no store of
// its own to show (the controls demo, tests and benchmarks): each change is
// reported to the control that shows them.

#include <string>
#include <vector>

#include "controls/html_list_source.h"

namespace stw {

class KeptListItems : public HtmlListSource {
 public:
  // `shown_in` is told of every change; it shows these items once it has
  // them as its source.
  explicit KeptListItems(HtmlListChanges& shown_in) : shown_in_(shown_in) {}

  int Count() const { return static_cast<int>(items_.size()); }
  // Appends an item; `height` 0 is measured from the text, any other stays.
  // A picture item (HLK_PICTURE) is its PNG bytes. Returns its index.
  int Append(std::string text, int image = 0, int kind = HLK_TEXT, int height = 0);
  // False for an index that names no item.
  bool Remove(int index);
  void Clear();
  void SetText(int index, std::string text);
  // The text has formatting kept beside it: its row shows the mark.
  void SetFormatted(int index, bool formatted);
  // "" and false for an index that names no item.
  const std::string& Text(int index) const;
  bool Checked(int index) const;

  // HtmlListSource
  std::string ItemText(int index) override { return Text(index); }
  int ItemImage(int index) override;
  int ItemKind(int index) override;
  std::string_view ItemPicture(int index) override { return Text(index); }
  bool ItemFormatted(int index) override;
  int ItemFixedHeight(int index) override;
  bool ItemChecked(int index) override { return Checked(index); }
  void SetItemChecked(int index, bool checked) override;

 private:
  struct Item {
    std::string text;
    int image = 0;
    int kind = HLK_TEXT;
    int height = 0;
    bool checked = false;
    bool formatted = false;
  };
  const Item* Find(int index) const;

  HtmlListChanges& shown_in_;
  std::vector<Item> items_;
};

}  // namespace stw
