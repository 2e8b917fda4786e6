#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "filedialog/file_dialog.h"
#include "runtime/runtime.h"
#include "mouse/mouse_state.h"
#include "support/fresh_machine.h"

namespace {

// How the files of the big directory are named: 8.3 names, or long names
// that all need aliases and all begin alike, as a camera's pictures do.
enum class Naming { Short, Long };

// A throwaway drive C: whose current directory C:\BIG holds the given
// numbers of files (half of them tile files) and subdirectories, as the
// working directory while it lives.
class BigDrive {
 public:
  BigDrive(int files, int directories, Naming naming) {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) throw std::runtime_error("no working directory");
    saved_ = cwd;
    char pattern[] = "/tmp/kalder-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    root_ = std::filesystem::canonical(pattern).string();
    const std::string big = root_ + "/big";
    std::filesystem::create_directory(big);
    for (int i = 0; i < files; ++i) {
      const std::string number = std::to_string(1000000 + i).substr(1);
      const std::string name = naming == Naming::Short ? "T" + number.substr(1) + (i % 2 == 0 ? ".COL" : ".TXT")
                                                       : "IMG_20230101_" + number + (i % 2 == 0 ? ".col" : ".jpg");
      const int fd = open((big + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0 || close(fd) != 0) throw std::runtime_error("cannot make " + name);
    }
    for (int i = 0; i < directories; ++i) std::filesystem::create_directory(big + "/D" + std::to_string(i));
    if (chdir(big.c_str()) != 0) throw std::runtime_error("cannot enter " + big);
  }
  ~BigDrive() {
    if (chdir(saved_.c_str()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BigDrive(const BigDrive&) = delete;
  BigDrive& operator=(const BigDrive&) = delete;

  const std::string& root() const { return root_; }

 private:
  std::string saved_;
  std::string root_;
};

// Opens the editor's dialog on C:\BIG and closes it at once with the close
// button, which holds its pressed look for 50 ms of virtual time only.
// Reports the heap the open dialog holds, which does not grow with the
// directory.
void BM_OpenDialog(benchmark::State& state) {
  const Naming naming = state.range(2) == 0 ? Naming::Short : Naming::Long;
  BigDrive drive(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), naming);
  FreshMachine m(true, drive.root());
  platform::ScriptedHost& host = m.host;
  platform::Machine& machine = m.machine;
  MouseShow();

  uint32_t heapOpen = 0;
  for (auto _ : state) {
    host.Check([&] { heapOpen = machine.heap().Used(); }).Click(115, 257);
    benchmark::DoNotOptimize(SelectFile(100, 100, 10, 3, "*.col"));
    // The pass of the editor's loop that opened the dialog ends here.
    EndPass();
  }
  const std::string files = std::to_string(state.range(0));
  state.SetLabel(naming == Naming::Long ? "opening the file dialog on " + files + " long names"
                                        : "opening the file dialog on " + files + " files and " +
                                              std::to_string(state.range(1)) + " directories");
  state.counters["heap_open_bytes"] = heapOpen;
  state.counters["heap_after_bytes"] = machine.heap().Used();
}
BENCHMARK(BM_OpenDialog)->Args({10, 5, 0})->Args({10000, 500, 0})->Args({10000, 0, 1})->Unit(benchmark::kMillisecond);
// Few runs: making the directory takes longer than opening the dialog.
BENCHMARK(BM_OpenDialog)->Args({100000, 0, 1})->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
