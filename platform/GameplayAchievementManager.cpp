/*
 * Keeps the player's achievement progress and reacts when an achievement is earned. Initialize
 * loads the record, then starts monitoring for definitions not yet complete. Their reports come
 * back through CompleteThisAchievement or IncreaseProgress into SetAchievementProgress, which
 * stores the value, detects completion and passes it to the platform. That method only marks the
 * record as changed and queues the finished achievement; Update then saves and removes the
 * listeners. The definitions hold no progress themselves, so questions about completion go through
 * GetProgress.
 */
#include "platform/GameplayAchievementManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/DelegateScheduler.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Sprite.h"
#include "flow/GameModeManager.h"
#include "platform/MobileServicesManager.h"
#include "platform/SteamManager.h"
#include "platform/achievements/AchievementKinds.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "ui/text/LocalizationManager.h"

namespace {
constexpr const char* kRecordName = "GameplayAchievementsData";
// The older record holds just a map from achievement id to progress; Initialize reads it when
// there is no current one.
constexpr const char* kOldRecordName = "GameplayAchievements";

void playAchievementSound() {
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library == nullptr || audio == nullptr) return;
  audio->PlayClipGlobal(&library->AchievementRewardedSound, 1.0f);
}
}  // namespace

// --- the definition ----------------------------------------------------------

bool GameplayAchievement::IsAvailableOnMobile() const {
  // Mobile builds on the console switch: an achievement barred from consoles is barred here too.
  // One that waits for multiplayer also needs mobile multiplayer enabled.
  return IsAvailableOnConsoles &&
         (!IsHiddenUntilMultiplayerIsAvailable || ExperimentalBranchManager::MobileMultiplayerEnabled());
}

bool GameplayAchievement::IsComplete() const {
  const GameplayAchievementManager* manager = GameplayAchievementManager::Instance();
  // Without a manager the progress counts as 0.
  return IsComplete(manager != nullptr ? manager->GetProgress(AchievementID) : 0);
}

// Does not check the flag, so calling it twice would add the listeners twice. The manager calls
// Initialize on the definition first and then this at most once.
void GameplayAchievement::InitializeMonitoring() {
  addEventListeners();
  _hasAddedEventListeners = true;
}

void GameplayAchievement::StopMonitoring() {
  // Makes a second call harmless, and covers achievements that were complete at the start and
  // never got listeners.
  if (!_hasAddedEventListeners) return;
  removeEventListeners();
  _hasAddedEventListeners = false;
}

// Jumps straight to the target whatever the progress was; for a target of 10 at progress 3, the
// stored value becomes 10.
void GameplayAchievement::CompleteThisAchievement(bool silentCompletion) {
  if (GameplayAchievementManager* manager = GameplayAchievementManager::Instance())
    manager->SetAchievementProgress(*this, TargetProgress, silentCompletion);
}

void GameplayAchievement::IncreaseProgress() {
  if (GameplayAchievementManager* manager = GameplayAchievementManager::Instance())
    manager->IncreaseAchievementProgress(*this);
}

bool GameplayAchievement::IsAchievementNew() const {
  const GameplayAchievementManager* manager = GameplayAchievementManager::Instance();
  return manager != nullptr && manager->IsAchievementNew(AchievementID);
}

std::string GameplayAchievement::GetRewardText() const {
  if (MultiplayerCharacterCustomizationManager* models = MultiplayerCharacterCustomizationManager::Instance()) {
    // The translated "skinReward" text is a format string chosen at run time, filled with the
    // translated model name. Without a model for this achievement the result is empty.
    if (const CharacterModelCustomizationEntry* model = models->GetCharacterModelUnlockedByAchievement(AchievementID))
      return engine::FormatRuntime(LocalizationManager::GetTranslatedString("skinReward"),
                                   LocalizationManager::GetTranslatedString(model->Name));
  }
  return {};
}

