// Part of every test and benchmark executable: before any test runs, the
// persistent data folder becomes a fresh, empty temporary folder
// (VORNAK_DATA_DIR), removed again when the process ends. No test or
// benchmark, run by CTest or by hand, reads or writes the player's own saves.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class FreshDataFolder {
 public:
  FreshDataFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/vornak-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("tests: cannot make a temporary data folder");
      std::exit(1);
    }
    _folder = pattern;
    _owner = ::getpid();
    ::setenv("VORNAK_DATA_DIR", _folder.c_str(), 1);
  }
  ~FreshDataFolder() {
    if (::getpid() != _owner) return;  // a forked child leaves the folder to its parent
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

 private:
  std::string _folder;
  pid_t _owner = 0;
};

const FreshDataFolder gFolder;

}  // namespace
