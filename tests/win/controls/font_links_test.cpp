// The faces linked to a face, read from Wine's real registry; the test adds
// and removes values of its own under the system's font links.

#include "controls/font_links_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/registry_win.h"

namespace stw {
namespace {

using namespace std::string_literals;

const char kSystemLink[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
const char kFace[] = "Stashwick Test Face";
const wchar_t kWideFace[] = L"Stashwick Test Face";

class FontLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    key_ = CreateRegistryKey(HKEY_LOCAL_MACHINE, kSystemLink);
    ASSERT_TRUE(key_);
  }
  void TearDown() override { DeleteRegistryValue(key_.get(), kFace); }

  // Stores `bytes` (NULs included as given) as a value of `type`.
  void Store(DWORD type, const std::wstring& bytes) {
    ASSERT_EQ(RegSetValueExW(key_.get(), kWideFace, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  UniqueRegKey key_;
};

TEST_F(FontLinksTest, EachEntryGivesTheFaceAfterItsFileInOrder) {
  const struct {
    std::wstring value;
    std::vector<std::string> faces;
  } cases[] = {
      {L"a.ttf,First\0b.ttc,Second Face\0\0"s, {"First", "Second Face"}},
      {L"simsun.ttc,SimSun,128,96\0"s, {"SimSun"}},                 // scaling after the face
      {L"only-a-file.ttf\0empty.ttf,\0c.ttf,Third\0"s, {"Third"}},  // no face: skipped
      {L"a.ttf,No final NUL"s, {"No final NUL"}},
      {L"a.ttf,\u65E5\u672C\0"s, {"\u65E5\u672C"}},
      {L"\0"s, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.faces));
    Store(REG_MULTI_SZ, test.value);
    EXPECT_EQ(LinkedFaces(kFace), test.faces);
  }
}

TEST_F(FontLinksTest, NoLinkOrALinkOfAnotherTypeGivesNoFaces) {
  EXPECT_TRUE(LinkedFaces(kFace).empty());
  Store(REG_SZ, L"a.ttf,First\0"s);
  EXPECT_TRUE(LinkedFaces(kFace).empty());
}

}  // namespace
}  // namespace stw
