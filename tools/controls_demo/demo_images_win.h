#pragma once
// Small images drawn in code for the demo's image lists.

#include <windows.h>

#include "framework/handles_win.h"

namespace stw::demo {

// A 20 x 20 "note" picture (a page with lines), the kind of icon text items show.
UniqueImageList MakeNoteImages();

}  // namespace stw::demo
