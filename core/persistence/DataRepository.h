#pragma once
// The only path between the game and persistent storage. In file mode each
// record is one typed JSON file under the data root, named by its key, with a
// ".json.bak" copy of the previous good text; in container mode (console and
// phone builds) every record is a member of the save container and every
// level an entry of the level container, both written through the platform
// save controller on the save triggers. Every write is atomic.
//
// Managers load and store their records through LoadRecord / StoreRecord /
// HasRecord, which pick the file or the container member; only the
// repository asks which mode the build is in.
//
// Errors have one form: an operation that can fail returns false (or
// nothing read) and logs one line naming the key or file; none throws.
//
// A record whose file and backup both fail to load is listed; until the
// player has answered the reset offer (OnSaveDataResetAnswered) nothing is
// written over those files.
//
// On Android with the mobile games service in use, the repository waits for
// the sign-in answer before it reports itself initialised: signed in, the
// save container comes from the cloud slot; a failed sign-in loads the local
// files.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ErrorManager.h"
#include "core/Singleton.h"
#include "core/persistence/ISaveController.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/SaveContainerReader.h"
#include "core/persistence/SaveDataContainer.h"
#include "core/persistence/SaveFiles.h"
#include "engine/Files.h"
#include "engine/Log.h"

// A record key or file name that may not become part of a path.
class InvalidRecordKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct MobileSignInStatus;
struct OnCloudSaveLoadedEventArgs;

class DataRepository : public Singleton<DataRepository> {
 public:
  bool IsInitialized = false;
  std::shared_ptr<::SaveDataContainer> saveDataContainer;
  std::shared_ptr<LevelDataContainer> levelDataContainer;

  // Container mode: console and phone builds outside the editor. Tools and
  // tests may force either mode.
  static bool IsUsingContainerMode();
  static void ForceContainerMode(std::optional<bool> containerMode) { _forcedContainerMode = containerMode; }

  // Whether the key is a plain name, or plain names joined by '/': letters,
  // digits, '-', '_' and '.', no empty part, no "." or "..".
  static bool IsValidRecordKey(const std::string& key);
  // A plain name with no folder part (challenge ids).
  static bool IsPlainName(const std::string& name);

  static std::string GetRootDataPath(bool isUsingResourcesFolder = false);
  // Throws InvalidRecordKeyError for a key that is not a valid record key.
  static std::string GetFullPath(const std::string& fileName, bool useResourcesFolder = false);
  static void EnsureDirectoryForFileCreated(const std::string& fullPath);
  static bool FileExists(const std::string& fileName);

  static const JsonSettings& GetSettings();
  static JsonSettings CreateSettings() { return JsonSettings::Typed(); }
  static JsonSettings GetPlainSettings() { return JsonSettings::Untyped(); }

  // Writes the object as compact typed JSON; the old text becomes the ".bak"
  // copy when asked. Returns false (and logs) when nothing was written: an
  // invalid key, a serialisation or write failure, or a listed record whose
  // reset offer is still open.
  template <class T>
  bool Save(const T& object, const std::string& fileName, bool useResourcesFolder = false, bool writeBackup = true);

  // Reads a typed JSON file with ".bak" fallback; true when a non-null value
  // was read. A missing file, a null file or a failed read leave value as a
  // fresh T.
  template <class T>
  bool TryLoad(const std::string& fileName, T& value, bool useResourcesFolder = false);

  // A record wherever this build keeps it: its file (Save / TryLoad) in file
  // mode, its place in the save container (SaveDataPlace<T>) in container
  // mode. LoadRecord is true when a value was read; StoreRecord when it was
  // written (file mode) or put into the container (written on the next save
  // trigger).
  template <class T>
  bool LoadRecord(const std::string& key, T& value);
  template <class T>
  bool StoreRecord(const T& value, const std::string& key);
  template <class T>
  bool HasRecord(const std::string& key) const;
  // StoreRecord without waiting for the disk (file mode): the record is
  // copied now and its text built and written by the save worker
  // (BackgroundSaveWriter), atomically like every write. Loads, other
  // writes, resets and the program's end wait for it, so nothing reads or
  // writes over a record whose newer text is still on its way. Container
  // mode: StoreRecord.
  template <class T>
  bool StoreRecordInBackground(const T& value, const std::string& key);

