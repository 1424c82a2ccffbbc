#pragma once
// When each command of the clip window is enabled and checked, decided from
// the list on show and the options alone.

#include <cstdint>
#include <optional>

#include "options/options.h"
#include "framework/command_target.h"

namespace stw {

// What the command states read of the current list control.
struct ShownList {
  bool is_text_list = true;
  int count = 0;      // items in the control
  int selected = -1;  // its selected position as the control reports it
  bool is_picture_list = false;
};

// The selected item, or -1 for none. A position the control kept from a
// longer list (it keeps its position across a refill) names no item and
// counts as no selection, so no command reads past the list.
int SelectedItem(const ShownList& list);

// The item command states; false when `id` is not an item command.
bool ItemCommandState(unsigned id, const ShownList& list, CommandState& state);

// Where "To UP" (151) or "To Down" (152) moves the selected item, or nothing
// when the command is disabled or `id` is neither.
std::optional<int> MoveTarget(unsigned id, const ShownList& list);

// Edit and OK act only on a selected item of a text list.
bool CanEdit(const ShownList& list);

// The flag that command `id` flips (the eight option commands), or null.
std::int32_t* OptionFlag(Options& options, unsigned id);

// The capture switches: Stop All, Stop Text, Stop Files and Stop Pictures
// Collects.
bool IsCaptureSwitch(unsigned id);

// Option and always-enabled commands: enabled, checked while their flag is
// on; false when `id` is none of them.
bool OptionCommandState(unsigned id, Options& options, CommandState& state);

}  // namespace stw
