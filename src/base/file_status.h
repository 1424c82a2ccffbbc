#pragma once
// How opening or saving a document's file ended, before its contents are
// looked at.

namespace stw {

enum class FileStatus { kOk, kCannotOpen, kCannotCreate, kWriteFailed };

}  // namespace stw
