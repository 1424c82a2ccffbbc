/*
 * Checks the rules that decide how commands appear and act, mostly as tables of a command id, a
 * situation and the expected answer. The state functions fill a CommandState supplied by the
 * caller and return whether the id is one of theirs, so each test also passes an id that must be
 * refused. List commands depend on the shown list's kind, length and selection, option commands on
 * the flags in Options.
 */
#include "view/command_states.h"

#include <gtest/gtest.h>

#include <vector>

#include "res/resource.h"

namespace stw {
namespace {

struct StateCase {
  unsigned id;
  ShownList list;
  bool enabled;
};

TEST(ItemCommandStateTest, FollowsTheShownList) {
  // The first field is true for a text list. Count and selected position follow, with -1 for no
  // selection, and a fourth field marks pictures, which are not text either.
  const ShownList empty{true, 0, -1};
  const ShownList three_none{true, 3, -1};
  const ShownList three_first{true, 3, 0};
  const ShownList three_middle{true, 3, 1};
  const ShownList three_last{true, 3, 2};
  const ShownList one_selected{true, 1, 0};
  const ShownList files_middle{false, 3, 1};
  const ShownList stale{true, 2, 5};  // position kept from a longer list
  const ShownList pictures_middle{false, 3, 1, true};

  // Pasting and deleting need a selection inside the list, editing also a text list, and plain
  // pasting anything but pictures. Moving needs a neighbour on that side, so a single item can go
  // neither way. Pasting all and clearing the list look only at the count.
  const std::vector<StateCase> cases = {
      {ID_PASTE, three_none, false},          {ID_PASTE, three_middle, true},
      {ID_PASTE, stale, false},               {ID_PASTE_PLAIN, three_none, false},
      {ID_PASTE_PLAIN, three_middle, true},   {ID_PASTE_PLAIN, files_middle, true},
      {ID_PASTE_PLAIN, stale, false},         {ID_PASTE_PLAIN, pictures_middle, false},
      {ID_PASTE, pictures_middle, true},      {ID_DELETE_ITEM, three_none, false},
      {ID_DELETE_ITEM, files_middle, true},   {ID_DELETE_ITEM, stale, false},
      {ID_EDIT_ITEM, three_middle, true},     {ID_EDIT_ITEM, files_middle, false},
      {ID_EDIT_ITEM, three_none, false},      {ID_EDIT_ITEM, stale, false},
      {ID_MOVE_UP, three_first, false},       {ID_MOVE_UP, three_middle, true},
      {ID_MOVE_UP, three_none, false},        {ID_MOVE_UP, one_selected, false},
      {ID_MOVE_UP, stale, false},             {ID_MOVE_DOWN, three_last, false},
      {ID_MOVE_DOWN, three_middle, true},     {ID_MOVE_DOWN, three_first, true},
      {ID_MOVE_DOWN, three_none, false},      {ID_MOVE_DOWN, one_selected, false},
      {ID_MOVE_DOWN, stale, false},           {ID_PASTE_ALL, empty, false},
      {ID_PASTE_ALL, three_none, true},       {ID_CLEAR_LIST, empty, false},
      {ID_CLEAR_LIST, files_middle, true},    {ID_CLEAR_ALL_LISTS, empty, true},
      {ID_EDIT_OK, empty, true},              {ID_EDIT_OK, files_middle, true},
  };
  for (const StateCase& c : cases) {
    // Both fields start opposite to what is expected, so a function that returns true without
    // setting them fails.
    CommandState state{!c.enabled, true};
    ASSERT_TRUE(ItemCommandState(c.id, c.list, state)) << c.id;
    EXPECT_EQ(state.enabled, c.enabled) << "id " << c.id << " count " << c.list.count << " sel " << c.list.selected;
    EXPECT_FALSE(state.checked) << c.id;
  }
  CommandState state;
  EXPECT_FALSE(ItemCommandState(ID_STOP_ALL_COLLECTS, three_middle, state));
}

TEST(MoveTargetTest, StaysInsideTheList) {
  EXPECT_EQ(MoveTarget(ID_MOVE_UP, {true, 3, 1}), 0);
  EXPECT_EQ(MoveTarget(ID_MOVE_DOWN, {true, 3, 1}), 2);
  EXPECT_EQ(MoveTarget(ID_MOVE_UP, {true, 3, 0}), std::nullopt);
  EXPECT_EQ(MoveTarget(ID_MOVE_DOWN, {true, 3, 2}), std::nullopt);
  // Position 3 is already outside a list of three, so it has no target, just like a command that
  // is not a move.
  EXPECT_EQ(MoveTarget(ID_MOVE_DOWN, {true, 3, 3}), std::nullopt);
  EXPECT_EQ(MoveTarget(ID_PASTE, {true, 3, 1}), std::nullopt);
}

// Positions past the end, below zero or in an empty list all become -1, so callers have one value
// to test for.
TEST(SelectedItemTest, APositionOutsideTheListIsNoSelection) {
  EXPECT_EQ(SelectedItem({true, 3, 2}), 2);
  EXPECT_EQ(SelectedItem({true, 3, 3}), -1);
  EXPECT_EQ(SelectedItem({true, 0, 0}), -1);
  EXPECT_EQ(SelectedItem({true, 3, -7}), -1);
}

TEST(OptionCommandTest, EightFlagsFlipAndShowAsCheckMarks) {
  Options options;
  const std::vector<std::pair<unsigned, std::int32_t Options::*>> flags = {
      {ID_STOP_ALL_COLLECTS, &Options::m_bStopAllCollects}, {ID_STOP_TEXT_COLLECTS, &Options::m_bStopTextCollects},
      {ID_STOP_FILES_COLLECTS, &Options::m_bStopFilesCollects}, {ID_AUTO_ADJUST, &Options::m_bAutoMove},
      {ID_AUTO_ACTIVATE, &Options::m_bAutoActivate},            {ID_ASK_PASTE, &Options::m_bAskPaste},
      {ID_ASK_COPY, &Options::m_bAskCopy},
      {ID_STOP_PICTURES_COLLECTS, &Options::m_bStopPicturesCollects},
  };
  for (auto [id, member] : flags) {
    // The addresses are compared, not the values: writing through the returned pointer has to
    // change the option itself.
    ASSERT_EQ(OptionFlag(options, id), &(options.*member)) << id;
    options.*member = 5;  // any non-zero value is on
    CommandState state{false, false};
    ASSERT_TRUE(OptionCommandState(id, options, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked) << id;
    options.*member = 0;
    ASSERT_TRUE(OptionCommandState(id, options, state));
    EXPECT_FALSE(state.checked) << id;
  }
  // These commands have no flag behind them, so they are enabled and must clear the check mark the
  // state starts with.
  for (unsigned id : {ID_ADD_TEXT_LIST, ID_ADD_FILES_LIST, ID_ADD_PICTURES_LIST, ID_GOTO_WEB_SITE}) {
    CommandState state{false, true};
    ASSERT_TRUE(OptionCommandState(id, options, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
  }
  CommandState state;
  EXPECT_EQ(OptionFlag(options, ID_PASTE), nullptr);
  EXPECT_FALSE(OptionCommandState(ID_PASTE, options, state));
}

TEST(CaptureSwitchTest, TheFourStopSwitchesAndNoOtherCommand) {
  // Runs up to 65535, the largest 16-bit id, so a command wrongly taken for a capture switch is
  // found whatever its number from 100 on.
  for (unsigned id = 100; id < 65536; ++id) {
    const bool expected = id == ID_STOP_ALL_COLLECTS || id == ID_STOP_TEXT_COLLECTS || id == ID_STOP_FILES_COLLECTS ||
                          id == ID_STOP_PICTURES_COLLECTS;
    ASSERT_EQ(IsCaptureSwitch(id), expected) << id;
  }
}

}  // namespace
}  // namespace stw
