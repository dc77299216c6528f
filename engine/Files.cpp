#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string Reason(int error) { return std::strerror(error); }

// Writes to an open descriptor, retrying short writes and interrupts.
class DescriptorWriter final : public FileWriter {
 public:
  DescriptorWriter(int fd, const std::string& path) : _fd(fd), _path(path) {}
  using FileWriter::Write;
  void Write(std::span<const std::uint8_t> bytes) override {
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(_fd, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(_path, "write failed: " + Reason(errno));
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }

 private:
  int _fd;
  const std::string& _path;
};

// Removes the temporary file and closes its descriptor unless the write completed.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    _path = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (_fd < 0) throw FileError(target, "cannot create a temporary file: " + Reason(errno));
  }
  ~TempFile() {
    if (_fd >= 0) ::close(_fd);
    if (!_committed) ::unlink(_path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return _fd; }

  void Commit(const std::string& target, bool syncFolder) {
    if (::fsync(_fd) != 0) throw FileError(target, "sync failed: " + Reason(errno));
    const int fd = _fd;
    _fd = -1;
    if (::close(fd) != 0) throw FileError(target, "close failed: " + Reason(errno));
    if (::rename(_path.c_str(), target.c_str()) != 0) {
      throw FileError(target, "rename failed: " + Reason(errno));
    }
    _committed = true;
    if (syncFolder) Files::SyncFolder(fs::path(target).parent_path().string());
  }

 private:
  std::string _path;
  int _fd = -1;
  bool _committed = false;
};

template <class Container>
std::optional<Container> ReadWhole(const std::string& path, int& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) {
    error = in ? EISDIR : errno;
    return std::nullopt;
  }
  Container out;
  char buffer[16384];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    out.insert(out.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) {
    error = EIO;
    return std::nullopt;
  }
  return out;
}

std::string StripBom(std::string text) {
  if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
  return text;
}

void CheckPattern(const std::string& folder, const std::string& pattern) {
  if (pattern.find('/') != std::string::npos || pattern == "." || pattern == "..") {
    throw FileError(folder, "pattern \"" + pattern + "\" must name files of this folder only");
  }
}

std::vector<std::string> ListMatching(const std::string& folder, const std::string& pattern, bool directories) {
  CheckPattern(folder, pattern);
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const bool isDir = it->is_directory(ec);
    if (ec) break;
    if (isDir != directories) continue;
    if (!directories && !it->is_regular_file(ec)) continue;
    if (Files::MatchesPattern(it->path().filename().string(), pattern)) out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error("\"" + path + "\": " + reason), _path(path) {}

void FileWriter::Write(std::string_view text) {
  Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string Files::ReadAllText(const std::string& path) {
  int error = 0;
  auto text = ReadWhole<std::string>(path, error);
  if (!text) throw FileError(path, "cannot read: " + Reason(error));
  return StripBom(std::move(*text));
}

std::vector<std::uint8_t> Files::ReadAllBytes(const std::string& path) {
  int error = 0;
  auto bytes = ReadWhole<std::vector<std::uint8_t>>(path, error);
  if (!bytes) throw FileError(path, "cannot read: " + Reason(error));
  return std::move(*bytes);
}

std::optional<std::string> Files::TryReadAllText(const std::string& path) {
  int error = 0;
  auto text = ReadWhole<std::string>(path, error);
  if (!text) return std::nullopt;
  return StripBom(std::move(*text));
}

std::optional<std::vector<std::uint8_t>> Files::TryReadAllBytes(const std::string& path) {
  int error = 0;
  return ReadWhole<std::vector<std::uint8_t>>(path, error);
}

void Files::WriteAllText(const std::string& path, std::string_view text) {
  WriteAtomically(path, [text](FileWriter& out) { out.Write(text); });
}

void Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteAtomically(path, [bytes](FileWriter& out) { out.Write(bytes); });
}

void Files::WriteAtomically(const std::string& path, const std::function<void(FileWriter&)>& write,
                            FolderSync folderSync) {
  if (path.empty()) throw FileError(path, "no file name given");
  if (DirectoryExists(path)) throw FileError(path, "is a folder");
  TempFile temp(path);
  DescriptorWriter writer(temp.fd(), path);
  write(writer);
  temp.Commit(path, folderSync == FolderSync::Now);
}

void Files::SyncFolder(const std::string& folder) {
  const std::string name = folder.empty() ? "." : folder;
  const int dfd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

bool Files::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return DirectoryExists(path);
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  if (DirectoryExists(path)) return false;
  return fs::remove(path, ec);
}

int Files::DeleteMatching(const std::string& folder, const std::string& pattern) {
  int removed = 0;
  for (const std::string& file : ListMatching(folder, pattern, false)) {
    std::error_code ec;
    if (fs::remove(file, ec)) ++removed;
  }
  return removed;
}

bool Files::DeleteDirectory(const std::string& path) {
  if (!DirectoryExists(path)) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) throw FileError(path, "cannot delete the folder: " + ec.message());
  return true;
}

std::vector<std::string> Files::GetFiles(const std::string& folder, const std::string& pattern) {
  return ListMatching(folder, pattern, false);
}

std::vector<std::string> Files::GetDirectories(const std::string& folder, const std::string& pattern) {
  return ListMatching(folder, pattern, true);
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one backtrack point for the last '*'.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace engine
