#pragma once
// File helpers for saves, settings, logs and content: whole-file reads and
// writes, folder creation and clean-up. Every write is atomic: the bytes go to
// a temporary file in the same folder, are synced to disk and then renamed over
// the target, so a crash or an exception mid-write leaves the previous file
// whole. Text is UTF-8 and written without a byte-order mark; a mark at the
// start of a file read as text is dropped.
//
//   Files::WriteAllText(Paths::persistentDataPath() + "/saveVornak", json);
//   std::string text = Files::ReadAllText(path);   // throws FileError if missing
//
// Failures throw FileError, whose message names the file and the reason.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& reason);
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// Receives the bytes of an atomic write in pieces.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  void Write(std::string_view text);
};

class Files {
 public:
  // A regular file (or a link to one) exists at path.
  static bool Exists(const std::string& path);
  static bool DirectoryExists(const std::string& path);

  static std::string ReadAllText(const std::string& path);
  static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
  // As above, but an absent or unreadable file gives nullopt.
  static std::optional<std::string> TryReadAllText(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> TryReadAllBytes(const std::string& path);

  // Atomic replacements of the whole file; the folder must exist.
  static void WriteAllText(const std::string& path, std::string_view text);
  static void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  // Atomic write of what write produces. If write throws, the target keeps its
  // old content, the temporary file is removed and the exception propagates.
  // With FolderSync::Later the file's bytes are synced but the rename is made
  // durable only by a later SyncFolder of its folder (a batch of writes into
  // one folder syncs it once); a crash before that leaves the old or the new
  // file, whole either way.
  enum class FolderSync { Now, Later };
  static void WriteAtomically(const std::string& path, const std::function<void(FileWriter&)>& write,
                              FolderSync folderSync = FolderSync::Now);
  // Makes the renames done in folder durable.
  static void SyncFolder(const std::string& folder);

  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  // Removes a file; false when there was none.
  static bool Delete(const std::string& path);
  // Removes the files of folder (not its sub-folders, not recursively) whose
  // names match pattern ('*' any run of characters, '?' one character).
  // Returns how many were removed. A pattern naming another folder is refused.
  static int DeleteMatching(const std::string& folder, const std::string& pattern);
  // Removes the folder and everything in it; false when there was none.
  static bool DeleteDirectory(const std::string& path);

  // Full paths of the files / sub-folders of folder whose names match
  // pattern, sorted by name; empty when the folder does not exist.
  static std::vector<std::string> GetFiles(const std::string& folder, const std::string& pattern = "*");
  static std::vector<std::string> GetDirectories(const std::string& folder, const std::string& pattern = "*");

  // Whether name matches a '*' / '?' pattern.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace engine
