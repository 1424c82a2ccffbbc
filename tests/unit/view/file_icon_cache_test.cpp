#include "view/file_icon_cache.h"

#include <gtest/gtest.h>

#include <map>

namespace stw {
namespace {

// A disk of stamps and icons that the test changes, counting the look-ups.
class FakeDisk : public FileIconSource {
 public:
  std::map<std::string, std::pair<FileStamp, int>> files;
  int stamps = 0;
  int lookups = 0;

  FileStamp Stamp(const std::string& path) override {
    ++stamps;
    auto found = files.find(path);
    return found == files.end() ? FileStamp{} : found->second.first;
  }
  int LookUpIcon(const std::string& path) override {
    ++lookups;
    auto found = files.find(path);
    return found == files.end() ? 0 : found->second.second;
  }
};

TEST(FileIconCacheTest, EachPathIsLookedUpOnce) {
  FakeDisk disk;
  disk.files["a.txt"] = {{true, 1, 10}, 7};
  FileIconCache cache(disk);
  for (int refresh = 0; refresh < 3; ++refresh) {
    EXPECT_EQ(cache.IconOf("a.txt"), 7);
    EXPECT_EQ(cache.IconOf("gone.txt"), 0);
  }
  EXPECT_EQ(disk.lookups, 2);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(FileIconCacheTest, RecheckFindsChangedFilesRoundRobin) {
  FakeDisk disk;
  disk.files["a"] = {{true, 1, 10}, 7};
  disk.files["b"] = {{true, 1, 10}, 7};
  FileIconCache cache(disk);
  cache.IconOf("a");
  cache.IconOf("b");
  cache.IconOf("c");  // missing
  disk.files["c"] = {{true, 5, 1}, 9};  // the file appears
  disk.files["a"] = {{true, 2, 10}, 7};  // rewritten, same type
  disk.lookups = 0;
  disk.stamps = 0;
  EXPECT_EQ(cache.Recheck(2), 0u);  // a and b: a's stamp changed, its icon did not
  EXPECT_EQ(disk.stamps, 2);
  EXPECT_EQ(disk.lookups, 1);
  EXPECT_EQ(cache.IconOf("c"), 0);
  EXPECT_EQ(cache.Recheck(2), 1u);  // c, then round to a again
  EXPECT_EQ(cache.IconOf("c"), 9);
  EXPECT_EQ(disk.stamps, 4);
}

TEST(FileIconCacheTest, ClearMakesEveryPathLookedUpAgain) {
  FakeDisk disk;
  disk.files["a"] = {{true, 1, 1}, 3};
  FileIconCache cache(disk);
  EXPECT_EQ(cache.IconOf("a"), 3);
  disk.files["a"].second = 4;
  EXPECT_EQ(cache.IconOf("a"), 3);
  cache.Clear();
  EXPECT_EQ(cache.Recheck(10), 0u);
  EXPECT_EQ(cache.IconOf("a"), 4);
}

}  // namespace
}  // namespace stw
