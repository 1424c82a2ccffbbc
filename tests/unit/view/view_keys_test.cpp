#include "view/view_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace stw {
namespace {

constexpr unsigned kKeyA = 'A';

TEST(ViewKeysTest, EachKeyDoesItsWorkOnlyWhereItBelongs) {
  using P = KeyPlace;
  using V = ViewKey;
  struct Case {
    KeyStroke stroke;
    KeyPlace place;
    ViewKey expected;
    bool editing = false;
  };
  const KeyStroke ctrl_tab{kKeyTab, true, false, false};
  const KeyStroke ctrl_shift_tab{kKeyTab, true, true, false};
  const KeyStroke ctrl_page_down{kKeyPageDown, true, false, false};
  const KeyStroke ctrl_page_up{kKeyPageUp, true, false, false};
  const KeyStroke f2{kKeyF2};
  const KeyStroke del{kKeyDelete};
  const KeyStroke enter{kKeyReturn};
  const KeyStroke tab{kKeyTab};
  const KeyStroke shift_tab{kKeyTab, false, true, false};
  const KeyStroke ctrl_shift_v{kKeyV, true, true, false};
  const std::vector<Case> cases = {
      // Switching lists works from every control but the item editor.
      {ctrl_tab, P::kList, V::kNextList},
      {ctrl_tab, P::kTabs, V::kNextList},
      {ctrl_tab, P::kButton, V::kNextList},
      {ctrl_tab, P::kTextEntry, V::kNextList},
      {ctrl_page_down, P::kList, V::kNextList},
      {ctrl_shift_tab, P::kList, V::kPreviousList},
      {ctrl_page_up, P::kOther, V::kPreviousList},
      {{kKeyPageUp, true, true, false}, P::kList, V::kNone},
      {{kKeyTab, true, false, true}, P::kList, V::kNone},  // Alt held: not ours
      // F2 renames, except where it edits text.
      {f2, P::kList, V::kRenameList},
      {f2, P::kTabs, V::kRenameList},
      {f2, P::kButton, V::kRenameList},
      {f2, P::kTextEntry, V::kNone},
      {f2, P::kItemEditor, V::kNone},
      {{kKeyF2, false, true, false}, P::kList, V::kNone},
      // Delete only in a list; elsewhere it deletes text or nothing.
      {del, P::kList, V::kDeleteItem},
      {del, P::kTabs, V::kNone},
      {del, P::kTextEntry, V::kNone},
      {del, P::kItemEditor, V::kNone},
      {{kKeyDelete, false, true, false}, P::kList, V::kNone},
      {{kKeyDelete, true, false, false}, P::kList, V::kNone},
      // Ctrl+Shift+V pastes the selected item as plain text, except into a field.
      {ctrl_shift_v, P::kList, V::kPastePlain},
      {ctrl_shift_v, P::kTabs, V::kPastePlain},
      {ctrl_shift_v, P::kButton, V::kPastePlain},
      {ctrl_shift_v, P::kOther, V::kPastePlain},
      {ctrl_shift_v, P::kTextEntry, V::kNone},
      {ctrl_shift_v, P::kItemEditor, V::kNone},
      {{kKeyV, true, false, false}, P::kList, V::kNone},
      {{kKeyV, false, true, false}, P::kList, V::kNone},
      {{kKeyV, true, true, true}, P::kList, V::kNone},
      // Enter on a button presses it; in a list it stays the default button's.
      {enter, P::kButton, V::kPressButton},
      {enter, P::kList, V::kNone},
      // The item editor: Tab leaves it, Ctrl+Tab types a tab.
      {tab, P::kItemEditor, V::kFocusNext},
      {shift_tab, P::kItemEditor, V::kFocusPrevious},
      {ctrl_tab, P::kItemEditor, V::kTypeTab},
      {ctrl_shift_tab, P::kItemEditor, V::kNone},
      {ctrl_page_down, P::kItemEditor, V::kNone},
      {tab, P::kList, V::kNone},  // the dialog moves the focus
      {{kKeyA}, P::kList, V::kNone},
      // While an item is edited only its editor and the focused button answer.
      {tab, P::kItemEditor, V::kFocusNext, true},
      {enter, P::kButton, V::kPressButton, true},
      {ctrl_tab, P::kButton, V::kNone, true},
      {f2, P::kButton, V::kNone, true},
      {del, P::kList, V::kNone, true},
      {ctrl_shift_v, P::kButton, V::kNone, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewKeyOf(c.stroke, c.place, c.editing), c.expected)
        << "editing " << c.editing << " key " << c.stroke.key << " ctrl " << c.stroke.ctrl << " shift " << c.stroke.shift << " alt "
        << c.stroke.alt << " place " << static_cast<int>(c.place);
  }
}

TEST(ViewKeysTest, SwitchingGoesRoundTheLists) {
  struct Case {
    int current, count, next, previous;
  };
  for (const Case& c : {Case{0, 2, 1, 1}, Case{1, 2, 0, 0}, Case{0, 4, 1, 3}, Case{3, 4, 0, 2}, Case{2, 4, 3, 1},
                        Case{0, 1, 0, 0}, Case{0, 0, -1, -1}, Case{7, 4, 0, 3}}) {
    EXPECT_EQ(SwitchedList(c.current, c.count, true), c.next) << c.current << "/" << c.count;
    EXPECT_EQ(SwitchedList(c.current, c.count, false), c.previous) << c.current << "/" << c.count;
  }
}

}  // namespace
}  // namespace stw