std::shared_ptr<engine::Sprite> GameplayAchievement::GetImageSprite() const {
  if (MultiplayerCharacterCustomizationManager* models = MultiplayerCharacterCustomizationManager::Instance()) {
    // A robot model's picture wins over Image; with neither, the result is null.
    if (const CharacterModelCustomizationEntry* model = models->GetCharacterModelUnlockedByAchievement(AchievementID))
      return model->ImageSprite;
  }
  return Image.empty() ? nullptr : engine::Sprite::LoadFromResource(Image);
}

// --- the manager ---------------------------------------------------------------

bool GameplayAchievementManager::ShowChapter5() {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  return branch != nullptr && branch->ShowChapter5;
}

const std::vector<std::shared_ptr<GameplayAchievement>>& GameplayAchievementManager::Shipped() {
  // Loaded and parsed once, on the first call, and shared afterwards. A missing file therefore
  // leaves the list empty for the whole run, while parse errors are logged and the list the parser
  // returned is still used.
  static const std::vector<std::shared_ptr<GameplayAchievement>> shipped = [] {
    std::vector<std::string> errors;
    const std::optional<std::string> text = engine::Resources::TryLoadText(DefaultPath);
    std::vector<std::shared_ptr<GameplayAchievement>> list;
    if (!text) {
      engine::Debug::LogWarning("GameplayAchievementManager: \"{}\" is missing", DefaultPath);
    } else {
      list = ParseDefinitions(*text, errors);
    }
    for (const std::string& error : errors) engine::Debug::LogWarning("GameplayAchievementManager: {}", error);
    return list;
  }();
  return shipped;
}

// Order matters: progress is loaded first, because monitoring is started only for achievements
// that are incomplete by that progress.
void GameplayAchievementManager::Initialize() {
  bool haveRecord = false;
  DataRepository* repository = DataRepository::Instance();
  // Consoles and phones keep this record inside the common save container; the other builds load
  // it as a record of its own.
  if (GameVersionManager::IsConsoleOrMobileBuild()) {
    if (repository != nullptr && repository->saveDataContainer != nullptr) {
      _data = repository->saveDataContainer->GetGameplayAchievementsData();
      haveRecord = true;
    } else {
      engine::Debug::LogError(
          "Gameplay Achivement data is null check if save data container is correctly creating a new save file");
    }
  } else if (repository != nullptr) {
    haveRecord = repository->TryLoad(kRecordName, _data);
  }
  if (!haveRecord) {
    // Clears whatever a failed load may have left behind. Old progress is then moved in, but
    // NewAchievements stays empty, so carried-over achievements are not marked as new.
    _data = GameplayAchievementsData{};
    std::map<std::string, int> old;
    if (repository != nullptr && repository->TryLoad(kOldRecordName, old)) _data.ProgressDictionary = std::move(old);
    // Saved at once, so where the save succeeds the next start finds a current record and does not
    // read the old one again.
    save();
  }
  initializeAchievementMonitoring();
  // Update migrates once the clock passes this point: started at 10 s, it happens on the first
  // Update after 12 s.
  _timeToMigrateOldAchievements = engine::Time::time() + 2.0f;
  if (GameVersionManager::IsMobileBuild()) {
    // Removing before adding keeps a repeated Initialize from ending up with two subscriptions.
    subscribeToSignIn(false);
    subscribeToSignIn(true);
    MobileServicesManager::Implementation().Achievements().UpdateCloudAchievementsToLocal();
  }
}

// The delegate is built anew on each call, so removal relies on equal target and method being
// recognised as the same listener. The flag tells OnDestroy whether there is anything to remove.
void GameplayAchievementManager::subscribeToSignIn(bool add) {
  engine::Event<const MobileSignInStatus&>& event = MobileServicesManager::Implementation().OnSignInStatusChanged();
  const auto listener =
      engine::Delegate<void(const MobileSignInStatus&)>::Bind(this, &GameplayAchievementManager::onSignInStatusChanged);
  if (add) {
    event.AddListener(listener);
    _subscribedToSignIn = true;
  } else {
    event.RemoveListener(listener);
    _subscribedToSignIn = false;
  }
}

void GameplayAchievementManager::onSignInStatusChanged(const MobileSignInStatus& status) {
  if (status.Success) MobileServicesManager::Implementation().Achievements().UpdateCloudAchievementsToLocal();
}

