#pragma once
// Makes the frame's one pane, the clip window, on the application's options.
// The application asks for it here; the clip window knows nothing of the
// application object.

#include <memory>

#include "framework/view_win.h"
#include "options/options.h"

namespace stw {

std::unique_ptr<View> MakeClipView(Options& options);

}  // namespace stw
