// Stands in for the program of the ".htm" association in the link tests:
// appends each argument it received, one per line, to the file named by
// STW_LINK_RECORD, after a line with their count.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* path = std::getenv("STW_LINK_RECORD");
  if (!path) return 1;
  std::FILE* record = std::fopen(path, "ab");
  if (!record) return 1;
  std::fprintf(record, "%d\n", argc - 1);
  for (int i = 1; i < argc; ++i) std::fprintf(record, "%s\n", argv[i]);
  std::fclose(record);
  return 0;
}
