#include "flow/progression/WorkshopLevelManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "arena/ArenaLiftManager.h"
#include "arena/GarbageManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "input/InputManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"
#include "online/GameRequest.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {

const WorkshopLevelManager::LevelList& noLevels() {
  static const WorkshopLevelManager::LevelList none;
  return none;
}

std::string levelFileOf(const std::string& folder) { return folder + "/LevelData.json"; }

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(const std::string& folder, int difficultyIndex,
                                                         const std::string& sourcePath) {
  _playtestAfterSceneLoadPath = folder;
  _playtestDifficultyIndex = difficultyIndex;
  _playtestSourcePath = sourcePath;
}

bool WorkshopLevelManager::StartAfterSceneLoadPlaytest() { return StartPlaytest(_playtestAfterSceneLoadPath); }

bool WorkshopLevelManager::StartPlaytest(const std::string& folder) {
  LevelEditorLevelData level;
  try {
    level = LevelManager::LoadLevelEditorLevelData(levelFileOf(folder));
  } catch (const std::exception& e) {
    engine::Debug::LogError("[WorkshopLevelManager] the playtest level cannot be read: {}", e.what());
    ClearPlaytestData();
    return false;
  }
  // The flag is set only once a playtest really starts.
  _isPlaytestActive = true;
  if (level.LevelType == LevelType::LastBotStanding) {
    // The pending folder stays until the custom-game manager has sent the level.
    GameRequest request;
    request.GameType = GameRequestType::BattleRoyaleInviteCodeCreate;
    MultiplayerMatchmakingManager::FindAndJoinMatch(request);
    return true;
  }
  auto description = std::make_shared<LevelDescription>();
  description->LevelID = PlaytestLevelID;
  description->LevelJSONPath = levelFileOf(folder);
  description->GeneratedUniqueID = level.GeneratedUniqueID.value_or(std::string());
  const auto& configurations = level.DifficultyConfigurations;
  const int count = configurations ? static_cast<int>(configurations->size()) : 0;
  int index = _playtestDifficultyIndex;
  if (index < 0 || index >= count) {
    engine::Debug::LogWarning("[WorkshopLevelManager] the playtest asks for difficulty configuration {} of {}; plays 0",
                              index, count);
    index = 0;
  }
  if (count > 0) description->DifficultyTier = (*configurations)[static_cast<std::size_t>(index)].DifficultyTier;
  if (WorkshopLevelManager* manager = Instance()) manager->_levelsForPlaytest = {description};
  ClearPlaytestData();
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartLevelEditorPlaytestGame();
  return true;
}

std::string WorkshopLevelManager::LoadLevelJSONForLevelPlaytest() {
  return engine::Files::TryReadAllText(levelFileOf(_playtestAfterSceneLoadPath)).value_or(std::string());
}

void WorkshopLevelManager::MarkPlaytestComplete() {
  LevelEditorDataManager* editorData = LevelEditorDataManager::Instance();
  if (editorData == nullptr) return;
  try {
    LevelEditorLevelData level = editorData->LoadLevelData(_playtestSourcePath);
    auto& configurations = level.DifficultyConfigurations;
    const int index = _playtestDifficultyIndex;
    if (!configurations || index < 0 || index >= static_cast<int>(configurations->size())) {
      engine::Debug::LogWarning("[WorkshopLevelManager] the edited level has no difficulty configuration {}", index);
      return;
    }
    (*configurations)[static_cast<std::size_t>(index)].SetBeaten();
    editorData->SaveLevelData(_playtestSourcePath, level);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[WorkshopLevelManager] the playtest result cannot be recorded: {}", e.what());
  }
}

const WorkshopLevelManager::LevelList& WorkshopLevelManager::GetPlaytestLevels() {
  const WorkshopLevelManager* manager = Instance();
  return manager != nullptr ? manager->_levelsForPlaytest : noLevels();
}

const WorkshopLevelManager::LevelList& WorkshopLevelManager::GetWorkshopEndlessLevels() {
  const WorkshopLevelManager* manager = Instance();
  return manager != nullptr ? manager->_endlessWorkshopLevels : noLevels();
}

const WorkshopLevelManager::LevelList& WorkshopLevelManager::GetAllWorkShopBattleRoyaleLevels() {
  const WorkshopLevelManager* manager = Instance();
  return manager != nullptr ? manager->_battleRoyaleLevels : noLevels();
}

