// swk: inspect, back up, diff and script Stashwick collection files.
//   swk dump FILE        the collection as JSON on standard output
//   swk build JSON FILE  the collection a JSON text describes, as a file
//                        (JSON "-" reads standard input)
//   swk new FILE         a fresh collection
//   swk --version        the tool's name and version
// A failure prints one line on standard error and exits non-zero; a file is
// replaced only once all of its new bytes are written.

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "arguments.h"
#include "collection_json.h"
#include "res/version.h"
#include "store/collection_file.h"
#include "store/file_io.h"
#include "store/stw_doc.h"

namespace {

using stw::CSTWDoc;
using stw::FileStatus;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Fail(const std::string& file, const std::string& message) {
  std::cerr << "swk: " << file << ": " << message << std::endl;
  return kFailed;
}

int Usage() {
  std::cerr << "usage: swk dump FILE | swk build JSON FILE | swk new FILE | swk --version" << std::endl;
  return kUsage;
}

// The program's own messages for a file it cannot open.
const char* OpenFailureMessage(const stw::ArchiveError& error) {
  return error.kind() == stw::ArchiveError::Kind::kEndOfFile ? "Unexpected file format." : "Failed to open document.";
}

int Save(const CSTWDoc& doc, const std::string& file) {
  switch (stw::SaveCollectionFile(doc, file)) {
    case FileStatus::kOk:
      return 0;
    case FileStatus::kCannotCreate:
      return Fail(file, "cannot be created");
    default:
      return Fail(file, "could not be written; any file already there is unchanged");
  }
}

int Dump(const std::string& file) {
  CSTWDoc doc;
  try {
    if (stw::OpenCollectionFile(file, doc) != FileStatus::kOk) return Fail(file, "Failed to open document.");
  } catch (const stw::ArchiveError& error) {
    return Fail(file, OpenFailureMessage(error));
  }
  std::cout << stw::swk::CollectionToJson(doc) << std::flush;
  return std::cout ? 0 : Fail("standard output", "could not be written");
}

int Build(const std::string& json_file, const std::string& file) {
  std::string json;
  const std::string json_name = json_file == "-" ? "standard input" : json_file;
  if (json_file == "-") {
    json.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else if (stw::ReadWholeFile(json_file, json) != FileStatus::kOk) {
    return Fail(json_file, "cannot be read");
  }
  CSTWDoc doc;
  try {
    stw::swk::AddListsFromJson(json, doc);
  } catch (const stw::swk::JsonError& error) {
    return Fail(json_name, error.what());
  }
  return Save(doc, file);
}

int New(const std::string& file) {
  CSTWDoc doc;
  doc.OnNewDocument();
  return Save(doc, file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = stw::swk::ToolArguments(argc, argv);
  const std::string command = args.empty() ? "" : args[0];
  if (command == "dump" && args.size() == 2) return Dump(args[1]);
  if (command == "build" && args.size() == 3) return Build(args[1], args[2]);
  if (command == "new" && args.size() == 2) return New(args[1]);
  if (command == "--version" && args.size() == 1) {
    std::cout << "swk (" STW_PRODUCT_NAME ") " STW_VERSION_STRING << std::endl;
    return std::cout ? 0 : kFailed;
  }
  return Usage();
}
