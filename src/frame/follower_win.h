#pragma once
// One tick of the main frame's 100 ms timer: track the paste target, and
// with "Auto Adjust To Active Window" on, dock the frame beside it.

#include <windows.h>

#include "options/options.h"

namespace stw {

// Takes the foreground window as the paste target unless it is one of ours.
void TrackPasteTarget(HWND frame, Options& options);

// `placement` receives the frame's current placement when following is on.
void FollowerTick(HWND frame, Options& options, WINDOWPLACEMENT& placement);

}  // namespace stw
