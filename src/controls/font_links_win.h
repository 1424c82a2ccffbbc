#pragma once
// The fonts the system links to a face, for the characters the face lacks:
// HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink.

#include <string>
#include <vector>

namespace stw {

// The faces linked to `face`, in the order they are tried. Each entry of
// the link is "file,Face" with optional scaling after a further comma; an
// entry naming only a file gives no face.
std::vector<std::string> LinkedFaces(const std::string& face);

}  // namespace stw
