#pragma once
// A document that lives somewhere other than one file of its own (a folder
// that several computers share). The template asks it first whether a path
// it is to open names such a place; Open, Save and the recent files then
// go through it.

#include <optional>
#include <string>

#include "framework/document.h"

namespace stw {

class DocumentPlace {
 public:
  virtual ~DocumentPlace() = default;
  // Whether `path` names such a place (its folder, or its index file in it).
  virtual bool Holds(const std::string& path) const = 0;
  // Reads the document from there. Empty on success: the document then has
  // the place's path (the same whichever of its names was given) and title,
  // and is kept elsewhere; otherwise the message to show, the document as it was.
  virtual std::optional<std::string> Open(Document& document, const std::string& path) = 0;
};

}  // namespace stw
