// The file lists' icon source on Wine's shell: paths on the network are never
// looked up, local ones are.

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

#include "view/system_image_list_win.h"

namespace stw {
namespace {

int IconOfName(const char* name) {
  SHFILEINFOA info{};
  SHGetFileInfoA(name, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                 SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
  return info.iIcon;
}

TEST(ShellFileIconsTest, ANetworkPathGetsTheIconOfItsNameAndNoStamp) {
  ShellFileIcons icons;
  const int generic = IconOfName("notes.txt");
  ASSERT_NE(generic, 0) << "the test needs an icon other than the lookup's failure";
  for (const char* path : {"\\\\stw-no-such-server\\share\\notes.txt", "//stw-no-such-server/share/notes.txt",
                           "\\\\?\\UNC\\stw-no-such-server\\share\\notes.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(icons.Stamp(path), FileStamp{});
    EXPECT_EQ(icons.LookUpIcon(path), generic);
  }
}

TEST(ShellFileIconsTest, ALocalPathIsLookedUpOnDisk) {
  ShellFileIcons icons;
  char system_dir[MAX_PATH] = {};
  GetSystemDirectoryA(system_dir, sizeof system_dir);
  const std::string notepad = std::string(system_dir) + "\\notepad.exe";
  const FileStamp stamp = icons.Stamp(notepad);
  EXPECT_TRUE(stamp.exists);
  EXPECT_GT(stamp.size, 0u);
  SHFILEINFOA info{};
  ASSERT_NE(SHGetFileInfoA(notepad.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON), 0u);
  EXPECT_EQ(icons.LookUpIcon(notepad), info.iIcon);
  EXPECT_EQ(icons.LookUpIcon("C:\\no\\such\\file.txt"), 0);
}

}  // namespace
}  // namespace stw