WorkshopLevelManager::LevelList WorkshopLevelManager::GetAllWorkShopEndlessLevelsIncludingUnsubscribed() {
  const WorkshopLevelManager* manager = Instance();
  if (manager == nullptr) return {};
  LevelList all = manager->_endlessWorkshopLevels;
  all.insert(all.end(), manager->_unsubscribedEndlessWorkshopLevels.begin(),
             manager->_unsubscribedEndlessWorkshopLevels.end());
  return all;
}

void WorkshopLevelManager::RemoveEndlessWorkshopLevelDueToVersionIncompatible(const LevelDescription& level) {
  if (WorkshopLevelManager* manager = Instance())
    std::erase_if(manager->_endlessWorkshopLevels, [&](const auto& entry) { return entry.get() == &level; });
}

std::shared_ptr<SteamWorkshopItem> WorkshopLevelManager::GetCurrentLevelWorkshopItem() {
  const LevelManager* levels = LevelManager::Instance();
  const LevelDescription* level = levels != nullptr ? levels->GetCurrentLevelDescription() : nullptr;
  return level != nullptr ? level->WorkshopItem : nullptr;
}

bool WorkshopLevelManager::PlaytestDisablesUpgrade(const UpgradeDescription* upgrade) {
  const WorkshopLevelManager* manager = Instance();
  if (manager == nullptr) return false;
  for (const UpgradeTypeAndLevel& entry : manager->PlaytestDisabledUpgrades)
    if (UpgradeManager::UpgradesMatch(entry, upgrade)) return true;
  return false;
}

LevelEditorPlaytestSpawnpoint* WorkshopLevelManager::GetPlaytestOverrideSpawnPoint() {
  if (!_isPlaytestActive && !GameModeManager::IsLevelPlaytest()) return nullptr;
  for (LevelEditorPlaytestSpawnpoint* point : engine::FindObjectsOfType<LevelEditorPlaytestSpawnpoint>())
    if (point->IsActivated) return point;
  return nullptr;
}

DifficultyTier WorkshopLevelManager::TryParseDifficultyFromTag(std::string_view tag) {
  static constexpr std::pair<const char*, DifficultyTier> tiers[] = {
      {"bronze", DifficultyTier::Bronze},     {"silver", DifficultyTier::Silver},
      {"gold", DifficultyTier::Gold},         {"diamond", DifficultyTier::Diamond},
      {"titanium", DifficultyTier::Titanium}, {"uranium", DifficultyTier::Uranium},
      {"insanium", DifficultyTier::Insanium}};
  const std::string lower = lowerCase(tag);
  for (const auto& [name, tier] : tiers)
    if (lower == name) return tier;
  return DifficultyTier::None;
}

bool WorkshopLevelManager::ContainsDifficultyTier(const std::vector<std::string>& tags, DifficultyTier tier) {
  return std::any_of(tags.begin(), tags.end(), [tier](const std::string& tag) { return IsDifficultyTier(tag, tier); });
}

void WorkshopLevelManager::Update() {
  if (GameVersionManager::IsConsoleOrMobileBuild()) return;
  if (!InputManager::GetButtonDown("Skip Level") || !GameModeManager::CanSkipCurrentLevel()) return;
  const InputManager* input = InputManager::Instance();
  if (input != nullptr && input->IsCursorEnabled()) return;
  SkipCurrentWorkshopLevel();
}

void WorkshopLevelManager::SkipCurrentWorkshopLevel() {
  GameFlowManager* flow = GameFlowManager::Instance();
  // 1.
  if (flow != nullptr && flow->HasRoundStarted()) flow->ResetArenaGameStateBooleans();
  // 2.
  if (ArenaLiftManager* lifts = ArenaLiftManager::Instance()) lifts->SetToUpgradeRoom();
  // 4.
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->CloseGarbageShute();
  // 5.
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->CleanUpLevelThisFrame();
    try {
      levels->PickNextLevel(LevelTags::None, LevelTags::None);
    } catch (const LevelSetError& e) {
      engine::Debug::LogError("[WorkshopLevelManager] no level to skip to: {}", e.what());
    }
    levels->SpawnCurrentLevelNow();
  }
  // 7.
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr)
    if (const AudioClipDefinition* clip = library->GetAudioClip("DogVoteUpZap")) audio->PlayClipGlobal(*clip);
  // 8.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (flow != nullptr && flow->UpgradeRoomSpawnPoint && tracker != nullptr)
    for (FirstPersonMover* player : tracker->GetAllPlayers())
      player->transform()->SetPosition(flow->UpgradeRoomSpawnPoint->position());
  // 9.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::LevelSkippedByPlayer);
}