// Rebuilds the id map and the listeners from Achievements. The map and the stop queue hold plain
// pointers, so the definitions must stay in Achievements as long as they are used.
void GameplayAchievementManager::initializeAchievementMonitoring() {
  _achievementsToStopMonitoringNextFrame.clear();
  _idToAchievementDictionary.clear();
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements) {
    if (achievement == nullptr) continue;
    achievement->Initialize();
    if (!achievement->IsComplete(GetProgress(achievement->AchievementID))) achievement->InitializeMonitoring();
    // With a duplicate id the later definition replaces the earlier one, which
    // HasUnlockedAchievement mirrors by searching backwards.
    _idToAchievementDictionary[achievement->AchievementID] = achievement.get();
  }
  _monitoringInitialized = true;
}

void GameplayAchievementManager::SetAchievementProgress(GameplayAchievement& achievement, int progress,
                                                        bool silentCompletion) {
  // In a mode without tracking nothing is stored at all, not even partial progress.
  if (!GameModeManager::SupportsAchievementTracking()) return;
  // Read before the new value is written, as the comparison of the two states is what reveals a
  // completion.
  const bool wasComplete = achievement.IsComplete(GetProgress(achievement.AchievementID));
  _data.ProgressDictionary[achievement.AchievementID] = progress;
  _needsSaving = true;
  // Only the step across the target goes on. With a target of 5, going from 4 to 5 continues,
  // while 3 to 4 or 5 to 6 just stores the number, so the reward is not repeated.
  if (wasComplete || !achievement.IsComplete(progress)) return;
  engine::Debug::Log("Achievement complete!!! " + achievement.Name);
  // Listeners are removed later, in Update, because this call can come from the achievement's own
  // event handler while the event is still being dispatched.
  _achievementsToStopMonitoringNextFrame.push_back(&achievement);
  _data.NewAchievements.push_back(achievement.AchievementID);
  // A silent completion ends here, with no sound and no unlock on the platform's service.
  if (silentCompletion) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::AchievementCompleted);
    return;
  }
  playAchievementSound();
  // No platform unlock is made from here on these two consoles.
  if (GameVersionManager::IsXboxOneBuild() || GameVersionManager::IsPS4Build()) return;
  // Each store has its own id, and an empty one means the achievement is not sent there.
  if (GameVersionManager::IsAndroidBuild()) {
    if (achievement.IsAvailableOnMobile() && !achievement.GPGSAchievementID.empty())
      MobileServicesManager::Implementation().Achievements().UnlockAchievement(achievement, nullptr);
  } else if (GameVersionManager::IsIOSBuild()) {
    if (achievement.IsAvailableOnMobile() && !achievement.IOSAchievementID.empty())
      MobileServicesManager::Implementation().Achievements().UnlockAchievement(achievement, nullptr);
  } else if (GameVersionManager::IsSteamBuild() && !achievement.SteamAchievementID.empty()) {
    if (SteamAchievementsManager* steam = SteamAchievementsManager::Instance())
      steam->GiveAchievement(achievement.SteamAchievementID);
  }
}

void GameplayAchievementManager::IncreaseAchievementProgress(GameplayAchievement& achievement) {
  // An id without an entry counts as 0, so the first call stores 1.
  SetAchievementProgress(achievement, GetProgress(achievement.AchievementID) + 1, false);
}

int GameplayAchievementManager::GetProgress(const std::string& achievementID) const {
  const auto found = _data.ProgressDictionary.find(achievementID);
  return found != _data.ProgressDictionary.end() ? found->second : 0;
}

// Searches the list and not the id map, so it also works before monitoring is initialised.
bool GameplayAchievementManager::HasUnlockedAchievement(const std::string& achievementID) const {
  // The last definition of an id is the one that counts, as in the id map.
  for (auto it = Achievements.rbegin(); it != Achievements.rend(); ++it)
    if (*it != nullptr && (*it)->AchievementID == achievementID) return (*it)->IsComplete(GetProgress(achievementID));
  return false;
}

