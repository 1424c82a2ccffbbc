#pragma once
// The names of journal files in the journal folder: one per collection,
// found again from the collection's path alone.

#include <cstdint>
#include <string>
#include <string_view>

namespace stw {

inline constexpr std::string_view kJournalExtension = ".stwj";

// "Untitled.stwj" for an "Untitled" collection; otherwise the file's name
// (lower case, without its folder and extension, characters a file name cannot hold
// replaced) and a 64-bit hash of the whole path, which Windows compares
// without regard to ASCII case, so that two collections of one name in two
// folders have two journals.
// A 64-bit number as 16 lower-case hex digits, as journal names hold it.
std::string HexDigits(std::uint64_t value);

std::string JournalFileName(std::string_view collection);
// A character no Windows file name can hold.
bool UnfitInFileName(char c);

// The name a journal is kept under when the user chose not to restore it:
// it is never found again as the collection's journal and never removed.
std::string SetAsideName(std::string_view journal_name, std::uint64_t millis_since_1970);

}  // namespace stw
