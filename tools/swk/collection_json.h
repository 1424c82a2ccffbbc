#pragma once
// A collection as JSON: {"lists": [{"name": "...", "kind": "text"|"files"|
// "pictures", "items": [...]}, ...]}, lists and items in stored order. A
// text or a path is a string; a text copied with formats is an object
// {"text": "...", "html": "<base64>", "rtf": "<base64>"} with the formats
// it has; a picture is its PNG bytes in base64. The formats are base64, not
// JSON text, because they are kept byte for byte whatever they hold, and
// JSON text cannot carry every byte string: dump then build gives back the
// same file.

#include <stdexcept>
#include <string>
#include <string_view>

#include "store/stw_doc.h"

namespace stw::swk {

// A JSON text that does not describe a collection; the message names the
// list and item at fault.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string CollectionToJson(const CSTWDoc& doc);

// Appends the lists the JSON text describes to `doc`; throws JsonError.
void AddListsFromJson(std::string_view json, CSTWDoc& doc);

}  // namespace stw::swk
