#pragma once
// The fields of a document template string: seven fields separated by "\n",
// "window title\ndocument name\nnew-file name\nfilter name\nextension\n
// file type id\nfile type name". Missing fields are empty.

#include <string>

namespace stw {

struct DocTemplateString {
  std::string window_title;
  std::string doc_name;
  std::string new_file_name;
  std::string filter_name;
  std::string filter_ext;
  std::string file_type_id;
  std::string file_type_name;
};

DocTemplateString ParseDocTemplateString(const std::string& text);

// The filter of the open and save dialogs: the document's filter (which
// also shows what `also` names, "name", NUL, "pattern"), then `also` on its
// own, then "All Files (*.*)", in the double-NUL form the common dialogs take.
std::string FileDialogFilter(const DocTemplateString& strings, const std::string& also = std::string());

}  // namespace stw