// Asking before the map is built throws, while an unknown id gives null, so callers still have to
// check the result.
GameplayAchievement* GameplayAchievementManager::GetAchievement(const std::string& achievementID) const {
  if (!_monitoringInitialized)
    throw std::logic_error(" is null; check if initializeAchievementMonitoring is called before calling this fuction");
  const auto found = _idToAchievementDictionary.find(achievementID);
  return found != _idToAchievementDictionary.end() ? found->second : nullptr;
}

// Does not throw when called early: the map is still empty then, and the name comes back empty as
// for an unknown id.
std::string GameplayAchievementManager::GetAchievementName(const std::string& achievementID) const {
  const auto found = _idToAchievementDictionary.find(achievementID);
  if (found == _idToAchievementDictionary.end()) return {};
  return LocalizationManager::GetTranslatedString(found->second->Name);
}

// The achievements this build lists, in definition order. The chapter 5 switch is looked at only
// on desktop builds; phones and consoles go by their availability alone. The pointers remain owned
// by Achievements.
std::vector<GameplayAchievement*> GameplayAchievementManager::GetAllAchievements() const {
  std::vector<GameplayAchievement*> list;
  list.reserve(Achievements.size());
  const bool chapter5 = ShowChapter5();
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements) {
    if (achievement == nullptr) continue;
    bool listed = true;
    if (GameVersionManager::IsMobileBuild())
      listed = achievement->IsAvailableOnMobile();
    else if (GameVersionManager::IsConsoleBuild())
      listed = achievement->IsAvailableOnConsoles;
    else
      listed = chapter5 || !achievement->IsHiddenUntilChapter5Released;
    if (listed) list.push_back(achievement.get());
  }
  return list;
}

bool GameplayAchievementManager::IsAchievementNew(const std::string& achievementID) const {
  return std::find(_data.NewAchievements.begin(), _data.NewAchievements.end(), achievementID) !=
         _data.NewAchievements.end();
}

bool GameplayAchievementManager::HasNewAchievements() const {
  if (_data.NewAchievements.empty()) return false;
  // An achievement can be new yet not listed on this platform; only listed ones count, so no
  // notice appears for something the player cannot see.
  for (const GameplayAchievement* achievement : GetAllAchievements())
    if (IsAchievementNew(achievement->AchievementID)) return true;
  return false;
}

bool GameplayAchievementManager::HasNewAchievementsWithIndexLowerThan(int achievementCount) const {
  const std::vector<GameplayAchievement*> list = GetAllAchievements();
  // The indexes are those of GetAllAchievements. A count of 3 checks entries 0 to 2, and a count
  // beyond the list stops at its end.
  for (int i = 0; i < achievementCount && i < static_cast<int>(list.size()); ++i)
    if (IsAchievementNew(list[static_cast<std::size_t>(i)]->AchievementID)) return true;
  return false;
}

void GameplayAchievementManager::ClearNewAchievementID(const std::string& newAchievementID) {
  const auto found = std::find(_data.NewAchievements.begin(), _data.NewAchievements.end(), newAchievementID);
  if (found != _data.NewAchievements.end()) _data.NewAchievements.erase(found);
  _needsSaving = true;
}

float GameplayAchievementManager::GetFractionOfAchievementsCompleted() const {
  // Counted: on this platform's list and not held back for an unshown chapter 5.
  const bool chapter5 = ShowChapter5();
  int counted = 0;
  int completed = 0;
  for (const GameplayAchievement* achievement : GetAllAchievements()) {
    // Needed besides GetAllAchievements, which does not apply this switch on phones and consoles.
    if (!chapter5 && achievement->IsHiddenUntilChapter5Released) continue;
    ++counted;
    if (achievement->IsComplete(GetProgress(achievement->AchievementID))) ++completed;
  }
  // With 20 counted and 5 complete this gives 0.25; an empty list gives 0 instead of a division by
  // zero.
  return counted == 0 ? 0.0f : static_cast<float>(completed) / static_cast<float>(counted);
}

