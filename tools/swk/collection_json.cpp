/*
 * Writes a collection as indented JSON and appends the lists of such JSON to a document. Reading
 * parses the whole text first, then checks and adds one list at a time, handing each item to
 * AppendItem with the kind of its list. A JsonError can therefore leave earlier lists, and part of
 * the current one, in the document, so a caller should drop the document after a failure.
 */
#include "collection_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "base64.h"

namespace stw::swk {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTextKind = "text";
constexpr const char* kFilesKind = "files";
constexpr const char* kPicturesKind = "pictures";

const char* KindName(std::uint8_t kind) {
  // A kind that is neither files nor pictures is written as text.
  return kind == kFileList ? kFilesKind : kind == kPictureList ? kPicturesKind : kTextKind;
}

// Runs before the caller has checked that the list is an object, so it must accept any JSON value.
// The index counts from zero, as in: list 0 ("Work").
std::string ListLabel(std::size_t index, const Json& list) {
  std::string label = "list " + std::to_string(index);
  if (list.is_object() && list.contains("name") && list["name"].is_string()) {
    label += " (\"" + list["name"].get<std::string>() + "\")";
  }
  return label;
}

// The text of a JSON string (UTF-8, as the collection holds it); `where`
// names it in errors.
const std::string& StringField(const Json& value, const std::string& where) {
  if (!value.is_string()) throw JsonError(where + ": must be a string");
  // Returns a reference into the JSON value, not a copy, so it is valid only while that value
  // lives unchanged.
  return value.get_ref<const std::string&>();
}

const Json& Field(const Json& object, const char* key, const std::string& where) {
  // Indexing a const object with a missing key is undefined in nlohmann, so this test has to come
  // first.
  if (!object.contains(key)) throw JsonError(where + ": \"" + key + "\" is missing");
  return object[key];
}

std::string Base64Field(const Json& value, const std::string& where) {
  std::optional<std::string> bytes = DecodeBase64(StringField(value, where));
  if (!bytes) throw JsonError(where + ": must be base64");
  // The dereferenced optional is an lvalue; without the move the decoded bytes would be copied.
  return std::move(*bytes);
}

Json TextItem(const std::string& text, const ItemFormats* formats) {
  // No formats gives a plain string, otherwise an object; AppendItem reads both forms.
  if (!formats) return text;
  Json item{{"text", text}};
  if (!formats->html.empty()) item["html"] = EncodeBase64(formats->html);
  if (!formats->rtf.empty()) item["rtf"] = EncodeBase64(formats->rtf);
  return item;
}

// Appends one item of a JSON list to list `list` of `doc`.
void AppendItem(const Json& item, std::uint8_t kind, int list, const std::string& where, CSTWDoc& doc) {
  if (kind == kPictureList) return doc.Append(list, Base64Field(item, where));
  // Only text lists accept objects. An object in a file list falls through to StringField, which
  // rejects it. Both formats are optional, but "text" is required.
  if (kind == kTextList && item.is_object()) {
    ItemFormats formats;
    if (item.contains("html")) formats.html = Base64Field(item["html"], where + ", html");
    if (item.contains("rtf")) formats.rtf = Base64Field(item["rtf"], where + ", rtf");
    return doc.Append(list, StringField(Field(item, "text", where), where + ", text"), kItemFlagsNone,
                      std::move(formats));
  }
  doc.Append(list, StringField(item, where));
}

}  // namespace

std::string CollectionToJson(const CSTWDoc& doc) {
  // Starts as an array, not a default null, so an empty collection prints an empty list that
  // AddListsFromJson accepts.
  Json lists = Json::array();
  for (int i = 0; i < doc.ListCount(); ++i) {
    Json items = Json::array();
    const ClipList& list = doc.List(i);
    for (std::size_t k = 0; k < list.size(); ++k) {
      if (doc.Kind(i) == kPictureList) {
        items.push_back(EncodeBase64(list[k]));
      } else {
        items.push_back(TextItem(list[k], doc.Formats(i, static_cast<int>(k))));
      }
    }
    // The ordered JSON type keeps insertion order, so the keys print as name, kind, items.
    lists.push_back({{"name", doc.Name(i)}, {"kind", KindName(doc.Kind(i))}, {"items", std::move(items)}});
  }
  // A lone surrogate, which a wide string may hold and JSON text cannot,
  // prints as U+FFFD.
  return Json{{"lists", std::move(lists)}}.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void AddListsFromJson(std::string_view json, CSTWDoc& doc) {
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& error) {
    // nlohmann prefixes its messages with "[json.exception.parse_error.N] ".
    const std::string message = error.what();
    throw JsonError("not valid JSON: " + message.substr(message.find("] ") + 2));
  }
  // The order of the tests matters: root is not const, so indexing it before contains would insert
  // a null "lists".
  if (!root.is_object() || !root.contains("lists") || !root["lists"].is_array()) {
    throw JsonError("must be an object with a \"lists\" array");
  }
  const Json& lists = root["lists"];
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const Json& list = lists[i];
    const std::string where = ListLabel(i, list);
    if (!list.is_object()) throw JsonError(where + ": must be an object");
    const std::string& name = StringField(Field(list, "name", where), where + ", name");
    const Json& kind = Field(list, "kind", where);
    // A kind that is not a JSON string equals none of the names and ends in the error below.
    if (kind == kTextKind) {
      doc.AddTextList(name);
    } else if (kind == kFilesKind) {
      doc.AddFileList(name);
    } else if (kind == kPicturesKind) {
      doc.AddPictureList(name);
    } else {
      throw JsonError(where + ": \"kind\" must be \"text\", \"files\" or \"pictures\"");
    }
    const Json& items = Field(list, "items", where);
    if (!items.is_array()) throw JsonError(where + ": \"items\" must be an array");
    // The document may have held lists before this call, so the loop counter i cannot serve as the
    // index; the list just appended is the last one.
    const int index = doc.ListCount() - 1;
    for (std::size_t k = 0; k < items.size(); ++k) {
      AppendItem(items[k], doc.Kind(index), index, where + ", item " + std::to_string(k), doc);
    }
  }
}

}  // namespace stw::swk