  // A save of several records (file mode): each record's new text is
  // written to its temporary file as it is saved, and when the outermost
  // batch ends the files are synced side by side (each once), each one's
  // backup kept and each renamed into place, then each folder synced once,
  // so a crash leaves every record either old or new. A load, a reset or a
  // background write meanwhile puts the pending files in place first.
  class SaveBatch {
   public:
    explicit SaveBatch(DataRepository* repository);
    ~SaveBatch();  // Finish()
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    // Ends the batch (the outermost one puts its files in place). The keys
    // whose save was taken but whose file could not be put in place (each
    // keeps its old text; logged): their owner saves them again.
    std::vector<std::string> Finish();

   private:
    DataRepository* _repository;
  };

  const std::vector<std::string>& GetLoadedDataCorruptWithNoRecovery() const {
    return _loadedDataCorruptWithNoRecovery;
  }
  // Save files that are there but cannot be read (no permission, a folder in
  // their place): nothing is written over them, so progress is not saved
  // until they can be read again. Told to the player at start-up.
  const std::vector<std::string>& GetUnsavableFiles() const { return _unsavableFiles; }
  // Fields of records that could not be read and took their defaults, as
  // "<record>: <field>"; the record's other fields were kept. Told to the
  // player at start-up.
  const std::vector<std::string>& GetDefaultedFields() const { return _defaultedFields; }
  // Lists data read elsewhere (level files) whose file and backup both failed;
  // unlike a record it is not held back from being written over.
  void ReportUnrecoverableData(const std::string& saveName) { _loadedDataCorruptWithNoRecovery.push_back(saveName); }
  // The player answered the reset offer: writes over the listed records may
  // go ahead (after a decline, the first write of each keeps its ".bak" copy
  // as it is, so the old text stays recoverable).
  void OnSaveDataResetAnswered(bool resetAccepted);
  bool IsAwaitingResetAnswer(const std::string& key) const { return _heldKeys.count(key) != 0; }

  // File mode: writes the text unchanged to the key's file; container mode:
  // stores the parsed level in the level container. False (logged) when
  // nothing was stored.
  bool AddLevelEditorLevelDataJsonString(const std::string& json, const std::string& filePath);
  // Container mode: writes the save container when it changed since its
  // last write. False (logged) when a due write failed.
  bool SaveDataContainer();
  // Container mode: writes the level container when it changed since its
  // last write. False (logged) when a due write failed.
  bool SaveLevelData();
  void Initialize();
  void ResetAllSaveData();
  std::string GetFullSavePath(const std::string& fileName) const;

  ISaveController* CurrentSaveController() const { return _currentSaveController; }
  void LoadGameStateAndroid();

  // The mobile games service's notifications (Android), subscribed on
  // creation unless the service is forced to its offline form: a sign-in
  // status (SignInSuccess or a failure code) and the end of its read of the
  // cloud slot, with the container it restored when the payload decoded.
  static constexpr int SignInSuccess = 0;
  static constexpr const char* CloudSaveSlot = "vornak_save";
  void MobileServicesManager_OnSignInStatusChanged(const MobileSignInStatus& status);
  void MobileServicesManager_OnLoadingCloudSaveEnded(bool isCloudSaveCastSuccess,
                                                     std::shared_ptr<::SaveDataContainer> container);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void reportLoadFailure(const std::string& key, const std::string& path, const std::exception& e,
                         const std::string& text);
  // nullopt when the file could not be read or parsed, else whether it held a value.
  template <class T>
  std::optional<bool> tryRead(const std::string& key, const std::string& path, T& value);
  // Reads the text again without the top-level fields that failed (first the
  // one named by failure), through read; true when the rest was read, with
  // each dropped field noted for the player.
  void noteDefaultedFields(const std::vector<std::pair<std::string, DefaultedField>>& defaulted);
  // A ".damaged-*" copy beside the file holds exactly this text.
  bool copyKeptOf(const std::string& file, const std::string& text) const;
  // Logs a field that took its default and lists it for the player, once.
  void noteDefaultedField(const std::string& record, const DefaultedField& field);
  bool readWithoutUnreadableFields(const std::string& key, const std::string& text, const JsonReadError& failure,
                                   const std::function<void(const OrderedJson&)>& read);
  // File mode: a record file that is there but cannot be read is never
  // written over; true (told once) while that holds for the key.
  bool isUnreadableRecord(const std::string& key, const std::string& fullPath);
  void noteUnsavableFile(const std::string& path);
  bool writeRecordText(const std::string& fileName, const std::string& fullPath, const std::string& json,
                       bool writeBackup);
  void markInitialized();
  void loadContainers();
  void onLoadingCloudSaveEnded(const OnCloudSaveLoadedEventArgs& args);
  void onSaveTrigger() { SaveDataContainer(); }
  template <class Container>
  std::shared_ptr<Container> loadContainer(const std::string& subName, std::vector<DamagedRecord>& held);
  void holdDamagedRecords(const std::string& subName, const std::string& file, std::vector<DamagedRecord>& damaged,
                          std::vector<DamagedRecord>& held, bool keepCopy);
  // Whether a copy beside the file already holds these damaged records.
  template <class Container>
  bool damageKeptAlready(const std::string& file, const std::vector<DamagedRecord>& damaged) const;
  template <class Container>
  bool writeContainer(const Container& container, const std::string& subName, const std::vector<DamagedRecord>& held);
  void removeStaleTemporaryFiles(bool includeOwn) const;
  bool queueRecordWrite(const std::string& key, std::function<std::string()> buildText);
  static void waitForBackgroundWrites();
  // Puts the pending writes of a batch in place now (logged and listed for
  // the batch's end when one fails).
  void finishPendingWrites();
  // The background writes and the pending writes of a batch.
  static void finishAllWrites();
  // Writes the backup's text back over a damaged file (file mode).
  static void restoreFromBackup(const std::string& fullPath);
  // Keeps a copy of a damaged record file beside it; the copy, or "".
  static std::string keepDamagedCopy(const std::string& fullPath);
  void subscribeToMobileServices();
  void unsubscribeFromMobileServices();

