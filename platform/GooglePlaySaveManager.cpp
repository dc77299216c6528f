/*
 * Saves, loads and deletes the game's cloud slot through the Play Games client. Each of these
 * first opens the slot by name and goes on in the client's callback, so a load delivers its result
 * through OnLoadingCloudSaveEnded and not through a return value. A save turns the container into
 * a GooglePlayCloudSave, then into bytes, and commits them; a load runs the same steps backwards.
 * Bytes that cannot be decoded are written to a local file. The callbacks hold a weak handle to
 * the manager and do nothing once it is gone.
 */
#include "platform/GooglePlaySaveManager.h"

#include <ctime>
#include <exception>

#include "core/persistence/DataRepository.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/GooglePlayManager.h"

using services::playgames::ConflictResolutionStrategy;
using services::playgames::DataSource;
using services::playgames::SavedGameMetadata;
using services::playgames::SavedGameRequestStatus;
using services::playgames::ToString;

// The handle in _alive points back to this manager; callbacks must lock it and test the pointer
// before they touch any member.
GooglePlaySaveManager::GooglePlaySaveManager(std::shared_ptr<services::playgames::PlayGamesClient> client)
    : _client(std::move(client)), _alive(std::make_shared<GooglePlaySaveManager*>(this)) {}

GooglePlaySaveManager::~GooglePlaySaveManager() { *_alive = nullptr; }

// Does not return null. With nothing stored, each call makes a new default container, so changes
// made to that one are not kept here.
std::shared_ptr<::SaveDataContainer> GooglePlaySaveManager::LastLoadedSaveDataContainer() {
  if (_lastLoadedSaveDataContainer != nullptr) return _lastLoadedSaveDataContainer;
  return std::make_shared<::SaveDataContainer>();
}

void GooglePlaySaveManager::SaveGame(const ::SaveDataContainer& dataToSave, const std::string& saveName) {
  if (!_client->IsAuthenticated()) return;
  // The container is encoded when the slot has opened: a copy keeps what it held at that moment's latest call.
  _dataToSave = std::make_shared<const ::SaveDataContainer>(dataToSave);
  GooglePlayLogger::Log("Saving to Google Drive Application Data Folder...");
  std::weak_ptr<GooglePlaySaveManager*> alive = _alive;
  // If the slot has conflicting versions, the most recently saved one is opened. Loading uses the
  // same strategy, while deleting picks the one with the longest playtime.
  _client->OpenWithAutomaticConflictResolution(
      saveName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
      [alive](SavedGameRequestStatus status, const SavedGameMetadata& game) {
        auto self = alive.lock();
        if (!self || *self == nullptr) return;
        GooglePlaySaveManager& manager = **self;
        // A slot that fails to open ends this save: nothing is encoded or committed, and there is
        // no retry.
        if (status != SavedGameRequestStatus::Success) {
          GooglePlayLogger::Log(engine::Format("Error when opening saved game with status = {}", ToString(status)));
          return;
        }
        GooglePlayLogger::Log(engine::Format("Game opened with status = {}", ToString(status)));
        std::optional<std::vector<std::uint8_t>> bytes;
        // Encoding can throw, and the exception must not escape into the client that runs this
        // callback. Returning before the commit leaves the slot's content as it was.
        try {
          const GooglePlayCloudSave payload(*manager._dataToSave);
          // The payload pointer is not null, so the result holds a value and can be dereferenced
          // for the commit.
          bytes = GooglePlayCloudSave::ToByteArray(&payload);
        } catch (const std::exception& failure) {
          GooglePlayLogger::LogError(engine::Format("The save could not be encoded for the cloud: {}", failure.what()));
          return;
        }
        GooglePlayLogger::Log("Commiting save game update");
        manager._client->CommitUpdate(
            game, "Autosave", manager._saveCoverImage.empty() ? nullptr : &manager._saveCoverImage, std::move(*bytes),
            [](SavedGameRequestStatus committed, const SavedGameMetadata&) {
              GooglePlayLogger::Log(engine::Format("Commiting save game update ended with {}", ToString(committed)));
            });
      });
}

