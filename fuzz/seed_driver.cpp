// Runs a fuzz target once over each input it is given, as libFuzzer runs a
// corpus, but without fuzzing and with any compiler: the suite runs every
// target over its seed corpus this way, so a seed that breaks an invariant
// fails the build that runs it (under the sanitizers in the asan build).
//   fuzz_TARGET_seeds PATH...    (a path is a file or a folder of files)
// Each input's name is printed before it runs, so that a finding, which
// aborts, names its input. Exits 1 on an input that cannot be read, or when
// the paths hold no input at all.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::optional<std::vector<fs::path>> Inputs(const fs::path& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return std::vector<fs::path>{path};
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error)) files.push_back(entry->path());
  }
  if (error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.message().c_str());
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::optional<std::vector<fs::path>> files = Inputs(argv[i]);
    if (!files) return 1;
    for (const fs::path& file : *files) {
      const std::optional<std::string> bytes = Contents(file);
      if (!bytes) return 1;
      std::printf("%s\n", file.c_str());
      std::fflush(stdout);
      // libFuzzer's entry takes bytes.
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
      ++runs;
    }
  }
  if (runs == 0) {
    std::fprintf(stderr, "no input to run\n");
    return 1;
  }
  std::printf("%zu inputs, no finding\n", runs);
  return 0;
}
