#pragma once
// Makes the frame's one pane, the clip window. The view area defines it.

#include <memory>

#include "framework/view_win.h"

namespace stw {

std::unique_ptr<View> MakeClipView();

}  // namespace stw
