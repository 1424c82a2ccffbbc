#pragma once
// The document half of the single-document machinery: modified mark, path,
// title, and reading and writing the document's file.

#include <string>

#include "base/archive_error.h"
#include "base/file_status.h"

namespace stw {

class Document {
 public:
  virtual ~Document() = default;

  // Builds a fresh document; the base clears the mark, the path and the title.
  virtual bool OnNewDocument();

  // Reads the document from the file at `path`; throws ArchiveError and
  // leaves the document as it was when the contents cannot be read.
  virtual FileStatus ReadFromFile(const std::string& path) = 0;
  // Writes the document to `path`, replacing a file there only when all of
  // it was written.
  virtual FileStatus WriteToFile(const std::string& path) const = 0;

  // A document kept elsewhere (every change written down as it is made)
  // is never modified: it has nothing to save.
  void SetModifiedFlag(bool modified = true) { modified_ = modified && !kept_elsewhere_; }
  bool IsModified() const { return modified_; }
  void SetKeptElsewhere() {
    kept_elsewhere_ = true;
    modified_ = false;
  }
  bool IsKeptElsewhere() const { return kept_elsewhere_; }

  // The path of the file the document was opened from or saved to ("" when
  // none); setting it also sets the title to the file's name, and makes the
  // document one kept in that file.
  const std::string& GetPathName() const { return path_; }
  void SetPathName(const std::string& path);
  // "Untitled" until the document has a file.
  const std::string& GetTitle() const { return title_; }
  // A title of its own, for a document whose path does not name it well.
  void SetTitle(const std::string& title) { title_ = title; }

 private:
  bool modified_ = false;
  bool kept_elsewhere_ = false;
  std::string path_;
  std::string title_ = "Untitled";
};

}  // namespace stw
