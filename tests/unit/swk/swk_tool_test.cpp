// Runs the built swk tool on real files.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "res/version.h"
#include "store/ansi_code_page.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

namespace fs = std::filesystem;

// What one run of the tool left: its exit code, or -1 if it did not end normally, and everything
// it printed on each stream.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Each test has an empty folder of its own, named after the test. Swk() runs the built program
// through the shell and catches both streams in files there, so "stdout" and "stderr" count among
// the folder's entries after a run.
class SwkToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("stw_swk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a missing result shows up as a
    // failed comparison.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  ToolRun Swk(const std::string& arguments) const {
    const std::string out = PathOf("stdout"), err = PathOf("stderr");
    // The arguments go to the shell as they are, so callers pass file names through Quoted().
    const std::string command = std::string(STW_SWK_PATH) + " " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    // The tool is the only command in the line, so the shell's exit code is the tool's own.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
  }
  std::string Quoted(const std::string& name) const { return std::string("'").append(PathOf(name)).append("'"); }

  // `swk dump` of the file `image`, and the bytes `swk build` makes of its output.
  ToolRun DumpOf(const std::string& image) const {
    Write(PathOf("original.swk"), image);
    return Swk("dump " + Quoted("original.swk"));
  }
  std::string BuiltFrom(const std::string& json) const {
    Write(PathOf("dump.json"), json);
    const ToolRun build = Swk("build " + Quoted("dump.json") + " " + Quoted("copy.swk"));
    // EXPECT and not ASSERT: a fatal assertion cannot be used in a function that returns a value.
    EXPECT_EQ(build.status, 0) << build.err;
    return Read(PathOf("copy.swk"));
  }

  fs::path folder_;
};

// The first part has its length given because of the NULs in it. "\x0F" and "Files" stay separate
// literals, since the F would otherwise be read as one more hex digit. The four zero bytes at the
// end are the item counts of the two empty lists.
const std::string kFreshImage = std::string("\x02\0\0\0\x02\0\0\x01\x02\0\x0F", 11) + "Texts Clipboard\x0F" +
                                "Files Clipboard" + std::string(4, '\0');

TEST_F(SwkToolTest, NewWritesTheFreshCollection) {
  const ToolRun run = Swk("new " + Quoted("fresh.swk"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Read(PathOf("fresh.swk")) == kFreshImage);
}

TEST_F(SwkToolTest, DumpThenBuildGivesBackTheSameBytes) {
  CSTWDoc doc;
  doc.OnNewDocument();
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  // The document takes UTF-8, so the 256 bytes are converted from the code page first. The item
  // includes NUL and the control characters, which the JSON has to carry through.
  doc.Append(0, AnsiToUtf8(every_byte));
  doc.Append(0, "line\r\nbreak\t\"quoted\" \\ back");
  doc.Append(0, "");
  doc.Append(1, "C:\\Dossier\\\u00E9t\u00E9.txt");
  doc.AddFileList("\u20AC more files");
  doc.AddTextList("\u65E5\u672C\u8A9E");
  // List 3 is the text list just added: the default lists are 0 and 1, and the added file list is
  // 2.
  doc.Append(3, "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, \u00C6r\u00F8 \U0001F600");
  doc.AddTextList("");
  const std::string image = doc.Serialize();
  const ToolRun dump = DumpOf(image);
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"name\": \"\u20AC more files\",\n      \"kind\": \"files\""), std::string::npos)
      << dump.out;
  // Wide strings print as their real characters.
  EXPECT_NE(dump.out.find("\"name\": \"\u65E5\u672C\u8A9E\",\n      \"kind\": \"text\",\n      \"items\": [\n"
                          "        \"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, \u00C6r\u00F8 \U0001F600\"\n"),
            std::string::npos)
      << dump.out;
  // Compares whole files, so a list, kind, name or item that the JSON lost or altered would show.
  EXPECT_TRUE(BuiltFrom(dump.out) == image);
}

