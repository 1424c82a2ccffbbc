// Stashwick's entry point: the one application object runs the program.

#include <windows.h>

#include "app/sdidocview_app_win.h"

namespace {

stw::CSDIDOCVIEWApp the_app;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return the_app.Run(); }
