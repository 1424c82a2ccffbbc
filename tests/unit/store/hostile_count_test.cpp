// Hostile counts and lengths fail before the reader allocates for them: the
// heap this binary uses while reading is measured through operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "store/collection_codec.h"
#include "store_test_support.h"

namespace {

std::atomic<std::size_t> largest_allocation{0};
std::atomic<std::size_t> allocated{0};

}  // namespace

void* operator new(std::size_t size) {
  allocated += size;
  if (size > largest_allocation) largest_allocation = size;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace stw {
namespace {

using testing::Bytes;

struct HostileExample {
  const char* what;
  std::string image;
};

// The error the read ends with, and the bytes allocated during it alone.
struct Measured {
  bool failed_at_end_of_file = false;
  std::size_t allocated = 0;
  std::size_t largest = 0;
};

Measured ReadAndMeasure(const std::string& image) {
  CSTWDoc doc;
  Measured measured;
  largest_allocation = 0;
  allocated = 0;
  try {
    doc.Deserialize(image);
  } catch (const ArchiveError& error) {
    measured.failed_at_end_of_file = error.kind() == ArchiveError::Kind::kEndOfFile;
  }
  measured.allocated = allocated;
  measured.largest = largest_allocation;
  return measured;
}

class HostileCountTest : public ::testing::TestWithParam<HostileExample> {};

// What is left is a few small fixed allocations (the arrays and the storage
// of the first list), nothing in proportion to the count.
TEST_P(HostileCountTest, FailsAtOnceWithoutAllocatingForTheCount) {
  ASSERT_EQ(GetParam().image.size(), 50u);
  const Measured measured = ReadAndMeasure(GetParam().image);
  EXPECT_TRUE(measured.failed_at_end_of_file);
  EXPECT_LE(measured.largest, 512u);
  EXPECT_LE(measured.allocated, 1024u);
}

INSTANTIATE_TEST_SUITE_P(
    Format, HostileCountTest,
    ::testing::Values(
        HostileExample{"lists", Bytes({0xF0, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}) + std::string(42, '\0')},
        HostileExample{"kinds", Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) + std::string(40, '\0')},
        HostileExample{"names", Bytes({2, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) + std::string(38, '\1')},
        HostileExample{"items", Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) +
                                    std::string(34, '\1')},
        HostileExample{"string length", Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF,
                                               0xFF, 0x7F}) +
                                            std::string(31, 'a')},
        HostileExample{"wide string length", Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0xFF, 0xFE, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x3F}) +
                                                 std::string(28, 'a')}),
    testing::ExampleName<HostileExample>);

}  // namespace
}  // namespace stw
