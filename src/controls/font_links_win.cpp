/*
 * Looks up the registry value named after the face and takes the face name out of each of its
 * strings. A missing key or value gives an empty list.
 */
#include "controls/font_links_win.h"

#include <windows.h>

#include <optional>
#include <string_view>

#include "framework/registry_win.h"

namespace stw {

std::vector<std::string> LinkedFaces(const std::string& face) {
  const UniqueRegKey key =
      OpenRegistryKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink");
  if (!key) return {};
  const std::optional<std::vector<std::string>> entries = ReadRegistryStringList(key.get(), face);
  if (!entries) return {};
  std::vector<std::string> faces;
  for (const std::string& entry : *entries) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) continue;
    // From "a.ttc,Some Face,128,96" this leaves "Some Face,128,96", then "Some Face"; with no
    // second comma the whole rest is the name.
    const std::string_view rest = std::string_view(entry).substr(comma + 1);
    const std::string_view linked = rest.substr(0, rest.find(','));
    if (!linked.empty()) faces.emplace_back(linked);
  }
  return faces;
}

}  // namespace stw
