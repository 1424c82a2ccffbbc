#pragma once
// The files of a shared collection's folder: one index file, written once by
// the computer that shared the collection, and one journal per computer,
// appended to by that computer alone. Sync services put copies beside a
// journal when they see two versions of it; those copies are more records
// of the same computer, read and never deleted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stw {

inline constexpr std::string_view kShareIndexExtension = ".stwshare";

// "<name>.stwshare", characters a file name cannot hold replaced; "Shared"
// for an empty name.
std::string ShareIndexFileName(std::string_view collection_name);
// Whether a file of the folder is an index file (any name, that extension,
// ASCII letters in either case).
bool IsShareIndexFileName(std::string_view file_name);

// "journal-<machine as 16 lower-case hex digits>.stwj".
std::string ShareJournalFileName(std::uint64_t machine);

struct ShareJournalName {
  // The machine the name gives; the file's header says which machine
  // really wrote its records.
  std::uint64_t machine = 0;
  // A sync service's copy ("….sync-conflict-….stwj", "… (… conflicted
  // copy …).stwj", "…-DESKTOP-7F3K2.stwj"), not the file its computer
  // appends to.
  bool copy = false;
  bool operator==(const ShareJournalName&) const = default;
};

// What a file of the folder is as a journal; nothing for every other file,
// sync services' temporaries ("~…", ".syncthing.….tmp", "….partial") included.
std::optional<ShareJournalName> ParseShareJournalName(std::string_view file_name);

}  // namespace stw
