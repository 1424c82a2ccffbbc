// The built stashwick.exe and swk.exe read back as Windows reads them: the
// manifest the loader applies and the version the shell shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/notify_icon_win.h"
#include "framework/handles_win.h"
#include "res/resource.h"
#include "res/version.h"

namespace stw {
namespace {

// The build tree is on Wine's drive Z:, which takes forward slashes too.
const char kProgram[] = "Z:" STW_PROGRAM;
const char kSwk[] = "Z:" STW_SWK;

// The manifest is searched as plain text, so these strings must match it to the byte, attribute
// order and spacing included.
const char kWindows10And11[] = "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>";
const char kAsInvoker[] = "level=\"asInvoker\"";
const char kCommonControls6[] = "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"";
// Per monitor v2 where Windows knows it, per monitor or system DPI before.
const char kDpiAware[] = "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>";
const char kDpiAwareness[] =
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>";

// Returns the manifest's text, or an empty string when the file does not load or has no such
// resource. The callers treat empty as a failure.
std::string ManifestOf(const char* file) {
  // Loading as a data file maps the resources without running any code of the executable.
  UniqueModule module(LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) return {};
  HRSRC found = FindResourceA(module.get(), CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  if (!found) return {};
  // Resources of a loaded module need no freeing.
  const void* bytes = LockResource(LoadResource(module.get(), found));
  // The bytes lie in the mapped module and carry no terminating zero, so they are copied with
  // their size before `module` unloads it.
  return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(module.get(), found)) : std::string();
}

// Owns the raw version block; both queries return values copied out of it. They expect a filled
// block, which the test asserts before calling them.
struct VersionInfo {
  std::vector<char> block;
  std::string Text(const char* name) const {
    void* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || length == 0) return "<none>";
    return static_cast<const char*>(value);
  }
  VS_FIXEDFILEINFO Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    // The root path asks for the fixed part. When it is missing or too short the result is all
    // zeros, which then fails the signature check.
    if (!VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return {};
    return *static_cast<const VS_FIXEDFILEINFO*>(value);
  }
};

// An empty block stands for every failure: no version resource, or one that could not be read.
VersionInfo VersionOf(const char* file) {
  VersionInfo info;
  const DWORD size = GetFileVersionInfoSizeA(file, nullptr);
  if (size == 0) return info;
  info.block.resize(size);
  if (!GetFileVersionInfoA(file, 0, size, info.block.data())) info.block.clear();
  return info;
}

// What one executable must carry. The two flags are compared for equality, so false means that the
// manifest must lack the entry.
struct Executable {
  const char* file;
  const char* description;
  const char* original_name;
  bool common_controls_6;
  bool draws_at_the_screens_dpi;
};

const Executable kExecutables[] = {
    {kProgram, "Stashwick clipboard history", "stashwick.exe", true, true},
    {kSwk, "Stashwick collection-file tool", "swk.exe", false, false},
};

TEST(ExecutableResourcesTest, EachManifestNamesWindows10And11AndRunsAsInvoker) {
  for (const Executable& exe : kExecutables) {
    SCOPED_TRACE(exe.file);
    const std::string manifest = ManifestOf(exe.file);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource";
    EXPECT_NE(manifest.find(kWindows10And11), std::string::npos);
    EXPECT_NE(manifest.find(kAsInvoker), std::string::npos);
    EXPECT_EQ(manifest.find(kCommonControls6) != std::string::npos, exe.common_controls_6);
    EXPECT_EQ(manifest.find(kDpiAware) != std::string::npos, exe.draws_at_the_screens_dpi);
    EXPECT_EQ(manifest.find(kDpiAwareness) != std::string::npos, exe.draws_at_the_screens_dpi);
    // The project version has three parts and a manifest needs four, so 1.2.3 is expected as
    // 1.2.3.0.
    EXPECT_NE(manifest.find("version=\"" STW_VERSION_STRING ".0\""), std::string::npos);
  }
}

// The width of the image Windows picks from icon group `group` for `size`
// pixels, as drawn in the file; 0 when there is none.
LONG DrawnWidthFor(HMODULE module, int group, int size) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(group), RT_GROUP_ICON);
  auto* directory = found ? static_cast<BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
  if (!directory) return 0;
  // The lookup gives the best match for `size`, not an exact one: a group without a 20 pixel image
  // still returns some id. That is why the drawn width has to be read from the image itself.
  const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
  HRSRC image = id ? FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON) : nullptr;
  // This reads the image as a bitmap header, so the icon images must be stored as bitmaps, not
  // PNG. biWidth is the one to use, since biHeight in an icon counts the mask as well.
  const auto* header = image ? static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, image))) : nullptr;
  return header ? header->biWidth : 0;
}

TEST(ExecutableResourcesTest, BothNotificationPicturesAreDrawnForEveryScreenSize) {
  UniqueModule module(LoadLibraryExA(kProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(module);
  for (int group : {IDI_NOTIFY, IDI_NOTIFY_STOPPED}) {
    for (int size : kNotifyIconSizes) {
      // A width other than `size` means Windows would scale a neighbouring image, and 0 means that
      // the group or image was not found.
      EXPECT_EQ(DrawnWidthFor(module.get(), group, size), size) << "icon " << group << " at " << size << " pixels";
    }
  }
}

TEST(ExecutableResourcesTest, EachVersionResourceCarriesTheProjectVersion) {
  for (const Executable& exe : kExecutables) {
    SCOPED_TRACE(exe.file);
    const VersionInfo info = VersionOf(exe.file);
    ASSERT_FALSE(info.block.empty()) << "no version resource";
    EXPECT_EQ(info.Text("ProductName"), "Stashwick");
    EXPECT_EQ(info.Text("ProductVersion"), STW_VERSION_STRING);
    EXPECT_EQ(info.Text("FileVersion"), STW_VERSION_STRING);
    EXPECT_EQ(info.Text("FileDescription"), exe.description);
    EXPECT_EQ(info.Text("OriginalFilename"), exe.original_name);
    EXPECT_EQ(info.Text("CompanyName"), "Varnholt");
    const VS_FIXEDFILEINFO fixed = info.Fixed();
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first, so version 1.2.3 gives 0x00010002 here and 0x00030000
    // below.
    EXPECT_EQ(fixed.dwFileVersionMS, static_cast<DWORD>(MAKELONG(STW_VERSION_MINOR, STW_VERSION_MAJOR)));
    EXPECT_EQ(fixed.dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, STW_VERSION_PATCH)));
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
  }
}

}  // namespace
}  // namespace stw
