#include "core/persistence/SaveFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Log.h"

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

// Whether this is the first time the process asks about path (a warning
// about one file is logged once, however many saves meet it).
bool firstTimeFor(const std::string& path) {
  static std::mutex mutex;
  static std::set<std::string> told;
  const std::lock_guard lock(mutex);
  return told.insert(path).second;
}

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

bool allZero(const char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Reads up to size bytes at offset; false on an I/O error.
bool readAt(int fd, char* bytes, std::size_t size, std::uint64_t offset, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, bytes + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the first length bytes of in to a new file at path, synced. Runs of
// zero bytes become holes, so a sparse file is never expanded on disk. The
// failure's reason, or "" when the copy is whole.
std::string copyLeadingBytes(int in, const std::string& path, std::uint64_t length) {
  const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) return std::strerror(errno);
  const FileCloser closeOut{out};
  std::vector<char> buffer(64 * 1024);
  std::uint64_t done = 0;
  while (done < length) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - done));
    std::size_t got = 0;
    if (!readAt(in, buffer.data(), want, done, got)) return std::strerror(errno);
    if (got == 0) break;  // the file shrank meanwhile
    if (!allZero(buffer.data(), got)) {
      for (std::size_t written = 0; written < got;) {
        const ssize_t n = ::pwrite(out, buffer.data() + written, got - written, static_cast<off_t>(done + written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        written += static_cast<std::size_t>(n);
      }
    }
    done += got;
  }
  if (::ftruncate(out, static_cast<off_t>(done)) != 0 || ::fsync(out) != 0) return std::strerror(errno);
  return {};
}

// Whether the copy holds exactly the first length bytes of path.
bool copyHolds(const std::string& copy, const std::string& path, std::uint64_t length) {
  std::error_code error;
  if (fs::file_size(copy, error) != length || error) return false;
  std::ifstream left(copy, std::ios::binary);
  std::ifstream right(path, std::ios::binary);
  std::vector<char> x(8192);
  std::vector<char> y(8192);
  for (std::uint64_t done = 0; done < length;) {
    const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(x.size(), length - done));
    left.read(x.data(), want);
    right.read(y.data(), want);
    if (left.gcount() != want || right.gcount() != want) return false;
    if (std::memcmp(x.data(), y.data(), static_cast<std::size_t>(want)) != 0) return false;
    done += static_cast<std::uint64_t>(want);
  }
  return true;
}

