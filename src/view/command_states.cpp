#include "view/command_states.h"

#include "res/resource.h"

namespace stw {

int SelectedItem(const ShownList& list) {
  // A selection past the end counts as none: 3 in a list of three gives -1.
  return list.selected >= 0 && list.selected < list.count ? list.selected : -1;
}

bool ItemCommandState(unsigned id, const ShownList& list, CommandState& state) {
  const int selected = SelectedItem(list);
  state.checked = false;
  switch (id) {
    case ID_PASTE:
    case ID_DELETE_ITEM:
      state.enabled = selected != -1;
      return true;
    case ID_PASTE_PLAIN:
      // A picture has no text to paste.
      state.enabled = selected != -1 && !list.is_picture_list;
      return true;
    case ID_EDIT_ITEM:
      state.enabled = CanEdit(list);
      return true;
    case ID_MOVE_UP:
    case ID_MOVE_DOWN:
      state.enabled = MoveTarget(id, list).has_value();
      return true;
    case ID_PASTE_ALL:
    case ID_CLEAR_LIST:
      state.enabled = list.count > 0;
      return true;
    case ID_CLEAR_ALL_LISTS:
    case ID_EDIT_OK:
      state.enabled = true;
      return true;
    default:
      return false;
  }
}

std::optional<int> MoveTarget(unsigned id, const ShownList& list) {
  const int selected = SelectedItem(list);
  // Moves do not wrap round: with three items and the last selected, up gives 1 and down gives
  // nothing.
  if (selected == -1 || list.count < 2) return std::nullopt;
  if (id == ID_MOVE_UP && selected > 0) return selected - 1;
  if (id == ID_MOVE_DOWN && selected < list.count - 1) return selected + 1;
  return std::nullopt;
}

bool CanEdit(const ShownList& list) { return list.is_text_list && SelectedItem(list) != -1; }

std::int32_t* OptionFlag(Options& options, unsigned id) {
  switch (id) {
    case ID_STOP_ALL_COLLECTS:
      return &options.m_bStopAllCollects;
    case ID_STOP_TEXT_COLLECTS:
      return &options.m_bStopTextCollects;
    case ID_STOP_FILES_COLLECTS:
      return &options.m_bStopFilesCollects;
    case ID_STOP_PICTURES_COLLECTS:
      return &options.m_bStopPicturesCollects;
    case ID_AUTO_ADJUST:
      return &options.m_bAutoMove;
    case ID_AUTO_ACTIVATE:
      return &options.m_bAutoActivate;
    case ID_ASK_PASTE:
      return &options.m_bAskPaste;
    case ID_ASK_COPY:
      return &options.m_bAskCopy;
    default:
      return nullptr;
  }
}

bool IsCaptureSwitch(unsigned id) {
  return id == ID_STOP_ALL_COLLECTS || id == ID_STOP_TEXT_COLLECTS || id == ID_STOP_FILES_COLLECTS ||
         id == ID_STOP_PICTURES_COLLECTS;
}

bool OptionCommandState(unsigned id, Options& options, CommandState& state) {
  if (const std::int32_t* flag = OptionFlag(options, id)) {
    state.enabled = true;
    state.checked = *flag != 0;
    return true;
  }
  switch (id) {
    case ID_ADD_TEXT_LIST:
    case ID_ADD_FILES_LIST:
    case ID_ADD_PICTURES_LIST:
    case ID_GOTO_WEB_SITE:
      state.enabled = true;
      state.checked = false;
      return true;
    default:
      return false;
  }
}

}  // namespace stw
