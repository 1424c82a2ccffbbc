// The file lists' icon source on Wine's shell: paths on the network are never
// looked up, local ones are.

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "framework/handles_win.h"

#include "view/system_image_list_win.h"

namespace stw {
namespace {

// A file on the share \\stwserver\share, which exists for this process.
// WORKAROUND: Wine reaches \\server\share\... through the prefix's
// dosdevices\unc\server\share, so a share can be made without a network.
class NetworkShare {
 public:
  NetworkShare() {
    char prefix[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix)) return;
    std::string folder = std::string("Z:") + prefix + "\\dosdevices";
    for (char& c : folder) c = c == '/' ? '\\' : c;
    for (const char* part : {"\\unc", "\\stwserver", "\\share"}) {
      folder += part;
      CreateDirectoryA(folder.c_str(), nullptr);
      created_.insert(created_.begin(), folder);
    }
    file_ = folder + "\\notes.txt";
    UniqueKernelHandle file(CreateFileA(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ok_ = file.get() != INVALID_HANDLE_VALUE && WriteFile(file.get(), "notes", 5, &written, nullptr);
  }
  ~NetworkShare() {
    DeleteFileA(file_.c_str());
    for (const std::string& folder : created_) RemoveDirectoryA(folder.c_str());
  }
  bool ok() const { return ok_; }

 private:
  std::string file_;
  std::vector<std::string> created_;
  bool ok_ = false;
};

TEST(ShellFileIconsTest, AFileOnANetworkShareIsNeverAskedAbout) {
  NetworkShare share;
  ASSERT_TRUE(share.ok());
  ShellFileIcons icons;
  SHFILEINFOA generic{};
  SHGetFileInfoA("notes.txt", FILE_ATTRIBUTE_NORMAL, &generic, sizeof generic,
                 SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
  for (const char* path : {"\\\\stwserver\\share\\notes.txt", "//stwserver/share/notes.txt",
                           "\\\\?\\UNC\\stwserver\\share\\notes.txt"}) {
    SCOPED_TRACE(path);
    // The file is there for whoever asks the disk...
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(path, GetFileExInfoStandard, &data));
    // ...but the icon source does not ask: no stamp, the icon of the name.
    EXPECT_EQ(icons.Stamp(path), FileStamp{});
    EXPECT_EQ(icons.LookUpIcon(path), generic.iIcon);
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
