#include "core/persistence/SaveFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool processIsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::string dateStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &utc);
  return text;
}

}  // namespace

void SaveFiles::KeepAsBackup(const std::string& path) {
  // A second name for the same (already synced) file replaces the old
  // backup at once; the new text is then written to a fresh file renamed
  // over the path, so the backup is never touched by it.
  std::error_code error;
  const std::string backup = path + ".bak";
  const std::string link = temporaryName(backup);
  fs::create_hard_link(path, link, error);
  if (!error) fs::rename(link, backup, error);
  if (!error) return;
  fs::remove(link, error);
  engine::Files::WriteAllBytes(backup, engine::Files::ReadAllBytes(path));
}

void SaveFiles::Write(const std::string& path, std::string_view text, bool keepBackup,
                      engine::Files::FolderSync folderSync) {
  reach(Step::BeforeBackupLink);
  if (keepBackup && engine::Files::Exists(path)) KeepAsBackup(path);
  reach(Step::AfterBackupLink);
  engine::Files::WriteAtomically(
      path,
      [&](engine::FileWriter& writer) {
        writer.Write(text);
        reach(Step::BeforeRename);
      },
      folderSync);
  reach(Step::AfterRename);
}

std::optional<std::string> SaveFiles::Read(const std::string& path, std::uint64_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw engine::FileError(path, std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) throw engine::FileError(path, "a folder is where the file belongs");
  if (!S_ISREG(info.st_mode)) throw engine::FileError(path, "not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    throw SaveFileTooLargeError(
        path, std::to_string(info.st_size) + " bytes is above the limit of " + std::to_string(maxBytes) + " bytes");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::FileError(path, std::strerror(errno));
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad() || static_cast<std::size_t>(in.gcount()) != text.size()) {
    throw engine::FileError(path, "the file could not be read whole");
  }
  // A byte-order mark is not part of the text.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

std::string SaveFiles::KeepDamagedCopy(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return {};
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const std::string& kept : engine::Files::GetFiles(file.parent_path().string(), prefix + "*")) {
    if (SameBytes(kept, path)) return {};  // this damage is kept already
  }
  std::string copy = path + ".damaged-" + dateStamp();
  for (int n = 2; fs::exists(copy, error); ++n) copy = path + ".damaged-" + dateStamp() + "-" + std::to_string(n);
  fs::copy_file(path, copy, error);
  if (error) throw engine::FileError(copy, error.message());
  return copy;
}

bool SaveFiles::SameBytes(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::ifstream left(a, std::ios::binary);
  std::ifstream right(b, std::ios::binary);
  char x[8192];
  char y[8192];
  while (left && right) {
    left.read(x, sizeof x);
    right.read(y, sizeof y);
    if (left.gcount() != right.gcount() || std::memcmp(x, y, static_cast<std::size_t>(left.gcount())) != 0) {
      return false;
    }
  }
  return left.eof() && right.eof();
}

std::optional<long> SaveFiles::TemporaryFileProcess(std::string_view name) {
  const std::size_t tmp = name.rfind(".tmp-");
  if (tmp == std::string_view::npos || tmp == 0) return std::nullopt;
  const std::string_view rest = name.substr(tmp + 5);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash);
  if (!allDigits(pid) || !allDigits(rest.substr(dash + 1)) || pid.size() > 9) return std::nullopt;
  return std::stol(std::string(pid));
}

int SaveFiles::RemoveStaleTemporaryFiles(const std::string& folder, bool includeOwn) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  std::vector<fs::path> stale;
  const long own = static_cast<long>(::getpid());
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::optional<long> pid = TemporaryFileProcess(it->path().filename().string());
    if (!pid) continue;
    if (*pid == own ? includeOwn : processIsGone(*pid)) stale.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& path : stale) removed += fs::remove(path, error) ? 1 : 0;
  return removed;
}