CompleteChallengeAchievement* GameplayAchievementManager::GetCompleteChallengeAchievement(
    const std::string& challengeID) const {
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements)
    if (auto* challenge = dynamic_cast<CompleteChallengeAchievement*>(achievement.get());
        challenge != nullptr && challenge->ChallengeID == challengeID)
      return challenge;
  return nullptr;
}

void GameplayAchievementManager::TryUnlockChapter5Insane() {
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements) {
    auto* story = dynamic_cast<BeatStoryChaperOnDifficultyAchievement*>(achievement.get());
    if (story == nullptr || story->TriggerForMetagameProgress != MetagameProgress::P12_DefeatedStoryMode ||
        story->TargetDifficulty != DifficultyLevel::Insane)
      continue;
    if (story->IsNewlyReached()) story->CompleteThisAchievement(false);
    // The search ends at the first match whether or not it was completed now, so the error below
    // is logged only when no such definition exists.
    return;
  }
  engine::Debug::LogException(std::runtime_error(
      "[GameplayAchievementManager] beatChap5OnInsane is not found double check if AchievementID is correct"));
}

// Those already complete only get their target value stored again; SetAchievementProgress does not
// reward them twice.
void GameplayAchievementManager::CompleteAllAchievements() {
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements)
    if (achievement != nullptr) achievement->CompleteThisAchievement(false);
}

// Completes one achievement per call, the first incomplete one in definition order.
void GameplayAchievementManager::CompleteNextAchievement() {
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements) {
    if (achievement == nullptr || achievement->IsComplete(GetProgress(achievement->AchievementID))) continue;
    achievement->CompleteThisAchievement(false);
    return;
  }
}

// Writes to the same place Initialize reads from for the build; the two branches must stay in step
// or progress would not be found again.
void GameplayAchievementManager::save() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return;
  if (GameVersionManager::IsConsoleOrMobileBuild()) {
    if (repository->saveDataContainer != nullptr) repository->saveDataContainer->SetGameplayAchievementsData(_data);
  } else {
    repository->Save(_data, kRecordName);
  }
}

void GameplayAchievementManager::migrateOldAchievements() {
  SteamAchievementsManager* steam = SteamAchievementsManager::Instance();
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements) {
    if (achievement == nullptr) continue;
    // Completion is tested again after this, as the migration may just have completed the
    // achievement. Steam is then given every complete one, including those finished in earlier
    // sessions.
    if (!achievement->IsComplete(GetProgress(achievement->AchievementID)))
      achievement->TryMigrateOldAchievementToComplete();
    if (achievement->IsComplete(GetProgress(achievement->AchievementID)) && steam != nullptr)
      steam->GiveAchievement(achievement->SteamAchievementID);
  }
}

void GameplayAchievementManager::Update() {
  if (!_achievementsToStopMonitoringNextFrame.empty()) {
    std::vector<GameplayAchievement*> stopping;
    // Emptying the queue before any listener is removed means an achievement queued during the
    // loop waits for the next Update instead of changing the vector being walked.
    stopping.swap(_achievementsToStopMonitoringNextFrame);
    for (GameplayAchievement* achievement : stopping)
      if (achievement->_hasAddedEventListeners) achievement->StopMonitoring();
  }
  // Several changes since the last Update cost a single save.
  if (_needsSaving) {
    save();
    _needsSaving = false;
  }
  if (_timeToMigrateOldAchievements > 0.0f && engine::Time::time() > _timeToMigrateOldAchievements) {
    // A negative time marks the migration as done, so it runs once per Initialize.
    _timeToMigrateOldAchievements = -1.0f;
    migrateOldAchievements();
  }
}

void GameplayAchievementManager::OnDestroy() {
  if (_subscribedToSignIn) subscribeToSignIn(false);
  // The definitions are shared between scenes and outlive this manager. Listeners left on them
  // would stay registered, and the next Initialize would clear the flag that records them.
  for (const std::shared_ptr<GameplayAchievement>& achievement : Achievements)
    if (achievement != nullptr && achievement->_hasAddedEventListeners) achievement->StopMonitoring();
}
