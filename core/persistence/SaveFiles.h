#pragma once
// The file steps that every save shares: keeping the previous file as its
// ".bak" copy (a second name for the same bytes, or a copy where the file
// system has no links), writing the new text atomically, reading a save file
// within the size limit, keeping a damaged file once beside it, and removing
// the temporary files ("<name>.tmp-<pid>-<n>") that writes of a process which
// died mid-save left behind.
//
// A save of several files (WritePending, then FinishPendingWrites) writes
// each file's new text at once and starts its way to the disk; at the end
// the files are synced side by side (each once), each old file is kept as
// its backup and each new one renamed into place, and each folder is synced
// once. Until its rename a file holds its old text, whole.
//
// A test can stop a save at each of its steps (SetFailurePoint), for example
// by ending a child process there, to show that every step leaves a loadable
// save.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Files.h"

// A save file larger than the size limit; the message names the file.
class SaveFileTooLargeError : public engine::FileError {
 public:
  using engine::FileError::FileError;
};

class SaveFiles {
 public:
  // The steps of one file's save, in order. A pending write (WritePending)
  // has its new text in its temporary file, synced, before the first.
  enum class Step {
    BeforeBackupLink,  // the file not touched yet
    AfterBackupLink,   // the old file is also the ".bak" copy
    BeforeRename,      // the new text is in its temporary file
    AfterRename,       // the new text is the file
  };

  // The largest save or level container read (a setting; 64 MiB).
  static inline std::uint64_t MaxContainerBytes = 64ull * 1024 * 1024;

  // How many copies of a file's damage are kept beside it (the newest).
  static constexpr std::size_t KeptDamagedCopies = 3;

  // Keeps the file at path as path + ".bak". Nothing happens when there is
  // no file, nor when the backup or the file cannot be read: a backup that
  // cannot be read may be the player's good save, and a file that cannot be
  // read is no backup.
  static void KeepAsBackup(const std::string& path);
  // Keeps the backup, when asked, then writes the text atomically. With
  // FolderSync::Later the caller syncs the folder once after a batch.
  static void Write(const std::string& path, std::string_view text, bool keepBackup,
                    engine::Files::FolderSync folderSync = engine::Files::FolderSync::Now);
  // As Write, but the file's sync, backup and rename wait for
  // FinishPendingWrites. A second pending write of the same file replaces
  // the first (and keeps the backup only when both were to). Throws
  // FileError when the text cannot be written; the file keeps its old text.
  static void WritePending(const std::string& path, std::string_view text, bool keepBackup);
  static bool HasPendingWrites();
  // Puts every pending write in place: the files synced side by side, then
  // each one's backup kept and its new text renamed over it, then each
  // folder synced once. The files that could not be put in place, with why
  // (each keeps its old text).
  static std::vector<std::pair<std::string, std::string>> FinishPendingWrites();

  // The file's text; nullopt when there is no file. Throws FileError when
  // something is there that cannot be read (no permission, a folder, an I/O
  // error) and SaveFileTooLargeError above maxBytes.
  static std::optional<std::string> Read(const std::string& path, std::uint64_t maxBytes);
  // Whether nothing is at path, or a regular file this process may read.
  static bool IsReadable(const std::string& path);
  // Copies the file to path + ".damaged-<UTC date and time>" unless a copy
  // of the same bytes is already there; the copy's path, or "" when nothing
  // was kept. At most MaxContainerBytes are copied (the bytes a read would
  // look at), zero runs stay holes, a copy that fails is removed (throws
  // FileError) and only the newest KeptDamagedCopies copies are kept.
  static std::string KeepDamagedCopy(const std::string& path);
  // Removes, in folder and its sub-folders, the temporary files whose writing
  // process is gone (and, with includeOwn, those of this process). Returns
  // how many were removed.
  static int RemoveStaleTemporaryFiles(const std::string& folder, bool includeOwn = false);
  // Whether name is a temporary file of a write, and of which process.
  static std::optional<long> TemporaryFileProcess(std::string_view name);

  // Called at each step of every Write (tests only; null: nothing).
  static void SetFailurePoint(std::function<void(Step)> failurePoint) { _failurePoint = std::move(failurePoint); }

 private:
  static void reach(Step step) {
    if (_failurePoint) _failurePoint(step);
  }
  static inline std::function<void(Step)> _failurePoint;
};
