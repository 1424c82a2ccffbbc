/*
 * Turns the outcome of a document's read or write into a message for the user, or none. Path and
 * modified mark change only after success.
 */
#include "framework/document_files.h"

namespace stw {
namespace {

const char kFailedToOpen[] = "Failed to open document.";
const char kUnexpectedFormat[] = "Unexpected file format.";
const char kIncorrectFilename[] = "Incorrect filename.";
const char kFailedToSave[] = "Failed to save document.";

}  // namespace

std::optional<std::string> OpenDocumentFromFile(Document& document, const std::string& path) {
  try {
    if (document.ReadFromFile(path) != FileStatus::kOk) return kFailedToOpen;
  } catch (const ArchiveError& error) {
    // Contents that end too early are reported as a wrong format; other archive errors read like a
    // file that would not open.
    return error.kind() == ArchiveError::Kind::kEndOfFile ? kUnexpectedFormat : kFailedToOpen;
  }
  document.SetPathName(path);
  document.SetModifiedFlag(false);
  return std::nullopt;
}

std::optional<std::string> SaveDocumentToFile(Document& document, const std::string& path) {
  // There is no default: a new failure status needs its own case, or it would run on as success.
  switch (document.WriteToFile(path)) {
    case FileStatus::kOk:
      break;
    case FileStatus::kCannotCreate:
      return kIncorrectFilename;
    case FileStatus::kCannotOpen:
    case FileStatus::kWriteFailed:
      return kFailedToSave;
  }
  document.SetPathName(path);
  document.SetModifiedFlag(false);
  return std::nullopt;
}

}  // namespace stw
