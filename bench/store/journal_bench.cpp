// The recovery journal's costs: replaying 100,000 journaled captures of
// about 1 KB next to opening a collection file holding the same items, and
// one capture with its record written against one without, with the bytes
// a record adds to the journal.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_main.h"
#include "store/collection_file.h"
#include "store/crc32c.h"
#include "store/file_io.h"
#include "store/journal_format.h"
#include "store/journal_replay.h"
#include "store/stw_doc.h"

namespace stw::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kItemBytes = 1024;

std::string BenchPath(const char* name) { return (fs::temp_directory_path() / name).string(); }

std::string ItemText(int i) {
  std::string text = "capture " + std::to_string(i) + ": ";
  while (text.size() < kItemBytes) text += "the quick brown fox jumps over the lazy dog ";
  text.resize(kItemBytes);
  return text;
}

// Writes each record to a file with write(), as the Win32 writer does with
// WriteFile: into the system's cache, the flush left to later.
class FileRecorder : public ChangeRecorder {
 public:
  explicit FileRecorder(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666)) {
    const std::string start = EncodeJournalStart({});
    Write(start);
  }
  ~FileRecorder() override { close(fd_); }
  void Record(const RecordedChange& change) override {
    buffer_.clear();
    AppendJournalRecord(buffer_, change);
    Write(buffer_);
    bytes_ += buffer_.size();
    ++records_;
  }
  double BytesPerRecord() const { return records_ ? static_cast<double>(bytes_) / static_cast<double>(records_) : 0; }

 private:
  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  int fd_;
  std::string buffer_;
  std::size_t bytes_ = 0;
  std::size_t records_ = 0;
};

// A fresh collection file and the journal of `captures` captures made to
// it; and the same captures saved in a collection file, for the plain open.
// Removed again when done.
struct JournalFiles {
  explicit JournalFiles(int captures) {
    CSTWDoc doc;
    doc.OnNewDocument();
    WriteFileAtomically(base, doc.Serialize());
    {
      FileRecorder recorder(journal);
      doc.SetRecorder(&recorder);
      for (int i = 0; i < captures; ++i) doc.InsertAtTop(0, ItemText(i));
      doc.SetRecorder(nullptr);
    }
    WriteFileAtomically(saved, doc.Serialize());
  }
  ~JournalFiles() {
    for (const std::string& path : {base, journal, saved}) fs::remove(path);
  }

  const std::string base = BenchPath("stw_bench_journal_base.swk");
  const std::string journal = BenchPath("stw_bench_journal.stwj");
  const std::string saved = BenchPath("stw_bench_journal_saved.swk");
};

void OpenSaved(benchmark::State& state, int captures) {
  const JournalFiles files(captures);
  for (auto _ : state) {
    CSTWDoc doc;
    if (OpenCollectionFile(files.saved, doc) != FileStatus::kOk) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(doc.ItemCount(0));
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(files.saved)) / 1e6;
}

void OpenBaseAndReplay(benchmark::State& state, int captures) {
  const JournalFiles files(captures);
  for (auto _ : state) {
    CSTWDoc doc;
    std::string bytes;
    if (OpenCollectionFile(files.base, doc) != FileStatus::kOk ||
        ReadWholeFile(files.journal, bytes) != FileStatus::kOk) {
      state.SkipWithError("open failed");
    }
    const JournalContents contents = ReadJournal(bytes);
    JournalReplay::Apply(contents.changes, doc);
    if (doc.ItemCount(0) != captures) state.SkipWithError("replay lost items");
  }
  state.counters["journal_MB"] = static_cast<double>(fs::file_size(files.journal)) / 1e6;
}

// One capture at the top of a list already holding `items`, with or
// without its record written.
void Capture(benchmark::State& state, int items, bool journaled) {
  CSTWDoc doc;
  doc.OnNewDocument();
  for (int i = 0; i < items; ++i) doc.Append(0, ItemText(i));
  const std::string journal = BenchPath("stw_bench_capture.stwj");
  FileRecorder recorder(journal);
  if (journaled) doc.SetRecorder(&recorder);
  const std::string text = ItemText(-1);
  for (auto _ : state) {
    doc.InsertAtTop(0, text);
    // Taken away again unrecorded, so the list keeps its length.
    state.PauseTiming();
    doc.SetRecorder(nullptr);
    doc.RemoveItem(0, 0);
    if (journaled) doc.SetRecorder(&recorder);
    state.ResumeTiming();
  }
  if (journaled) state.counters["journal_bytes_per_capture"] = recorder.BytesPerRecord();
  doc.SetRecorder(nullptr);
  fs::remove(journal);
}

// The checksum over a file's bytes, as a journal's start stamps the
// collection file it began from.
void Checksum(benchmark::State& state, std::size_t bytes) {
  std::string data(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>(i * 131 >> 3);
  for (auto _ : state) benchmark::DoNotOptimize(Crc32c(data));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void RegisterAll(bool smoke) {
  const int captures = smoke ? 100 : 100000;
  const auto add = [](const std::string& name, auto function, auto... arguments) {
    return benchmark::RegisterBenchmark(name.c_str(), function, arguments...)->UseRealTime();
  };
  add("OpenSaved/captures_1KB", OpenSaved, captures)->Unit(benchmark::kMillisecond);
  add("OpenBaseAndReplay/captures_1KB", OpenBaseAndReplay, captures)->Unit(benchmark::kMillisecond);
  add("Crc32c/file", Checksum, smoke ? std::size_t{4096} : std::size_t{100} << 20)->Unit(benchmark::kMillisecond);
  for (int items : {10, captures}) {
    add("Capture/items_" + std::to_string(items), Capture, items, false)->Unit(benchmark::kMicrosecond);
    add("CaptureJournaled/items_" + std::to_string(items), Capture, items, true)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace
}  // namespace stw::bench

int main(int argc, char** argv) { return stw::bench::RunBenchmarks(argc, argv, stw::bench::RegisterAll); }
