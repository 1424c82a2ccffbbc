/*
 * Keeps list rows in a vector and tells the attached control when rows are added, removed,
 * retexted or reformatted. The vector is changed before the notice goes out, so a control that
 * reads back during the call finds the new state. Find does the range check for every indexed
 * access: readers answer a neutral value for a bad index and writers do nothing.
 */
#include "controls/kept_list_items.h"

#include <utility>

namespace stw {

// The pointer is good only until rows are next added or removed.
const KeptListItems::Item* KeptListItems::Find(int index) const {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

int KeptListItems::Append(std::string text, int image, int kind, int height) {
  items_.push_back(Item{std::move(text), image, kind, height, false, false});
  // Count() already includes the new row: with three rows before, it is reported as index 3.
  shown_in_.ItemsInserted(Count() - 1, 1);
  return Count() - 1;
}

bool KeptListItems::Remove(int index) {
  if (!Find(index)) return false;
  items_.erase(items_.begin() + index);
  shown_in_.ItemRemoved(index);
  return true;
}

void KeptListItems::Clear() {
  items_.clear();
  shown_in_.SetItemCount(0);
}

void KeptListItems::SetText(int index, std::string text) {
  if (!Find(index)) return;
  items_[static_cast<std::size_t>(index)].text = std::move(text);
  shown_in_.ItemChanged(index);
}

void KeptListItems::SetFormatted(int index, bool formatted) {
  if (!Find(index)) return;
  items_[static_cast<std::size_t>(index)].formatted = formatted;
  shown_in_.ItemChanged(index);
}

bool KeptListItems::ItemFormatted(int index) {
  const Item* item = Find(index);
  return item && item->formatted;
}

const std::string& KeptListItems::Text(int index) const {
  // Static, because a reference to it is returned and must outlive the call.
  static const std::string kNone;
  const Item* item = Find(index);
  return item ? item->text : kNone;
}

bool KeptListItems::Checked(int index) const {
  const Item* item = Find(index);
  return item && item->checked;
}

int KeptListItems::ItemImage(int index) {
  const Item* item = Find(index);
  return item ? item->image : 0;
}

int KeptListItems::ItemKind(int index) {
  const Item* item = Find(index);
  return item ? item->kind : HLK_TEXT;
}

int KeptListItems::ItemFixedHeight(int index) {
  const Item* item = Find(index);
  return item ? item->height : 0;
}

void KeptListItems::SetItemChecked(int index, bool checked) {
  if (Find(index)) items_[static_cast<std::size_t>(index)].checked = checked;
}

}  // namespace stw