  std::vector<std::string> _loadedDataCorruptWithNoRecovery;
  std::set<std::string> _heldKeys;        // listed, reset offer not answered
  std::set<std::string> _keepBackupKeys;  // declined: first write keeps the ".bak"
  std::set<std::string> _failingKeys;     // last write failed (reported once)
  // Containers (by sub name) whose file and backup failed to load: nothing
  // writes over them until the reset offer is answered.
  std::set<std::string> _heldContainers;
  std::set<std::string> _toldHeldContainers;
  // Containers whose file is there but cannot be read: never written over.
  std::set<std::string> _unreadableContainers;
  // Damaged records of the containers, written back as they stood.
  std::vector<DamagedRecord> _heldSaveRecords;
  std::vector<DamagedRecord> _heldLevelRecords;
  ISaveController* _currentSaveController = nullptr;
  bool _subscribedToMobileServices = false;
  // The cloud load of the start (the first after the sign-in, before a
  // failed answer made the local save the live one) and a reset's load
  // replace the live container; any later load is set aside.
  bool _acceptingStartupCloudLoad = false;
  bool _awaitingResetCloudLoad = false;
  bool _lastReadOpened = false;     // the last tryRead got the file's text
  bool _lastReadDefaulted = false;  // the last tryRead left out unreadable fields
  std::vector<std::string> _unsavableFiles;
  std::vector<std::string> _defaultedFields;
  std::set<std::string> _unreadableRecordKeys;  // file mode: their file cannot be read
  int _batchDepth = 0;
  std::map<std::string, std::string> _pendingKeys;  // a batch's pending files: their keys
  std::vector<std::string> _unfinishedKeys;         // taken by the batch, not put in place
  static inline std::optional<bool> _forcedContainerMode;
};

template <class T>
bool DataRepository::Save(const T& object, const std::string& fileName, bool useResourcesFolder, bool writeBackup) {
  std::string fullPath;
  std::string json;
  try {
    fullPath = GetFullPath(fileName, useResourcesFolder);
    json = JsonMapping::Serialize(object, GetSettings());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not save \"{}\": {}", fileName, e.what());
    return false;
  }
  return writeRecordText(fileName, fullPath, json, writeBackup && !useResourcesFolder);
}

