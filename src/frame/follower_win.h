#pragma once
// One tick of the main frame's 100 ms timer: track the paste target, and
// with "Auto Adjust To Active Window" on, dock the frame beside it.

#include <windows.h>

#include "options/options.h"

namespace stw {

// `placement` receives the frame's current placement when following is on.
void FollowerTick(HWND frame, Options& options, WINDOWPLACEMENT& placement);

}  // namespace stw