TEST_F(SwkToolTest, PicturesAndFormatsDumpAsBase64AndBuildBackTheSameBytes) {
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.Append(0, "plain");
  // The RTF holds a NUL and the byte 0xFF, which is not valid UTF-8, so it could not stand in the
  // JSON as plain text.
  doc.Append(0, "bold", kItemFlagsNone, {"<b>bold</b>", std::string("{\\rtf1\0\xFF}", 9)});
  doc.Append(0, "rtf only", kItemFlagsNone, {"", "{\\rtf1}"});
  doc.AddPictureList("Pictures Clipboard");
  doc.Append(2, std::string("\x89PNG\r\n\x1a\n", 8));
  doc.Append(2, "");
  const std::string image = doc.Serialize();
  const ToolRun dump = DumpOf(image);
  ASSERT_EQ(dump.status, 0) << dump.err;
  // An item without formats stays a plain string, and one with formats becomes an object. An empty
  // format is left out, as "html" is for "rtf only".
  EXPECT_NE(
      dump.out.find("\"items\": [\n        \"plain\",\n        {\n          \"text\": \"bold\",\n"
                    "          \"html\": \"PGI+Ym9sZDwvYj4=\",\n          \"rtf\": \"e1xydGYxAP99\"\n        },\n"
                    "        {\n          \"text\": \"rtf only\",\n          \"rtf\": \"e1xydGYxfQ==\"\n        }\n"),
      std::string::npos)
      << dump.out;
  // Pictures are Base64 strings, and an empty picture is an empty string rather than being
  // skipped.
  EXPECT_NE(dump.out.find("\"kind\": \"pictures\",\n      \"items\": [\n        \"iVBORw0KGgo=\",\n        \"\"\n"),
            std::string::npos)
      << dump.out;
  EXPECT_TRUE(BuiltFrom(dump.out) == image);
}

TEST_F(SwkToolTest, DumpPrintsListsKindsAndItemsInOrder) {
  Write(PathOf("in.json"), R"({"lists": [{"name": "T", "kind": "text", "items": ["c", "b"]},
                                         {"name": "F", "kind": "files", "items": ["p"]}]})");
  ASSERT_EQ(Swk("build " + Quoted("in.json") + " " + Quoted("out.swk")).status, 0);
  const ToolRun dump = Swk("dump " + Quoted("out.swk"));
  // Compares the complete output, so the indentation, the order of the keys and the final line
  // break are fixed here too.
  EXPECT_EQ(
      dump.out,
      "{\n  \"lists\": [\n    {\n      \"name\": \"T\",\n      \"kind\": \"text\",\n      \"items\": [\n"
      "        \"c\",\n        \"b\"\n      ]\n    },\n    {\n      \"name\": \"F\",\n      \"kind\": \"files\",\n"
      "      \"items\": [\n        \"p\"\n      ]\n    }\n  ]\n}\n");
}

