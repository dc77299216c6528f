#pragma once
// The settings of a private last-bot-standing game, on both sides. The
// host's client sends the choice (the standard levels too or not, the
// workshop ids of the chosen levels) to the server in one event and then
// hands each chosen level file to level streaming, one after the other; a
// level-editor playtest of a last-bot-standing level goes the same way once
// connected. The server keeps the choice (honoured only from the host's
// connection, which also tells level streaming which uploads to expect) and
// answers the match manager's questions when it picks the next level.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/NetGlobalEventListenerSingleton.h"
#include "engine/core/Routine.h"
#include "engine/net/NetSession.h"
#include "modes/lbs/BattleRoyaleCustomGameSettings.h"
#include "net/schema/events/ClientCustomizeBattleRoyaleEvent.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/ULongListToken.h"

struct LevelDescription;

class BattleRoyaleCustomGameManager : public NetGlobalEventListenerSingleton<BattleRoyaleCustomGameManager> {
 public:
  // Once, at start-up: a client's playtest upload follows the player count.
  void Initialize();
  // Host: sends the choice and uploads the levels' files (read from their
  // level files); a file that does not read sends nothing.
  void StartPrivateGame(const std::vector<std::shared_ptr<LevelDescription>>& workshopLevelsToPlay,
                        bool useStandardLevels);
  // Host: the upload of level file texts.
  void StartUpload(std::vector<std::string> levelTexts, bool useStandardLevels);
  // Server: the host's settings; a client ignores the event.
  void OnEvent(ClientCustomizeBattleRoyaleEvent& evnt) override {
    ReceiveCustomization(evnt, MultiplayerLevelStreamingManager::Instance());
  }

  // Server: keeps the host's settings; true when they were taken.
  bool ReceiveCustomization(const ClientCustomizeBattleRoyaleEvent& evnt, MultiplayerLevelStreamingManager* streaming) {
    if (!engine::net::Network::IsServer() || !MultiplayerPlayerInfoManager::IsHostConnection(evnt.raisedBy()))
      return false;
    SetCustomSettingsServer(BattleRoyaleCustomGameSettings::FromEvent(evnt), streaming);
    return true;
  }
  // Server: the host's settings are the match's from now on (level streaming
  // expects their uploads); the match's rules hear of them.
  void SetCustomSettingsServer(BattleRoyaleCustomGameSettings settings, MultiplayerLevelStreamingManager* streaming) {
    _customSettingsServer = std::move(settings);
    _streaming = streaming;
    if (streaming) streaming->SetAnnouncedUploadIDs(_customSettingsServer->WorkshopLevelIDs);
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::BattleRoyaleCustomGameDataReceivedServer);
  }

  // The host's settings; none until they arrive.
  const std::optional<BattleRoyaleCustomGameSettings>& CustomSettings() const { return _customSettingsServer; }
  bool IsUsingStandardLevels() const { return _customSettingsServer && _customSettingsServer->IncludeStandardLevels; }
  bool HasWorkshopLevels() const { return _customSettingsServer && !_customSettingsServer->WorkshopLevelIDs.empty(); }
  const std::vector<std::uint64_t>& WorkshopLevelIDs() const {
    static const std::vector<std::uint64_t> none;
    return _customSettingsServer ? _customSettingsServer->WorkshopLevelIDs : none;
  }
  // Streamed data is held for every workshop id; false before the settings arrive.
  bool HasServerReceivedAllWorkshopLevelData() const {
    if (!_customSettingsServer || !_streaming) return false;
    for (const std::uint64_t id : _customSettingsServer->WorkshopLevelIDs)
      if (!_streaming->HasLevelData(id)) return false;
    return true;
  }
  // One of the workshop ids at random, as decimal text; empty without any.
  std::string GetRandomWorkshopLevelID() const {
    const std::vector<std::uint64_t>& ids = WorkshopLevelIDs();
    if (ids.empty()) return std::string();
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
    return std::to_string(ids[pick(random)]);
  }

  // Client: a level is being handed over and more follow.
  bool IsUploadingLevel() const { return _uploadingLevelNum >= 1 && _uploadingLevelNum < _uploadingLevelCount; }
  int GetUploadingLevelNum() const { return _uploadingLevelNum; }
  int GetUploadingLevelCount() const { return _uploadingLevelCount; }

 protected:
  void OnDestroy() override;

 private:
  void onNumPlayersChanged();
  engine::Routine uploadLevels(std::vector<std::string> levelTexts);

  bool _hasAddedEventListeners = false;
  std::optional<BattleRoyaleCustomGameSettings> _customSettingsServer;
  MultiplayerLevelStreamingManager* _streaming = nullptr;
  int _uploadingLevelNum = 0;
  int _uploadingLevelCount = 0;
};
