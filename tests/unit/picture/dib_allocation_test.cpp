// A header that announces a big picture in a few bytes is refused before
// anything is allocated for that picture. This binary lets AddressSanitizer
// end it at any allocation over 1 MB, so such an allocation fails the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "picture/dib.h"
#include "picture_values.h"

extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1"; }

namespace stw {
namespace {

using testing::BuildDib;
using testing::NameFromWhat;
using testing::PrintTo;

struct ClaimCase {
  const char* what;
  testing::DibLayout layout;  // its rows are left out
};

// Each one between 1 MB and the cap once decoded.
const ClaimCase kClaimCases[] = {
    {"8192 x 8192, 32 bits", {.width = 8192, .height = 8192, .bit_count = 32}},
    {"8192 x 8192, rows from the top", {.width = 8192, .height = -8192, .bit_count = 32}},
    {"4096 x 4096, 1 bit", {.width = 4096, .height = 4096, .bit_count = 1, .palette = {0, 0xFFFFFF}}},
    {"65536 x 1024, 8 bits",
     {.width = 65536, .height = 1024, .bit_count = 8, .palette = std::vector<std::uint32_t>(256)}},
    {"1024 x 1024, bit fields",
     {.header_size = 124,
      .width = 1024,
      .height = 1024,
      .bit_count = 16,
      .compression = 3,
      .header_masks = {0xF800, 0x07E0, 0x001F, 0}}},
};

class DibAllocationTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(DibAllocationTest, AHeaderWithoutItsRowsAllocatesNothingForThem) {
  // A few rows' worth of bytes too, short of the whole.
  const std::string dib = BuildDib(GetParam().layout) + std::string(65536, '\0');
  EXPECT_FALSE(RgbaFromDib(dib).has_value());
}

INSTANTIATE_TEST_SUITE_P(Claims, DibAllocationTest, ::testing::ValuesIn(kClaimCases), NameFromWhat());

// The limit is there: a picture whose rows are all given is read, and a
// larger one would end the binary (see the death test).
TEST(DibAllocationTest, APictureUnderTheLimitIsRead) {
  EXPECT_TRUE(
      RgbaFromDib(BuildDib({.width = 256,
                            .height = 256,
                            .bit_count = 32,
                            .rows = std::vector<std::vector<std::uint32_t>>(256, std::vector<std::uint32_t>(256))}))
          .has_value());
}

TEST(DibAllocationDeathTest, AnAllocationOverTheLimitEndsTheBinary) {
  EXPECT_DEATH(
      {
        std::string big(2 * 1024 * 1024, 'x');
        std::printf("%c", big[1]);
      },
      "");
}

}  // namespace
}  // namespace stw
