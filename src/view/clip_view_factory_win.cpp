/*
 * Keeps the header of CSTWView away from callers, who see only View.
 */
#include "view/clip_view_factory_win.h"

#include "view/stw_view_win.h"

namespace stw {

std::unique_ptr<View> MakeClipView(Options& options) { return std::make_unique<CSTWView>(options); }

}  // namespace stw
