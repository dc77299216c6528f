/*
 * Sends a level choice to the server and then streams the level texts after it. A private game
 * started by the host and a playtest started by a change in the player count both end in
 * StartUpload, which posts the ids in one event and starts the uploadLevels routine. The event has
 * to go first, because the receiving side passes its ids to level streaming as the uploads to
 * expect. The two upload counters are shared between the routine and the progress getters.
 */
#include "modes/BattleRoyaleCustomGameManager.h"

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelDescription.h"
#include "flow/progression/WorkshopLevelManager.h"

using Plain = engine::Delegate<void()>;

void BattleRoyaleCustomGameManager::Initialize() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without an event manager the flag stays false, so a later call can still register; once it is
  // set, a repeated call adds no second listener.
  if (events == nullptr || _hasAddedEventListeners) return;
  _hasAddedEventListeners = true;
  events->AddEventListener(GlobalEvents::NumMultiplayerPlayersChanged,
                           Plain::Bind(this, &BattleRoyaleCustomGameManager::onNumPlayersChanged));
}

void BattleRoyaleCustomGameManager::OnDestroy() {
  if (_hasAddedEventListeners)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::NumMultiplayerPlayersChanged,
                                  Plain::Bind(this, &BattleRoyaleCustomGameManager::onNumPlayersChanged));
  _hasAddedEventListeners = false;
}

void BattleRoyaleCustomGameManager::onNumPlayersChanged() {
  using engine::net::Network;
  // A process that is also the server is turned away here: the upload is for a pure client with a
  // playtest waiting.
  if (!Network::IsClient() || Network::IsServer() || !GameModeManager::IsBattleRoyale() ||
      !WorkshopLevelManager::HasAfterSceneLoadPlaytest())
    return;
  std::string level = WorkshopLevelManager::LoadLevelJSONForLevelPlaytest();
  // Sent once.
  WorkshopLevelManager::ClearPlaytestData();
  // The playtest plays just this one level, so the standard levels are switched off.
  StartUpload({std::move(level)}, false);
}

void BattleRoyaleCustomGameManager::StartPrivateGame(
    const std::vector<std::shared_ptr<LevelDescription>>& workshopLevelsToPlay, bool useStandardLevels) {
  // Texts are gathered completely before anything is sent. A null entry counts as a file that does
  // not read, while an empty list passes and sends a choice without workshop ids.
  std::vector<std::string> texts;
  for (const auto& level : workshopLevelsToPlay) {
    const std::optional<std::string> text =
        level != nullptr ? engine::Resources::TryLoadText(level->LevelJSONPath) : std::optional<std::string>();
    if (!text) {
      engine::Debug::LogError("BattleRoyal StartPrivateGame: a level file does not read; nothing is sent");
      return;
    }
    texts.push_back(*text);
  }
  engine::Debug::Log("BattleRoyal StartPrivateGame");
  StartUpload(std::move(texts), useStandardLevels);
}

void BattleRoyaleCustomGameManager::StartUpload(std::vector<std::string> levelTexts, bool useStandardLevels) {
  // Ids are taken from the texts themselves, in the same order. A text that throws while being
  // parsed ends the call before the event is posted, so the server never gets half a choice.
  auto ids = std::make_shared<ULongListToken>();
  for (const std::string& text : levelTexts) {
    try {
      ids->LongList.push_back(
          JsonMapping::Deserialize<LevelEditorLevelData>(text, JsonSettings::Untyped()).WorkshopUploadID);
    } catch (const std::exception& e) {
      engine::Debug::LogError("BattleRoyaleCustomGameManager: a level to upload does not read: {}", e.what());
      return;
    }
  }
  ClientCustomizeBattleRoyaleEvent::Post(engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered,
                                         useStandardLevels, ids);
  _uploadingLevelNum = 0;
  // The count is taken before the vector is moved into the routine on the next line; afterwards
  // its size could not be relied on.
  _uploadingLevelCount = static_cast<int>(levelTexts.size());
  StartRoutine(uploadLevels(std::move(levelTexts)));
}

// The texts are taken by value so that the routine owns them across its waits, long after
// StartUpload has returned.
engine::Routine BattleRoyaleCustomGameManager::uploadLevels(std::vector<std::string> levelTexts) {
  co_await engine::Wait::Seconds(0.5f);
  for (std::size_t i = 0; i < levelTexts.size(); ++i) {
    MultiplayerLevelStreamingManager* streaming = MultiplayerLevelStreamingManager::Instance();
    // One level at a time: the next waits until streaming is idle. The instance is fetched again
    // after each pause because it may have gone meanwhile; a null one ends the wait and skips the
    // send.
    while (streaming != nullptr && streaming->IsSendingLevelToServer()) {
      co_await engine::Wait::Seconds(0.1f);
      streaming = MultiplayerLevelStreamingManager::Instance();
    }
    // Counted from 1. With three levels it runs 1, 2, 3, and IsUploadingLevel is true at 1 and 2
    // but false at 3, the last one.
    _uploadingLevelNum = static_cast<int>(i) + 1;
    if (streaming != nullptr) streaming->SendLevelToServer(levelTexts[i]);
  }
}
