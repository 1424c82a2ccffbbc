#pragma once
// The error a file reader throws; the document machinery turns it into the
// message the user sees.

namespace stw {

// A file image that cannot be read. kEndOfFile is reported as "Unexpected
// file format.", kGeneric as "Failed to open document.".
class ArchiveError {
 public:
  enum class Kind { kEndOfFile, kGeneric };
  explicit ArchiveError(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace stw
