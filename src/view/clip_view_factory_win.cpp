// The frame's one pane is the clip window, on the application's options.

#include <memory>

#include "app/clip_view_factory_win.h"
#include "app/sdidocview_app_win.h"
#include "view/stw_view_win.h"

namespace stw {

std::unique_ptr<View> MakeClipView() { return std::make_unique<CSTWView>(TheApp()); }

}  // namespace stw
