#pragma once
// What the single-document machinery tells about its document's life, for
// whoever keeps something beside it (the collection's recovery journal).

namespace stw {

class DocumentLifecycle {
 public:
  virtual ~DocumentLifecycle() = default;
  // A fresh or opened document is in place and its window shown; the
  // listener may change the document (restore what a crash left).
  virtual void OnDocumentStarted() = 0;
  // The document was saved to its path (Save or Save As).
  virtual void OnDocumentSaved() = 0;
  // The user chose not to save the document's changes.
  virtual void OnChangesDropped() = 0;
};

}  // namespace stw