// True means that a load was started, not that it succeeded. The container then holds defaults;
// signed out, it is reset to null and no event follows.
bool GooglePlaySaveManager::TryLoadGame(std::shared_ptr<::SaveDataContainer>& saveDataContainer,
                                        const std::string& saveName) {
  if (!_client->IsAuthenticated()) {
    saveDataContainer.reset();
    return false;
  }
  saveDataContainer = LoadSave(saveName).CreateSaveDataContainer();
  return true;
}

GooglePlayCloudSave GooglePlaySaveManager::LoadSave(const std::string& name) {
  std::weak_ptr<GooglePlaySaveManager*> alive = _alive;
  _client->OpenWithAutomaticConflictResolution(
      name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
      [alive, name](SavedGameRequestStatus status, const SavedGameMetadata& game) {
        auto self = alive.lock();
        if (!self || *self == nullptr) return;
        GooglePlaySaveManager& manager = **self;
        if (status != SavedGameRequestStatus::Success) {
          GooglePlayLogger::Log(engine::Format(
              "Error when opening saved game with status = {}, creating empty saved game.", ToString(status)));
          // The stored container and the one in the event are separate objects, so a listener that
          // changes its own does not alter the stored one.
          manager._lastLoadedSaveDataContainer = std::make_shared<::SaveDataContainer>();
          GooglePlayLogger::Log("LoadSave Invoke OnLoadingCloudSaveEnded");
          manager.OnLoadingCloudSaveEnded.Invoke(
              OnCloudSaveLoadedEventArgs(false, std::make_shared<::SaveDataContainer>()));
          return;
        }
        GooglePlayLogger::Log(engine::Format("Saved game opened with status = {}", ToString(status)));
        GooglePlayLogger::Log(SavedGameMetadataToPrint(game));
        manager._client->ReadBinaryData(
            game, [alive, name](SavedGameRequestStatus read, const std::vector<std::uint8_t>& bytes) {
              // The handle is checked again because the manager may be destroyed between the
              // opening of the slot and the end of the read.
              auto self = alive.lock();
              if (self && *self) (*self)->onRead(read, bytes, name);
            });
      });
  // This default payload is returned whatever the callbacks do; it carries no cloud data.
  return GooglePlayCloudSave(::SaveDataContainer());
}

void GooglePlaySaveManager::onRead(SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes,
                                   const std::string& name) {
  // Starts as a failure with default data and is replaced only after the whole decode has worked.
  // Read errors and decode errors therefore still reach the single event at the end, and listeners
  // waiting for the load are released.
  OnCloudSaveLoadedEventArgs args(false, std::make_shared<::SaveDataContainer>());
  if (status == SavedGameRequestStatus::Success) {
    GooglePlayLogger::Log(
        engine::Format("Reading byte array of SaveDataContainer succeeded with status = {}.", ToString(status)));
    GooglePlayLogger::Log("Casting byte array to GooglePlayCloudSave");
    try {
      std::optional<GooglePlayCloudSave> payload = GooglePlayCloudSave::FromByteArray(&bytes);
      // FromByteArray gives none only for a null pointer, so the value used on the next line is
      // present; bad bytes throw instead and land in the catch below.
      _lastLoadedGoogleCloudSave = std::move(payload);
      args = OnCloudSaveLoadedEventArgs(true, _lastLoadedGoogleCloudSave->CreateSaveDataContainer());
      GooglePlayLogger::Log("LoadSave Casting GPGSCloudSave succeeded");
    } catch (const std::exception& failure) {
      GooglePlayLogger::Log(
          engine::Format("Casting byte array to SaveDataContainer threw an exception: {}", failure.what()));
      // Listeners now get defaults, and a later save to this name would replace the slot, so the
      // raw bytes are put aside first.
      keepUndecodable(bytes, name);
    }
  } else {
    GooglePlayLogger::Log(
        engine::Format("Reading byte array of SaveDataContainer failed with status = {}", ToString(status)));
  }
  GooglePlayLogger::Log("LoadSave Invoke OnLoadingCloudSaveEnded");
  OnLoadingCloudSaveEnded.Invoke(args);
}

