/*
 * Runs one table of spellings through IsNetworkSharePath and DriveLetterOf side by side, so that
 * both answers are checked for the same path.
 */
#include "view/path_place.h"

#include <gtest/gtest.h>

#include <optional>

namespace stw {
namespace {

// A drive needs a letter, a colon and a separator: d:/data/file.txt gives 'D' in upper case, while
// C:relative.txt and 1:\file.txt give none.
TEST(PathPlaceTest, SharesAndDrivesAreToldFromTheSpellingAlone) {
  struct Case {
    const char* path;
    bool share;
    std::optional<char> drive;
  } cases[] = {
      {"\\\\server\\share\\file.txt", true, std::nullopt},
      {"//server/share/file.txt", true, std::nullopt},
      {"\\\\?\\UNC\\server\\share\\file.txt", true, std::nullopt},
      {"\\\\?\\unc\\server\\share\\file.txt", true, std::nullopt},
      {"\\\\?\\C:\\long\\file.txt", false, 'C'},
      {"\\\\.\\COM1", false, std::nullopt},
      {"C:\\Users\\me\\file.txt", false, 'C'},
      {"d:/data/file.txt", false, 'D'},
      {"C:relative.txt", false, std::nullopt},
      {"relative\\file.txt", false, std::nullopt},
      {"\\rooted\\file.txt", false, std::nullopt},
      {"\\\\", false, std::nullopt},
      {"", false, std::nullopt},
      {"1:\\file.txt", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsNetworkSharePath(c.path), c.share);
    EXPECT_EQ(DriveLetterOf(c.path), c.drive);
  }
}

}  // namespace
}  // namespace stw
