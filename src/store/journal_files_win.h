#pragma once
// Where journals live and what they need from the system: the per-user
// journal folder, this computer's identity, the stamp of a collection file
// and the time a journal began, in the user's words.

#include <cstdint>
#include <string>

#include "store/journal_format.h"

namespace stw {

// %LOCALAPPDATA%\Stashwick\Journals, made when missing: per user and local,
// never beside the .swk, which may be read-only or shared.
std::wstring JournalFolder();

// This computer's identity for this user, a random number made once and
// kept in the file `machine-id` of `folder`.
std::uint64_t MachineId(const std::wstring& folder);

// Size, time and CRC-32C of the file at `path`; all zero when there is none.
BaseFile StampOf(const std::string& path);

// Now, in milliseconds since 1970 (UTC).
std::uint64_t MillisNow();
// A moment in milliseconds since 1970 as the user's short date and time.
std::string LocalTimeText(std::uint64_t millis_since_1970);

}  // namespace stw