TEST_F(SwkToolTest, DamagedAndMissingFilesGiveTheProgramsMessages) {
  // 11 bytes of header, 15 of the first name and the next length byte make 27, so a cut at 30
  // leaves only "Fil" of the second name.
  Write(PathOf("cut.swk"), kFreshImage.substr(0, 30));
  // Replaces the four count bytes at the end with an item whose data is not there. The program
  // answers this as it does a missing file, not with the message for a cut one.
  Write(PathOf("huge.swk"), kFreshImage.substr(0, kFreshImage.size() - 4) +
                                std::string("\x01\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\x80\0\0\0\0", 17));
  const std::pair<const char*, const char*> cases[] = {
      {"cut.swk", "Unexpected file format."},
      {"huge.swk", "Failed to open document."},
      {"missing.swk", "Failed to open document."},
  };
  for (const auto& [file, message] : cases) {
    const ToolRun run = Swk("dump " + Quoted(file));
    EXPECT_NE(run.status, 0) << file;
    EXPECT_EQ(run.err, "swk: " + PathOf(file) + ": " + message + "\n");
    // Nothing may reach standard output on failure, not even the beginning of a dump.
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(SwkToolTest, BadJsonNamesTheFaultAndLeavesTheTargetAlone) {
  // Lists and items are counted from 0 in the messages, so "item 1" is the second one. In the
  // pictures case "iVBORw0K" is complete Base64, while "iVBORw0" is one character short of a group
  // of four.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"lists": [{"name": "\u4E2D", "kind": "text", "items": ["ok", 2]}]})",
       "list 0 (\"\u4E2D\"), item 1: must be a string"},
      {R"({"lists": [{"name": "T", "kind": "images", "items": []}]})",
       "list 0 (\"T\"): \"kind\" must be \"text\", \"files\" or \"pictures\""},
      {R"({"lists": [{"name": "P", "kind": "pictures", "items": ["iVBORw0K", "iVBORw0"]}]})",
       "list 0 (\"P\"), item 1: must be base64"},
      {R"({"lists": [{"name": "T", "kind": "text", "items": [{"text": "t", "html": "PGI+"}, {"text": "t", "rtf": "e"}]}]})",
       "list 0 (\"T\"), item 1, rtf: must be base64"},
      {R"({"lists": [{"name": "T", "kind": "text", "items": [{"html": "PGI+"}]}]})",
       "list 0 (\"T\"), item 0: \"text\" is missing"},
      {R"({"lists": [{"name": "F", "kind": "files", "items": [{"text": "C:\\a"}]}]})",
       "list 0 (\"F\"), item 0: must be a string"},
      {R"({"lists": [{"name": "T", "kind": "text"}]})", "list 0 (\"T\"): \"items\" is missing"},
      {R"({"lists": [{"name": "T", "kind": "text", "items": [1]}]})", "list 0 (\"T\"), item 0: must be a string"},
      {R"({"items": []})", "must be an object with a \"lists\" array"},
      {R"({"lists": [)", "not valid JSON: "},
  };
  Write(PathOf("target.swk"), "old bytes");
  for (const auto& [json, message] : cases) {
    Write(PathOf("bad.json"), json);
    const ToolRun run = Swk("build " + Quoted("bad.json") + " " + Quoted("target.swk"));
    EXPECT_NE(run.status, 0) << json;
    // Only the beginning is compared, because "not valid JSON: " is followed by details that are
    // not fixed here.
    EXPECT_EQ(run.err.rfind("swk: " + PathOf("bad.json") + ": " + message, 0), 0u) << run.err;
    // Exactly one line break: each fault is reported on a single line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(Read(PathOf("target.swk")), "old bytes");
  // The four entries are target.swk, bad.json, stdout and stderr, so a failed build leaves no
  // temporary or partial file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4);
}

TEST_F(SwkToolTest, BuildWritesTheWideFormOnlyForTextOutsideTheCodePage) {
  Write(PathOf("in.json"), R"({"lists": [{"name": "\u4E2D", "kind": "text", "items": ["ok", "\u0416", "\u00E9"]}]})");
  const ToolRun build = Swk("build " + Quoted("in.json") + " " + Quoted("out.swk"));
  ASSERT_EQ(build.status, 0) << build.err;
  const std::string kinds_and_names = std::string("\x01\0\0\0\x01\0\0\x01\0", 9);
  // U+4E2D is outside the code page and gets the marker, the length 1 and its unit low byte first,
  // 2D 4E; U+0416 likewise ends in 16 04. "ok" and U+00E9 stay narrow: a length byte and one byte
  // for each character, so the latter is 01 E9.
  const std::string expected = kinds_and_names + std::string("\xFF\xFE\xFF\x01\x2D\x4E", 6) +
                               std::string("\x03\0\x02ok\xFF\xFE\xFF\x01\x16\x04\x01\xE9", 13);
  EXPECT_TRUE(Read(PathOf("out.swk")) == expected);
}

TEST_F(SwkToolTest, UnwritableTargetFailsWithOneLine) {
  // The parent folders do not exist, and the tool must report that instead of creating them.
  const ToolRun run = Swk("new " + Quoted("no/such/folder/x.swk"));
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.err, "swk: " + PathOf("no/such/folder/x.swk") + ": cannot be created\n");
}

TEST_F(SwkToolTest, VersionIsTheProjectVersion) {
  const ToolRun run = Swk("--version");
  EXPECT_EQ(run.status, 0) << run.err;
  // The macro is a string literal joined to its neighbours, so the expected text follows the
  // version header without a change here.
  EXPECT_EQ(run.out, "swk (Stashwick) " STW_VERSION_STRING "\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(SwkToolTest, WrongArgumentsShowUsage) {
  // Covers no command at all, too few arguments, too many, and an unknown command.
  for (const char* arguments : {"", "dump", "build one", "new a b", "frobnicate x", "--version extra"}) {
    const ToolRun run = Swk(arguments);
    // Wrong usage has the fixed exit code 2; for files that fail, the other tests only ask for a
    // code other than 0.
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("usage: swk"), std::string::npos);
  }
}

}  // namespace
}  // namespace stw
