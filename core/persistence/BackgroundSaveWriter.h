#pragma once
// Writes record files on a worker thread, so that a large record (a long
// high-score list) costs the frame that saves it only a copy. Writes run one
// at a time in the order they were asked; a queued write of a file whose
// earlier write has not started yet replaces that one (its text is older).
// Each write is the repository's atomic one: the old text is never lost, a
// crash leaves the old file or the new one. Whoever reads, deletes or cleans
// up record files first waits for the queue (WaitForAll), and the program's
// end waits for it too.

#include <functional>
#include <string>

class BackgroundSaveWriter {
 public:
  // Builds the text (on the worker) and writes it to fullPath; the old text
  // becomes the ".bak" copy when makeBackup. key names the record in the
  // warning a failed write logs.
  static void Write(std::string key, std::string fullPath, std::function<std::string()> buildText, bool makeBackup);
  // Returns once every write asked so far has finished.
  static void WaitForAll();
  // Whether a write is queued or running.
  static bool IsBusy();
};
