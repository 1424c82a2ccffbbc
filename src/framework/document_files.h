#pragma once
// Open and Save of a document through its file, with the messages the
// user sees when they fail. A failed open leaves the document as it was; a
// failed save leaves the file and the modified mark as they were.

#include <optional>
#include <string>

#include "framework/document.h"

namespace stw {

// Empty on success (the document then has the path and is not modified);
// otherwise the message to show.
std::optional<std::string> OpenDocumentFromFile(Document& document, const std::string& path);
std::optional<std::string> SaveDocumentToFile(Document& document, const std::string& path);

}  // namespace stw
