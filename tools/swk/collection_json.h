#pragma once
// A collection as JSON: {"lists": [{"name": "...", "kind": "text"|"files",
// "items": ["...", ...]}, ...]}, lists and items in stored order.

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
