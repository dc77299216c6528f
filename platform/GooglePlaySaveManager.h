#pragma once
// The cloud slot of Google Play Games saved games: writes the save
// container's cloud payload into "vornak_save", reads it back and announces
// the end of every read with OnLoadingCloudSaveEnded, deletes and resets it.
// Every answer of the service may come late; each read raises its event once.
//
// A slot whose bytes do not decode is copied into the data folder before
// anything can be committed over it, so a payload this build cannot read is
// never lost.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GooglePlayCloudSave.h"
#include "platform/MobileServicesManager.h"
#include "services/playgames/PlayGamesClient.h"

class GooglePlaySaveManager final : public IMobileSavingManager {
 public:
  static constexpr const char* DefaultCloudSaveName = "vornak_save";

  explicit GooglePlaySaveManager(std::shared_ptr<services::playgames::PlayGamesClient> client);
  ~GooglePlaySaveManager() override;

  std::shared_ptr<::SaveDataContainer> LastLoadedSaveDataContainer() override;
  void SaveGame(const ::SaveDataContainer& dataToSave, const std::string& saveName) override;
  bool TryLoadGame(std::shared_ptr<::SaveDataContainer>& saveDataContainer, const std::string& saveName) override;
  void DeleteGameData(const std::string& saveName) override;
  void ResetGameData(DataRepository& dataRepository, const std::string& saveName) override;
  void ShowSaveSelectionUI() override;

  // Starts a read and answers the payload that stands for it meanwhile (made
  // from a fresh container).
  GooglePlayCloudSave LoadSave(const std::string& name);
  static std::string SavedGameMetadataToPrint(const services::playgames::SavedGameMetadata& metadata);

  // Where the bytes of an undecodable slot were kept (empty: none yet).
  const std::string& LastKeptUndecodablePath() const { return _lastKeptUndecodablePath; }
  const std::optional<GooglePlayCloudSave>& LastLoadedGoogleCloudSave() const { return _lastLoadedGoogleCloudSave; }

  // A picture attached to each write as its cover (none by default).
  std::vector<std::uint8_t> _saveCoverImage;

 private:
  void deleteThen(const std::string& saveName, std::function<void()> afterDelete);
  void onRead(services::playgames::SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes,
              const std::string& name);
  void keepUndecodable(const std::vector<std::uint8_t>& bytes, const std::string& name);

  std::shared_ptr<services::playgames::PlayGamesClient> _client;
  std::shared_ptr<const ::SaveDataContainer> _dataToSave;
  std::optional<GooglePlayCloudSave> _lastLoadedGoogleCloudSave;
  std::shared_ptr<::SaveDataContainer> _lastLoadedSaveDataContainer;
  std::string _lastKeptUndecodablePath;
  std::shared_ptr<GooglePlaySaveManager*> _alive;
};
