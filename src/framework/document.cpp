#include "framework/document.h"

namespace stw {

bool Document::OnNewDocument() {
  modified_ = false;
  kept_elsewhere_ = false;
  path_.clear();
  title_ = "Untitled";
  return true;
}

void Document::SetPathName(const std::string& path) {
  path_ = path;
  kept_elsewhere_ = false;
  auto slash = path.find_last_of("\\/");
  title_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (title_.empty()) title_ = "Untitled";
}

}  // namespace stw