template <class T>
std::optional<bool> DataRepository::tryRead(const std::string& key, const std::string& path, T& value) {
  std::string text;
  _lastReadOpened = false;
  _lastReadDefaulted = false;
  try {
    std::optional<std::string> read;
    try {
      read = SaveFiles::Read(path, SaveFiles::MaxContainerBytes);
    } catch (const SaveFileTooLargeError&) {
      _lastReadOpened = true;  // there, but too large to be a record: damaged
      throw;
    }
    if (!read) throw engine::FileError(path, "the file is gone");
    text = std::move(*read);
    _lastReadOpened = true;
    const KeptJsonDocument parsed;
    JsonMapping::ParseInto(text, *parsed);
    value = T{};
    if (parsed->Root().is_null()) return false;  // read fine, holds no value
    try {
      jsonmap::Read(parsed->Root(), value, GetSettings());
    } catch (const JsonReadError& e) {
      // Fields that cannot be read take their defaults; the others are kept.
      if (!readWithoutUnreadableFields(key, text, e, [&](const OrderedJson& tree) {
            value = T{};
            jsonmap::Read(tree, value, GetSettings());
          })) {
        throw;
      }
    }
    return true;
  } catch (const std::exception& e) {
    value = T{};
    reportLoadFailure(key, path, e, text);
    return std::nullopt;
  }
}

template <class T>
bool DataRepository::TryLoad(const std::string& fileName, T& value, bool useResourcesFolder) {
  waitForBackgroundWrites();
  finishPendingWrites();
  value = T{};
  std::string fullPath;
  try {
    fullPath = GetFullPath(fileName, useResourcesFolder);
  } catch (const InvalidRecordKeyError& e) {
    engine::Debug::LogWarning("{}", e.what());
    return false;
  }
  if (!engine::Files::Exists(fullPath)) return false;
  if (const std::optional<bool> read = tryRead(fileName, fullPath, value)) {
    // The text with the unreadable fields is kept beside the file.
    if (_lastReadDefaulted && !useResourcesFolder) keepDamagedCopy(fullPath);
    return *read;
  }
  const bool mainWasRead = _lastReadOpened;  // read but not parsed: damaged, not unreadable
  if (!mainWasRead && !useResourcesFolder) {
    _unreadableRecordKeys.insert(fileName);
    noteUnsavableFile(fullPath);
  }
  // The damaged text is kept once beside the file before anything can
  // write over it.
  const std::string kept = !useResourcesFolder && mainWasRead ? keepDamagedCopy(fullPath) : std::string{};
  const std::string backup = fullPath + ".bak";
  if (engine::Files::Exists(backup)) {
    if (const std::optional<bool> read = tryRead(fileName, backup, value)) {
      // The good text goes back in place of the damaged one, so the next
      // save's backup is the good text.
      // A file that could not be read at all is never written over.
      if (!useResourcesFolder && mainWasRead) restoreFromBackup(fullPath);
      return *read;
    }
  }
  value = T{};
  _loadedDataCorruptWithNoRecovery.push_back(fileName);
  _heldKeys.insert(fileName);
  engine::Debug::LogWarning("\"{}\" and its backup could not be loaded; it is kept until the reset offer is answered{}",
                            fileName, kept.empty() ? std::string{} : " (a copy is kept as \"" + kept + "\")");
  return false;
}

template <class T>
bool DataRepository::LoadRecord(const std::string& key, T& value) {
  if (!IsUsingContainerMode()) return TryLoad(key, value);
  value = T{};
  return saveDataContainer != nullptr && SaveDataPlace<T>::Get(*saveDataContainer, key, value);
}

template <class T>
bool DataRepository::StoreRecord(const T& value, const std::string& key) {
  if (!IsUsingContainerMode()) return Save(value, key);
  if (_heldKeys.count(key) != 0) {
    engine::Debug::LogWarning("Not saving \"{}\": its unreadable data is kept until the reset offer is answered", key);
    return false;
  }
  if (saveDataContainer == nullptr) {
    engine::Debug::LogWarning("Could not save \"{}\": the save container is not loaded", key);
    return false;
  }
  SaveDataPlace<T>::Set(*saveDataContainer, key, value);
  return true;
}

template <class T>
bool DataRepository::HasRecord(const std::string& key) const {
  if (!IsUsingContainerMode()) return FileExists(key);
  return saveDataContainer != nullptr && SaveDataPlace<T>::Has(*saveDataContainer, key);
}

template <class T>
bool DataRepository::StoreRecordInBackground(const T& value, const std::string& key) {
  if (IsUsingContainerMode()) return StoreRecord(value, key);
  auto copy = std::make_shared<const T>(value);
  return queueRecordWrite(key, [copy] { return JsonMapping::Serialize(*copy, GetSettings()); });
}
