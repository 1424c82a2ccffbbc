#include "framework/doc_template_string.h"

#include <array>

namespace stw {

DocTemplateString ParseDocTemplateString(const std::string& text) {
  std::array<std::string, 7> fields;
  std::size_t start = 0;
  for (std::string& field : fields) {
    // The last field leaves start at size + 1, which ends the loop: "a\nb" gives "a", "b" and five
    // empty fields.
    if (start > text.size()) break;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    field = text.substr(start, end - start);
    start = end + 1;
  }
  return DocTemplateString{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

std::string FileDialogFilter(const DocTemplateString& strings, const std::string& also) {
  const std::size_t split = also.find('\0');
  const std::string also_pattern = split == std::string::npos ? std::string() : also.substr(split + 1);
  std::string filter;
  if (!strings.filter_name.empty() && !strings.filter_ext.empty()) {
    filter += strings.filter_name + '\0' + '*' + strings.filter_ext;
    if (!also_pattern.empty()) filter += ';' + also_pattern;
    filter += '\0';
  }
  if (!also_pattern.empty()) filter += also + '\0';
  filter += std::string("All Files (*.*)") + '\0' + "*.*" + '\0';
  return filter;  // std::string adds the final NUL
}

}  // namespace stw