// Keeps the newest KeptDamagedCopies copies of a file's damage; older ones go.
void removeOlderDamagedCopies(const std::string& folder, const std::string& prefix) {
  struct Kept {
    std::string path;
    std::int64_t modified;
  };
  std::vector<Kept> copies;
  for (const std::string& path : engine::Files::GetFiles(folder, prefix + "*")) {
    if (SaveFiles::TemporaryFileProcess(fs::path(path).filename().string())) continue;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) continue;
    copies.push_back({path, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
  }
  std::sort(copies.begin(), copies.end(), [](const Kept& a, const Kept& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.path > b.path;
  });
  for (std::size_t i = SaveFiles::KeptDamagedCopies; i < copies.size(); ++i) ::unlink(copies[i].path.c_str());
}

// A write whose sync, backup and rename wait for the end of its save.
struct PendingWrite {
  std::string path;
  std::string temporary;
  int fd = -1;
  bool keepBackup = false;
  std::string failure;  // why it could not be put in place
};

std::mutex gPendingMutex;
std::vector<PendingWrite> gPending;

void dropTemporary(PendingWrite& write) {
  if (write.fd >= 0) ::close(write.fd);
  write.fd = -1;
  ::unlink(write.temporary.c_str());
}

// Writes all of text to a new file; the failure's reason, or "".
std::string writeAll(int fd, std::string_view text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    written += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

bool SaveFiles::IsReadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void SaveFiles::KeepAsBackup(const std::string& path) {
  // A second name for the same (already synced) file replaces the old
  // backup at once; the new text is then written to a fresh file renamed
  // over the path, so the backup is never touched by it.
  const std::string backup = path + ".bak";
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return;  // nothing to keep
  struct stat kept {};
  if (::stat(backup.c_str(), &kept) == 0) {
    // A save that stopped after this step left the file and its backup one
    // file: the backup holds these bytes already (and a rename between two
    // names of one file would do nothing).
    if (kept.st_dev == file.st_dev && kept.st_ino == file.st_ino) return;
    // A backup that cannot be read may still be the player's good save, and
    // a file that cannot be read is no backup: neither replaces it.
    if (!IsReadable(backup) || !IsReadable(path)) {
      if (firstTimeFor(backup)) {
        engine::Debug::LogWarning("Keeping \"{}\" as it is: {} cannot be read", backup,
                                  IsReadable(backup) ? "\"" + path + "\"" : std::string("it"));
      }
      return;
    }
  }
  std::error_code error;
  const std::string link = temporaryName(backup);
  fs::create_hard_link(path, link, error);
  if (!error) fs::rename(link, backup, error);
  std::error_code ignored;
  fs::remove(link, ignored);  // never left behind, whatever the rename did
  if (!error) return;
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

void SaveFiles::WritePending(const std::string& path, std::string_view text, bool keepBackup) {
  if (engine::Files::DirectoryExists(path)) throw engine::FileError(path, "is a folder");
  PendingWrite write{path, temporaryName(path), -1, keepBackup, {}};
  write.fd = ::open(write.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (write.fd < 0)
    throw engine::FileError(path, std::string("cannot create a temporary file: ") + std::strerror(errno));
  if (const std::string failure = writeAll(write.fd, text); !failure.empty()) {
    dropTemporary(write);
    throw engine::FileError(path, "write failed: " + failure);
  }
#ifdef __linux__
  // The disk write starts now, beside the next files' writing; the sync at
  // the end only waits for it.
  ::sync_file_range(write.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  const std::lock_guard lock(gPendingMutex);
  for (PendingWrite& earlier : gPending) {
    if (earlier.path != path) continue;
    // The earlier text never reaches the file, so this write is the first:
    // it keeps the backup as it is when the earlier one was to.
    write.keepBackup = write.keepBackup && earlier.keepBackup;
    dropTemporary(earlier);
    earlier = std::move(write);
    return;
  }
  gPending.push_back(std::move(write));
}

bool SaveFiles::HasPendingWrites() {
  const std::lock_guard lock(gPendingMutex);
  return !gPending.empty();
}

std::vector<std::pair<std::string, std::string>> SaveFiles::FinishPendingWrites() {
  std::vector<PendingWrite> writes;
  {
    const std::lock_guard lock(gPendingMutex);
    writes.swap(gPending);
  }
  if (writes.empty()) return {};
  // Each file synced and closed, then its old text kept as the backup.
  // Syncs side by side share the disk's flushes, so the files are split
  // between this thread and a helper.
  const auto syncAndKeep = [&writes](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < writes.size(); i += step) {
      PendingWrite& write = writes[i];
      try {
        if (::fsync(write.fd) != 0)
          throw engine::FileError(write.path, std::string("sync failed: ") + std::strerror(errno));
        const int fd = write.fd;
        write.fd = -1;
        if (::close(fd) != 0) throw engine::FileError(write.path, std::string("close failed: ") + std::strerror(errno));
        reach(Step::BeforeBackupLink);
        if (write.keepBackup && engine::Files::Exists(write.path)) KeepAsBackup(write.path);
        reach(Step::AfterBackupLink);
      } catch (const std::exception& e) {
        write.failure = e.what();
      }
    }
  };
  std::thread helper;
  if (writes.size() > 1) {
    try {
      helper = std::thread(syncAndKeep, 1, 2);
    } catch (const std::system_error&) {
      // No helper: this thread takes every file.
    }
  }
  syncAndKeep(0, helper.joinable() ? 2 : 1);
  if (helper.joinable()) helper.join();
  // Then the new texts are put in place, and each folder synced once.
  std::vector<std::pair<std::string, std::string>> failed;
  std::set<std::string> folders;
  for (PendingWrite& write : writes) {
    try {
      if (!write.failure.empty()) throw std::runtime_error(write.failure);
      reach(Step::BeforeRename);
      if (::rename(write.temporary.c_str(), write.path.c_str()) != 0) {
        throw engine::FileError(write.path, std::string("rename failed: ") + std::strerror(errno));
      }
      folders.insert(fs::path(write.path).parent_path().string());
      reach(Step::AfterRename);
    } catch (const std::exception& e) {
      dropTemporary(write);
      failed.emplace_back(write.path, e.what());
    }
  }
  for (const std::string& folder : folders) engine::Files::SyncFolder(folder);
  return failed;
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
  const std::uint64_t limit = MaxContainerBytes;
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return {};
  const FileCloser closeIn{in};
  struct stat info {};
  if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const std::uint64_t length = std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), limit);
  const fs::path file(path);
  const std::string folder = file.parent_path().string();
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const std::string& kept : engine::Files::GetFiles(folder, prefix + "*")) {
    if (TemporaryFileProcess(fs::path(kept).filename().string())) continue;
    if (copyHolds(kept, path, length)) return {};  // this damage is kept already
  }
  std::error_code error;
  std::string copy = path + ".damaged-" + dateStamp();
  for (int n = 2; fs::exists(copy, error); ++n) copy = path + ".damaged-" + dateStamp() + "-" + std::to_string(n);
  // The copy is made under a temporary name (removed on any failure, or at
  // the next start when the process dies meanwhile) and renamed when whole.
  const std::string partial = temporaryName(copy);
  if (const std::string failure = copyLeadingBytes(in, partial, length); !failure.empty()) {
    ::unlink(partial.c_str());
    throw engine::FileError(copy, failure);
  }
  if (::rename(partial.c_str(), copy.c_str()) != 0) {
    const std::string failure = std::strerror(errno);
    ::unlink(partial.c_str());
    throw engine::FileError(copy, failure);
  }
  removeOlderDamagedCopies(folder, prefix);
  return copy;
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
