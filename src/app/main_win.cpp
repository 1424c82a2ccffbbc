// Stashwick's entry point: the one application object runs the program.

#include <windows.h>

#include "app/sdidocview_app_win.h"
#include "framework/dpi_win.h"

namespace {

stw::CSDIDOCVIEWApp the_app;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The manifest asks for per-monitor DPI; asking again before the first
  // window makes it hold wherever a loader skipped the manifest's setting.
  stw::UsePerMonitorDpi();
  return the_app.Run();
}
