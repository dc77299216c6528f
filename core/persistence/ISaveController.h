#pragma once
// The platform save back end of console and phone builds: stores the JSON
// text of a container under a sub name ("" for the save container,
// "levelData" for the level container) and hands it back at start-up.

#include <string>

class ISaveController {
 public:
  virtual ~ISaveController() = default;
  // Called when the repository that is the instance is destroyed.
  virtual void Destroy() = 0;
  // Stores the text; true when it was stored. The last-save time advances
  // only for a stored text.
  virtual bool SaveDataContainer(const std::string& json, const std::string& saveSubName) = 0;
  // The stored text, or "" when there is none.
  virtual std::string LoadDataContainer(const std::string& saveSubName) = 0;
  // Game time of the last stored text of any sub name (0 before any).
  virtual float LastSaveTime() const = 0;
  // Game time of the last stored text of that sub name (0 before any).
  virtual float LastSaveTime(const std::string& saveSubName) const = 0;
  virtual std::string GetFullSavePath(const std::string& fileName) const = 0;

  // Back ends that keep the previous text as a backup (the others store
  // nothing and keep these defaults).
  // The backup's text, or "" when there is none; throws as LoadDataContainer.
  virtual std::string LoadDataContainerBackup(const std::string& saveSubName) { return {}; }
  // Puts the backup's text back as the stored text, the backup unchanged.
  virtual bool RestoreDataContainerFromBackup(const std::string& saveSubName) { return false; }
  // Keeps the stored text once beside it (a damaged save); where, or "".
  virtual std::string KeepDamagedDataContainer(const std::string& saveSubName) { return {}; }
  // Whether what is stored can be read now (true when nothing is stored).
  virtual bool IsDataContainerReadable(const std::string& saveSubName) const { return true; }
};