void GooglePlaySaveManager::keepUndecodable(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (bytes.empty()) return;  // an empty slot (a new player) has nothing to keep
  // The time in seconds sets the files apart, so a later failure does not overwrite an earlier one
  // unless both fall within the same second.
  const std::string path = engine::Format("{}/{}.undecodable-{}.bin", DataRepository::GetRootDataPath(false), name,
                                          static_cast<long long>(std::time(nullptr)));
  // A failed write is logged and goes no further, because onRead still has to raise its event
  // after this call.
  try {
    DataRepository::EnsureDirectoryForFileCreated(path);
    engine::Files::WriteAllBytes(path, bytes);
    // Set only after the write has succeeded, so the path does not name a file whose write threw.
    _lastKeptUndecodablePath = path;
    GooglePlayLogger::LogWarning(engine::Format("The cloud slot's bytes were kept in \"{}\"", path));
  } catch (const std::exception& failure) {
    GooglePlayLogger::LogError(engine::Format("The cloud slot's bytes could not be kept: {}", failure.what()));
  }
}

// The played time is split as milliseconds. For 3725678, the hours are 1, the minutes 62 % 60 = 2,
// the seconds 3725 % 60 = 5 and the rest 678, printed as "01h:02m:05s:678ms". Hours do not wrap
// into days.
std::string GooglePlaySaveManager::SavedGameMetadataToPrint(const SavedGameMetadata& metadata) {
  const long long total = metadata.TotalTimePlayed.count();
  const long long hours = total / 3600000;
  const long long minutes = total / 60000 % 60;
  const long long seconds = total / 1000 % 60;
  const long long milliseconds = total % 1000;
  std::string text = "Name: " + metadata.Filename + "\n";
  text += "Description: " + metadata.Description + "\n";
  text += engine::Format("Total time played: {:02}h:{:02}m:{:02}s:{:03}ms\n", hours, minutes, seconds, milliseconds);
  text += engine::Format("Last modified: {}", metadata.LastModifiedTimestamp);
  return text;
}

// Opens the slot because Delete needs its metadata. afterDelete is handed to Delete, or called
// directly if the slot does not open; it does not run when the player is signed out or the manager
// is gone.
void GooglePlaySaveManager::deleteThen(const std::string& saveName, std::function<void()> afterDelete) {
  if (!_client->IsAuthenticated()) return;
  engine::Debug::Log("Opening " + saveName + " file save, with intention to delete it.");
  std::weak_ptr<GooglePlaySaveManager*> alive = _alive;
  _client->OpenWithAutomaticConflictResolution(
      saveName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
      [alive, afterDelete = std::move(afterDelete)](SavedGameRequestStatus status, const SavedGameMetadata& game) {
        auto self = alive.lock();
        if (!self || *self == nullptr) return;
        if (status != SavedGameRequestStatus::Success) {
          engine::Debug::Log(engine::Format("Requesting saved game failed with status: {}", ToString(status)));
          // DeleteGameData passes no continuation, and calling an empty std::function would throw.
          if (afterDelete) afterDelete();
          return;
        }
        engine::Debug::Log("Requesting saved game succeeded. Attempting to delete local and remote snapshot of file: " +
                           game.Filename);
        (*self)->_client->Delete(game, afterDelete);
      });
}

void GooglePlaySaveManager::DeleteGameData(const std::string& saveName) { deleteThen(saveName, nullptr); }

void GooglePlaySaveManager::ResetGameData(DataRepository& dataRepository, const std::string& saveName) {
  // Signed out, the local container is left alone too, so local and cloud data are not reset
  // separately.
  if (!_client->IsAuthenticated()) return;
  engine::Debug::Log("Resetting " + saveName + " file save.");
  // The new read starts only once the delete has answered, so it cannot
  // bring back the slot being deleted.
  std::weak_ptr<GooglePlaySaveManager*> alive = _alive;
  deleteThen(saveName, [alive] {
    auto self = alive.lock();
    if (!self || *self == nullptr) return;
    std::shared_ptr<::SaveDataContainer> ignored;
    (*self)->TryLoadGame(ignored, DefaultCloudSaveName);
  });
  // The local reset does not depend on the cloud's answer. It swaps the repository's pointer, so
  // code that still holds the old container keeps seeing the old data.
  dataRepository.saveDataContainer = std::make_shared<::SaveDataContainer>();
}

void GooglePlaySaveManager::ShowSaveSelectionUI() {
  _client->ShowSelectSavedGameUI("Select saved game", 5, false, true, nullptr);
}
