// Hostile counts and lengths fail before the reader allocates for them: the
// heap this binary uses while reading is measured through operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "framework/document_files.h"
#include "store/collection_codec.h"
#include "store/file_handle.h"
#include "store/file_io.h"
#include "store_test_support.h"

namespace {

std::atomic<std::size_t> largest_allocation{0};
std::atomic<std::size_t> allocated{0};

}  // namespace

// Not inlined: GCC would then see malloc's block reach operator delete, or
// operator new's reach free(), and take the replaced pair for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocated += size;
  if (size > largest_allocation) largest_allocation = size;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }
// Arrays too: the sanitizers' own array operators would not count them.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete[](void* block) noexcept { ::operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { ::operator delete(block); }

namespace stw {
namespace {

using testing::Bytes;

// A file of this process alone: ctest runs each case as a process of its
// own, side by side, and other checkouts may run them at the same time.
std::filesystem::path ScratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("stw_hostile_count_" + name + "_" + std::to_string(file_handle::ProcessId()) + ".swk");
}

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

std::string Int32(std::uint32_t value) {
  return Bytes({static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 24)});
}

// The count encoding: 2 bytes, or 0xFFFF and then 4 bytes.
std::string Count(std::uint32_t count) {
  if (count < 0xFFFF) return Bytes({static_cast<int>(count & 0xFF), static_cast<int>(count >> 8)});
  return Bytes({0xFF, 0xFF}) + Int32(count);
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
        HostileExample{
            "items", Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) + std::string(34, '\1')},
        HostileExample{"string length",
                       Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) +
                           std::string(31, 'a')},
        HostileExample{"wide string length", Bytes({1, 0,    0,    0,    1,    0,    0,    1,    0,    0,    1,
                                                    0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x3F}) +
                                                 std::string(28, 'a')}),
    testing::ExampleName<HostileExample>);

// Every counted field of a file, with room for exactly `held` elements after
// its count and whatever the rest of the file needs: `image(announced, held)`
// announces `announced` of them.
struct CountedField {
  const char* what;
  std::string (*image)(std::uint32_t announced, std::uint32_t held);
};

// Enough elements that reading them, or reserving for them, shows in the
// allocation counter many times over what a refused count costs.
constexpr std::uint32_t kHeld = 20000;

const CountedField kCountedFields[] = {
    {"lists",
     [](std::uint32_t announced, std::uint32_t held) {
       std::string image = Int32(announced) + Count(0) + Count(0);
       for (std::uint32_t i = 0; i < held; ++i) image += Count(0);
       return image;
     }},
    {"kinds", [](std::uint32_t announced,
                 std::uint32_t held) { return Int32(0) + Count(announced) + std::string(held, '\1') + Count(0); }},
    {"names", [](std::uint32_t announced,
                 std::uint32_t held) { return Int32(0) + Count(0) + Count(announced) + std::string(held, '\0'); }},
    {"names before two lists",
     [](std::uint32_t announced, std::uint32_t held) {
       return Int32(2) + Count(0) + Count(announced) + std::string(held, '\0') + Count(0) + Count(0);
     }},
    {"items of the last list",
     [](std::uint32_t announced, std::uint32_t held) {
       return Int32(1) + Count(0) + Count(0) + Count(announced) + std::string(held, '\0');
     }},
    {"items before another list",
     [](std::uint32_t announced, std::uint32_t held) {
       return Int32(2) + Count(0) + Count(0) + Count(announced) + std::string(held, '\0') + Count(0);
     }},
    {"string length",
     [](std::uint32_t announced, std::uint32_t held) {
       return Int32(0) + Count(0) + Count(1) + Bytes({0xFF, 0xFF, 0xFF}) + Int32(announced) + std::string(held, 'a');
     }},
    {"wide string length",
     [](std::uint32_t announced, std::uint32_t held) {
       std::string characters;
       for (std::uint32_t i = 0; i < held; ++i) characters += Bytes({'w', 0});
       return Int32(0) + Count(0) + Count(1) + Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}) + Int32(announced) +
              characters;
     }},
};

// The two default lists, empty; then an extension holding `section`.
std::string FreshLists() {
  return Int32(2) + Count(2) + Bytes({0, 1}) + Count(2) + Bytes({1, 'T', 1, 'F'}) + Count(0) + Count(0);
}
std::string AfterFreshLists(const std::string& section) { return FreshLists() + testing::Extension(section); }

