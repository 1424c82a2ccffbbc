#pragma once
// What a key pressed in the clip window does beyond what the focused control
// does with it: switching lists, renaming the current one, deleting the
// selected item, pasting it as plain text, pressing a focused button, and
// leaving the item editor.
// Keys are Windows virtual-key codes.

namespace stw {

inline constexpr unsigned kKeyTab = 0x09;
inline constexpr unsigned kKeyReturn = 0x0D;
inline constexpr unsigned kKeyPageUp = 0x21;
inline constexpr unsigned kKeyPageDown = 0x22;
inline constexpr unsigned kKeyDelete = 0x2E;
inline constexpr unsigned kKeyV = 0x56;
inline constexpr unsigned kKeyF2 = 0x71;

struct KeyStroke {
  unsigned key = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// Where the focus is when the key comes.
enum class KeyPlace {
  kList,        // a list control
  kTabs,        // the tab strip
  kButton,      // one of the icon buttons
  kItemEditor,  // the item editor (edit mode)
  kTextEntry,   // any other field that takes text (a label editor, a find box)
  kOther,
};

enum class ViewKey {
  kNone,           // the key goes its usual way
  kNextList,       // Ctrl+Tab, Ctrl+Page Down
  kPreviousList,   // Ctrl+Shift+Tab, Ctrl+Page Up
  kRenameList,     // F2
  kDeleteItem,     // Delete in a list
  kPastePlain,     // Ctrl+Shift+V, except in a field that takes text
  kPressButton,    // Enter on a focused button runs that button, not the default one
  kFocusNext,      // Tab in the item editor: on to the "OK" button
  kFocusPrevious,  // Shift+Tab in the item editor
  kTypeTab,        // Ctrl+Tab in the item editor types a tab, as in a dialog's multi-line field
};

// `editing`: the item editor has replaced the lists, whatever has the focus.
ViewKey ViewKeyOf(const KeyStroke& stroke, KeyPlace place, bool editing);

// The list Ctrl+Tab (forward) or Ctrl+Shift+Tab leads to among `count`
// lists: round from the last to the first and back, as a tab control does.
int SwitchedList(int current, int count, bool forward);

}  // namespace stw
