/*
 * Turns a keystroke, the place it was typed in and the editing flag into one view command, and
 * steps a list index round its ends. Neither function keeps state. The tests run from Alt through
 * editing, Ctrl and Shift to bare keys, so their order matters.
 */
#include "view/view_keys.h"

namespace stw {

ViewKey ViewKeyOf(const KeyStroke& stroke, KeyPlace place, bool editing) {
  // AltGr reaches Windows programs as Ctrl+Alt, so this must precede the Ctrl shortcuts.
  if (stroke.alt) return ViewKey::kNone;
  if (editing && place != KeyPlace::kItemEditor) {
    // The lists and tabs are hidden: only a focused button still works.
    const bool enter = stroke.key == kKeyReturn && !stroke.ctrl && !stroke.shift;
    return enter && place == KeyPlace::kButton ? ViewKey::kPressButton : ViewKey::kNone;
  }
  const bool in_editor = place == KeyPlace::kItemEditor;
  if (stroke.ctrl) {
    const bool tab = stroke.key == kKeyTab;
    // Ctrl+Tab is the way to type a tab here, since bare Tab moves the focus.
    if (in_editor) return tab && !stroke.shift ? ViewKey::kTypeTab : ViewKey::kNone;
    // A field that takes text pastes into itself.
    if (stroke.key == kKeyV && stroke.shift) {
      return place == KeyPlace::kTextEntry ? ViewKey::kNone : ViewKey::kPastePlain;
    }
    if (stroke.key == kKeyPageDown && !stroke.shift) return ViewKey::kNextList;
    if (stroke.key == kKeyPageUp && !stroke.shift) return ViewKey::kPreviousList;
    if (tab) return stroke.shift ? ViewKey::kPreviousList : ViewKey::kNextList;
    return ViewKey::kNone;
  }
  if (in_editor) {
    if (stroke.key != kKeyTab) return ViewKey::kNone;
    return stroke.shift ? ViewKey::kFocusPrevious : ViewKey::kFocusNext;
  }
  if (stroke.shift) return ViewKey::kNone;
  switch (stroke.key) {
    case kKeyF2:
      return place == KeyPlace::kTextEntry ? ViewKey::kNone : ViewKey::kRenameList;
    case kKeyDelete:
      return place == KeyPlace::kList ? ViewKey::kDeleteItem : ViewKey::kNone;
    case kKeyReturn:
      return place == KeyPlace::kButton ? ViewKey::kPressButton : ViewKey::kNone;
    default:
      return ViewKey::kNone;
  }
}

int SwitchedList(int current, int count, bool forward) {
  if (count <= 0) return -1;
  if (current < 0 || current >= count) return forward ? 0 : count - 1;
  // Adding count - 1 steps back without a negative operand: from 0 of 3, (0 + 2) % 3 is 2.
  return forward ? (current + 1) % count : (current + count - 1) % count;
}

}  // namespace stw