// The extension's counts: each element takes at least 9 bytes (a picture
// list: place, empty name, no pictures), 4 (a picture: its length), 16 (the
// formats of an item: list, item, two empty byte strings) and 8 (a mark).
const CountedField kExtensionCountedFields[] = {
    {"picture lists",
     [](std::uint32_t announced, std::uint32_t held) {
       std::string lists;
       for (std::uint32_t i = 0; i < held; ++i) lists += Int32(2) + Bytes({0}) + Int32(0);
       return AfterFreshLists(testing::Section("PICT", Int32(announced) + lists));
     }},
    {"pictures",
     [](std::uint32_t announced, std::uint32_t held) {
       return AfterFreshLists(
           testing::Section("PICT", Int32(1) + Int32(2) + Bytes({0}) + Int32(announced) + std::string(4 * held, '\0')));
     }},
    {"formats",
     [](std::uint32_t announced, std::uint32_t held) {
       return AfterFreshLists(testing::Section("FMTS", Int32(announced) + std::string(16 * held, '\0')));
     }},
    {"local-only marks",
     [](std::uint32_t announced, std::uint32_t held) {
       return AfterFreshLists(testing::Section("LOCL", Int32(announced) + std::string(8 * held, '\0')));
     }},
};

void PrintTo(const CountedField& field, std::ostream* os) { *os << field.what; }

class CountedFieldTest : public ::testing::TestWithParam<CountedField> {};

// Exactly as many as the rest of the file can hold is read whole.
TEST_P(CountedFieldTest, CountTheRestCanHoldIsRead) {
  CSTWDoc doc;
  EXPECT_NO_THROW(doc.Deserialize(GetParam().image(kHeld, kHeld)));
}

// One more than the rest can hold fails before anything is reserved or read
// for the count: a bound weakened by any factor reserves or reads thousands
// of elements first.
TEST_P(CountedFieldTest, OneMoreThanTheRestCanHoldFailsAtOnce) {
  const Measured measured = ReadAndMeasure(GetParam().image(kHeld + 1, kHeld));
  EXPECT_TRUE(measured.failed_at_end_of_file);
  EXPECT_LE(measured.allocated, 1024u);
}

INSTANTIATE_TEST_SUITE_P(Format, CountedFieldTest, ::testing::ValuesIn(kCountedFields),
                         testing::ExampleName<CountedField>);
INSTANTIATE_TEST_SUITE_P(Extension, CountedFieldTest, ::testing::ValuesIn(kExtensionCountedFields),
                         testing::ExampleName<CountedField>);

// A picture or a section of gigabytes announced in a file of a few dozen
// bytes: the open fails with the program's message for a damaged file, the
// collection open before is kept, and next to nothing is allocated.
TEST(HostileFileTest, AHugePictureAnnouncedInASmallFileFailsAsUnexpectedFormatAllocatingLittle) {
  const std::string picture_list = Int32(2) + Bytes({1, 'P'}) + Int32(1);
  const std::string images[] = {
      AfterFreshLists(testing::Section("PICT", Int32(1) + picture_list + Int32(0x7FFFFFF0) + "tiny")),
      AfterFreshLists(testing::Section("PICT", Int32(1) + picture_list + Int32(0xFFFFFFFF) + "tiny")),
      AfterFreshLists(testing::Section("FMTS", Int32(1) + Int32(0) + Int32(0) + Int32(0xFFFFFFF0) + "tiny")),
      FreshLists() + testing::kExtensionStart + "PICT" + Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) +
          "tiny",
  };
  const std::filesystem::path path = ScratchFile("huge_picture");
  for (const std::string& image : images) {
    ASSERT_EQ(WriteFileAtomically(path.string(), image), FileStatus::kOk);
    CSTWDoc doc = testing::FreshDoc();
    doc.InsertAtTop(0, "kept");
    allocated = 0;
    largest_allocation = 0;
    const auto message = OpenDocumentFromFile(doc, path.string());
    EXPECT_EQ(message, "Unexpected file format.") << image.size();
    EXPECT_EQ(doc.Item(0, 0), "kept");
    EXPECT_LE(allocated, 4096u) << image.size();
  }
  std::filesystem::remove(path);
}

