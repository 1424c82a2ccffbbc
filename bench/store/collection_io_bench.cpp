// Save and Open of a large collection next to plainly writing and reading the
// same bytes on the same disk, with the heap they need against the bytes of
// the collection's strings; of texts and paths, of pictures, and of nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_main.h"
#include "heap_meter.h"
#include "store/collection_file.h"
#include "store/file_io.h"
#include "store/stw_doc.h"

namespace stw::bench {
namespace {

namespace fs = std::filesystem;

// Compares saving and opening a CSTWDoc, as a whole image or streamed, with bare system calls
// moving the same number of bytes. RegisterAll combines every shape with the six benchmarks, and
// each benchmark builds its own collection from the shape before its timed loop. Heap figures come
// from the counters in heap_meter.h, which are global, so the baseline, the peak reset and the
// report must keep their order around the loop. The files lie under fixed names in the temporary
// directory and are removed at the end of each run.
struct Shape {
  const char* name;
  int items;
  std::size_t item_size;
  // All items in one picture list, else in turn in the text and file lists.
  bool pictures = false;
};

// Items of about `item_size` bytes (+-12%), every byte value present.
CSTWDoc MakeCollection(const Shape& shape, std::size_t& string_bytes) {
  CSTWDoc doc;
  doc.OnNewDocument();
  // The -1 is never used as a list index, since the Append below tests the same flag.
  const int pictures = shape.pictures ? doc.PictureListForCapture() : -1;
  string_bytes = 0;
  // A fixed seed gives the same sizes and contents on every call, so all benchmarks of a shape
  // handle equal collections.
  unsigned seed = 12345;
  for (int i = 0; i < shape.items; ++i) {
    seed = seed * 1103515245 + 12345;
    // For an item_size of 1024 this is 1024 - 128 + (0 to 256), so 896 to 1152 bytes. The + 1 also
    // keeps the divisor from being zero for sizes under 4.
    const std::size_t size = shape.item_size - shape.item_size / 8 + seed % (shape.item_size / 4 + 1);
    std::string item(size, '\0');
    // Only one byte in 61 is written and the rest stay zero, which keeps building large items
    // cheap.
    for (std::size_t k = 0; k < size; k += 61) item[k] = static_cast<char>(seed >> (k % 24));
    string_bytes += size;
    doc.Append(shape.pictures ? pictures : i % 2, std::move(item));
  }
  return doc;
}

std::string BenchPath(const char* name) { return (fs::temp_directory_path() / name).string(); }

void ReportHeap(benchmark::State& state, std::size_t baseline, std::size_t string_bytes) {
  state.counters["strings_MB"] = static_cast<double>(string_bytes) / 1e6;
  state.counters["peak_heap_MB"] = static_cast<double>(HeapPeak() - baseline) / 1e6;
  // The empty shape has no string bytes to divide by, so it reports no ratio.
  if (string_bytes > 0) {
    state.counters["peak_per_string_byte"] =
        static_cast<double>(HeapPeak() - baseline) / static_cast<double>(string_bytes);
  }
}

// Save and Open as a whole image in memory (Serialize, Deserialize) or
// streamed (SaveCollectionFile, OpenCollectionFile); a save also as the
// program makes it with a journal, which is told the new file's CRC-32C.
enum class Path { kImage, kStreamed, kJournaled };

// A journal that keeps nothing: what is left is the save's own cost of telling it.
class NoJournal : public ChangeRecorder {
 public:
  void Record(const RecordedChange&) override {}
};

void Save(benchmark::State& state, Shape shape, Path path_kind) {
  std::size_t string_bytes = 0;
  const std::size_t baseline = HeapInUse();
  CSTWDoc doc = MakeCollection(shape, string_bytes);
  const std::string path = BenchPath("stw_bench_save.swk");
  NoJournal journal;
  if (path_kind == Path::kJournaled) doc.SetRecorder(&journal);
  std::size_t file_bytes = 0;
  ResetHeapPeak();
  for (auto _ : state) {
    FileStatus status = FileStatus::kOk;
    if (path_kind == Path::kStreamed) {
      status = SaveCollectionFile(doc, path);
    } else if (path_kind == Path::kJournaled) {
      status = doc.WriteToFile(path);
    } else {
      const std::string image = doc.Serialize();
      status = WriteFileAtomically(path, image);
    }
    if (status != FileStatus::kOk) state.SkipWithError("save failed");
  }
  file_bytes = fs::file_size(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
  ReportHeap(state, baseline, string_bytes);
  fs::remove(path);
}

void Open(benchmark::State& state, Shape shape, Path path_kind) {
  std::size_t string_bytes = 0;
  const std::string path = BenchPath("stw_bench_open.swk");
  {
    // The inner scope frees this document and its image before the baseline is taken, so only the
    // opened copy is counted.
    CSTWDoc doc = MakeCollection(shape, string_bytes);
    WriteFileAtomically(path, doc.Serialize());
  }
  const std::size_t file_bytes = fs::file_size(path);
  const std::size_t baseline = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    // A new document per iteration, so its destruction at the end of the body is timed too.
    CSTWDoc doc;
    FileStatus status = FileStatus::kOk;
    if (path_kind == Path::kStreamed) {
      status = OpenCollectionFile(path, doc);
    } else {
      std::string image;
      status = ReadWholeFile(path, image);
      // The image is still held while the document is filled from it, so both count towards the
      // peak.
      doc.Deserialize(image);
    }
    if (status != FileStatus::kOk) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(doc.ItemCount(0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
  ReportHeap(state, baseline, string_bytes);
  fs::remove(path);
}

// The same number of bytes written with write() and fsync(), as a save must
// be flushed before it replaces the old file.
void PlainWrite(benchmark::State& state, Shape shape) {
  std::size_t string_bytes = 0;
  // The collection is built and serialized only for its length; both temporaries are gone by the
  // end of this statement.
  const std::size_t file_bytes = MakeCollection(shape, string_bytes).Serialize().size();
  const std::string bytes(file_bytes, 'x');
  const std::string path = BenchPath("stw_bench_plain_write");
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    std::size_t done = 0;
    while (done < bytes.size()) {
      // write() may accept fewer bytes than asked, so each pass continues from `done` with what
      // remains.
      const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    // Inside the loop on purpose: the time to reach the disk is part of the figure.
    fsync(fd);
    close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
  fs::remove(path);
}

void PlainRead(benchmark::State& state, Shape shape) {
  std::size_t string_bytes = 0;
  const std::string path = BenchPath("stw_bench_plain_read");
  WriteFileAtomically(path, MakeCollection(shape, string_bytes).Serialize());
  const std::size_t file_bytes = fs::file_size(path);
  for (auto _ : state) {
    // Allocating and zero-filling the buffer is timed along with the read.
    std::string bytes(file_bytes, '\0');
    const int fd = open(path.c_str(), O_RDONLY);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
      // A return of 0 means end of file, and stopping there keeps the loop from spinning on a file
      // shorter than expected.
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    close(fd);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
  fs::remove(path);
}

void RegisterAll(bool smoke) {
  const Shape shapes[] = {
      smoke ? Shape{"items_1KB", 100, 1024} : Shape{"items_1KB", 100000, 1024},
      smoke ? Shape{"huge_items", 3, 1 << 16} : Shape{"huge_items", 4, 64 << 20},
      smoke ? Shape{"pictures_1MB", 3, 1 << 16, true} : Shape{"pictures_1MB", 200, 1 << 20, true},
      Shape{"empty", 0, 0},
  };
  for (const Shape& shape : shapes) {
    const std::string suffix = std::string("/") + shape.name;
    const auto add = [](const std::string& name, auto function, auto... arguments) {
      benchmark::RegisterBenchmark(name.c_str(), function, arguments...)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("PlainWrite" + suffix, PlainWrite, shape);
    add("SaveImage" + suffix, Save, shape, Path::kImage);
    add("SaveStreamed" + suffix, Save, shape, Path::kStreamed);
    add("SaveJournaled" + suffix, Save, shape, Path::kJournaled);
    add("PlainRead" + suffix, PlainRead, shape);
    add("OpenImage" + suffix, Open, shape, Path::kImage);
    add("OpenStreamed" + suffix, Open, shape, Path::kStreamed);
  }
}

}  // namespace
}  // namespace stw::bench

int main(int argc, char** argv) { return stw::bench::RunBenchmarks(argc, argv, stw::bench::RegisterAll); }