// Tens of millions of empty names announced, and held, in a file of tens of
// megabytes whose lists are missing: refused as soon as its names count is
// read, with the collection open before kept.
TEST(HostileFileTest, TensOfMillionsOfEmptyNamesFailAsUnexpectedFormatAllocatingLittle) {
  constexpr std::uint32_t kNames = 30'000'000;
  const std::filesystem::path path = ScratchFile("tens_of_millions_of_names");
  const std::string image = Int32(2) + Count(2) + Bytes({0, 1}) + Count(kNames) + std::string(kNames, '\0');
  ASSERT_EQ(WriteFileAtomically(path.string(), image), FileStatus::kOk);
  CSTWDoc doc = testing::FreshDoc();
  doc.InsertAtTop(0, "kept");
  const auto before = testing::Contents(doc);

  allocated = 0;
  const auto message = OpenDocumentFromFile(doc, path.string());
  const std::size_t allocated_while_opening = allocated;
  std::filesystem::remove(path);

  EXPECT_EQ(message, "Unexpected file format.");
  EXPECT_EQ(testing::Contents(doc), before);
  EXPECT_LT(allocated_while_opening, image.size() / 100);
  std::printf("%zu bytes allocated while opening a file of %zu bytes\n", allocated_while_opening, image.size());
}

// Lists that hold nothing cost only their place in the collection.
TEST(EmptyListTest, MillionsOfEmptyListsAllocateOnlyTheirArray) {
  allocated = 0;
  std::vector<ClipList> lists(1'000'000);
  lists[0].push_front("item");
  lists[0].clear();
  const std::size_t measured = allocated;
  // One slot (an item and its identity), and the count that new[] keeps in
  // front of an array of them.
  EXPECT_LE(measured, lists.size() * sizeof(ClipList) + sizeof(std::string) + sizeof(ItemId) + sizeof(std::size_t));
  EXPECT_LE(sizeof(ClipList), 32u);
}

// Files of millions of elements that each take the file one or two bytes
// and that the repair makes into lists of their own. Each becomes at most
// one list, one name and one kind: nothing a list holds, and no array grown
// step by step (which would hold it twice or three times over), is paid for
// an element that brought no items.
struct CrowdedFile {
  const char* what;
  std::uint32_t elements;
  std::string (*image)(std::uint32_t elements);
  const char* last_name;
};

const CrowdedFile kCrowdedFiles[] = {
    {"empty lists with no kinds or names", 5'000'000,
     [](std::uint32_t elements) {
       std::string image = Int32(elements) + Count(0) + Count(0);
       for (std::uint32_t i = 0; i < elements; ++i) image += Count(0);
       return image;
     },
     "Texts Clipboard"},
    {"file kinds with no lists or names", 10'000'000,
     [](std::uint32_t elements) { return Int32(0) + Count(elements) + std::string(elements, '\1') + Count(0); },
     "Files Clipboard"},
    {"empty names with no lists or kinds", 10'000'000,
     [](std::uint32_t elements) { return Int32(0) + Count(0) + Count(elements) + std::string(elements, '\0'); }, ""},
};

void PrintTo(const CrowdedFile& file, std::ostream* os) { *os << file.what; }

class CrowdedFileTest : public ::testing::TestWithParam<CrowdedFile> {};

TEST_P(CrowdedFileTest, OpensRepairedAllocatingOneListNameAndKindPerElement) {
  const CrowdedFile& file = GetParam();
  const std::filesystem::path path = ScratchFile("crowded");
  const std::string image = file.image(file.elements);
  ASSERT_EQ(WriteFileAtomically(path.string(), image), FileStatus::kOk);
  CSTWDoc doc = testing::FreshDoc();

  allocated = 0;
  const auto message = OpenDocumentFromFile(doc, path.string());
  const std::size_t allocated_while_opening = allocated;
  std::filesystem::remove(path);

  EXPECT_EQ(message, std::nullopt);
  // One default list is put in front of the elements' lists.
  ASSERT_EQ(doc.ListCount(), static_cast<int>(file.elements) + 1);
  EXPECT_EQ(doc.Kind(0), kTextList);
  EXPECT_EQ(doc.Kind(1), kFileList);
  EXPECT_EQ(doc.Name(doc.ListCount() - 1), file.last_name);
  constexpr std::size_t kPerElement = sizeof(ClipList) + sizeof(std::string) + 2;
  EXPECT_LE(allocated_while_opening, file.elements * kPerElement + 65536);
  std::printf("%zu bytes allocated while opening a file of %zu bytes: %.1f per byte\n", allocated_while_opening,
              image.size(), static_cast<double>(allocated_while_opening) / static_cast<double>(image.size()));
}

INSTANTIATE_TEST_SUITE_P(Format, CrowdedFileTest, ::testing::ValuesIn(kCrowdedFiles),
                         testing::ExampleName<CrowdedFile>);

}  // namespace
}  // namespace stw
