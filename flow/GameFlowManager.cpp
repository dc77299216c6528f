/*
 * Drives a game from scene start through rounds to victory, loss and restart. Start-up prepares
 * the managers and picks the first screen; the mode entries set _gameMode, clear the title level
 * and, in single player, start a local server whose callback spawns level and player. After that,
 * lift arrivals and kill events move _hasRoundStarted and _hasWonRound, which decide what the
 * lift, the music and the win check do next. Level changes run as routines over several frames, so
 * the guard flags and the order of clean-up, spawn and event matter.
 */
#include "flow/GameFlowManager.h"
#include "engine/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "online/InviteBridge.h"
#include "online/MultiplayerConnectingScreen.h"
#include "platform/AnalyticsManager.h"
#include "platform/ArpuManager.h"
#include "platform/AutoStartGameplayLevel.h"
#include "platform/DebugManager.h"
#include "platform/GameplayAchievementManager.h"
#include "robots/CharacterAnimationManager.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/behaviours/StealthAIManager.h"
#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/GarbageManager.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "arena/SawBlade.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/AudienceManager.h"
#include "arena/props/ReturnToElevatorManager.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "arena/props/SkyBoxManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/CacheManager.h"
#include "core/CommandLineArgumentParser.h"
#include "core/DelegateScheduler.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "core/VersionNumberManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/StoryModeMusicMonitor.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/FeatureFlagManager.h"
#include "core/persistence/GameDataManager.h"
#include "editor/dialogs/ChallengePlaytestSuccessScreen.h"
#include "editor/dialogs/PlaytestSuccessScreen.h"
#include "editor/files/LevelEditorDialogueManager.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "editor/workspace/LevelEditorManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "flow/CloneManager.h"
#include "flow/EndlessResultScreen.h"
#include "flow/FreeRespawnPoint.h"
#include "flow/GameModeExtensions.h"
#include "flow/GameModeManager.h"
#include "flow/WorkshopChallengeCompleteScreen.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/ChallengeCompleteScreen.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "input/InputManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"
#include "levels/triggers/Checkpoints.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/EmoteManager.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "net/schema/NetTemplates.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/PlayFabPlayerDataManager.h"
#include "online/PlayFabPlayerStatsManager.h"
#include "online/SingleplayerServerStarter.h"
#include "platform/GooglePlayPassManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "story/chapters/CentauriStationCinematicManager.h"
#include "story/chapters/EmperorArrivalManager.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "streaming/CheerProgressPanel.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/TwitchRoundSpawnInfo.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/cheering/TwitchCheeringManager.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "ui/root/DifficultyShiftUI.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/LoadingScreen.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/root/WinLoseDialog.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/TitleScreenUI.h"
#include "voxels/bodyparts/DamageSerializationManager.h"

namespace {

// A random match of one kind, with every other choice at its default.
GameRequest RandomGameRequest(GameRequestType type) {
  GameRequest request;
  request.GameType = type;
  return request;
}

GlobalEventManager* bus() { return GlobalEventManager::Instance(); }

// Without an event manager the event is simply dropped, so code that follows a dispatch must not
// count on a listener having run.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = bus()) events->Dispatch(eventName);
}

ChapterLoadingScreen* chapterLoadingScreen() {
  const GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->ChapterLoadingScreen.get() : nullptr;
}

void playSpeech(const std::string& name, bool queueIfTalking, float delay) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence(name, queueIfTalking, delay, nullptr);
}

bool hasSpeech(const std::string& name) {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  return speech != nullptr && speech->HasSpeechWithNameVariant(name);
}

void playOneOff(const std::string& name, float delay) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlayOneOffAudioClip(name, delay);
}

// A missing manager, library or clip means silence, not an error, so callers can name a sound
// without testing for it first.
void playSound(const char* name) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  if (const AudioClipDefinition* clip = library->GetAudioClip(name)) audio->PlayClipGlobal(*clip);
}

void slowTime(float timeScale, float seconds) {
  if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleForSeconds(timeScale, seconds, false);
}

const char* trueOrFalse(bool value) { return value ? "True" : "False"; }

// The result is glued onto speech names, as in "EndlessDefeat" plus the tier. A null level gives
// "None", so the caller still gets a complete name to ask for.
std::string tierName(const LevelDescription* level) {
  return level != nullptr ? std::string(LevelTableNames::DifficultyTierName(level->DifficultyTier))
                          : std::string("None");
}

// One message for the save files that cannot be read (nothing is written over
// them, so progress is not saved) and the fields of records that could not be
// read and start from their defaults.
void tellSaveProblems(const DataRepository& repository, MessageMenu& menu) {
  const std::vector<std::string>& files = repository.GetUnsavableFiles();
  const std::vector<std::string>& fields = repository.GetDefaultedFields();
  if (files.empty() && fields.empty()) return;
  // Puts the separator before each name but the first: two names a and b become "a, b", and one
  // name stays as it is.
  const auto joined = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
  };
  std::string description;
  if (!files.empty()) {
    description = (files.size() == 1 ? "This save file cannot be read: " : "These save files cannot be read: ") +
                  joined(files) + ". Play goes on; saving resumes once the file can be read.";
  }
  // The line break is only added when the file part came first. With one bad file and one bad
  // field the player reads two lines in a single message; with fields alone the text starts at
  // once.
  if (!fields.empty()) {
    description += std::string(description.empty() ? "" : "\n") +
                   "These saved values could not be read and start from their defaults: " + joined(fields) + ".";
  }
  MessageMenu::Args args;
  // Unreadable files outrank lost fields in the title, because they stop saving while a lost field
  // only falls back to its default.
  args.Title = files.empty() ? "Some saved values could not be read" : "Progress cannot be saved";
  args.Description = std::move(description);
  args.ButtonLayout = MessageMenu::ButtonLayout::OkButton;
  menu.Show(std::move(args));
}

}  // namespace

// --- Scene start ---

void GameFlowManager::ApplyDelaysFromTemplate() {
  // The file is optional: when it is absent the delays keep their present values without a
  // warning.
  const std::optional<std::string> text = engine::Resources::TryLoadText(DelaysTemplatePath);
  if (!text) return;
  try {
    const nlohmann::json values = nlohmann::json::parse(*text);
    // Each delay passes its own present value as the default, so a file may name just the ones it
    // changes. With only AnnouncerDelayAfterRoundEnd in it, the other two keep what they had.
    // Malformed JSON or a value of the wrong type throws and ends in the warning below.
    CommentatorDelayAfterRoundEnd = values.value("CommentatorDelayAfterRoundEnd", CommentatorDelayAfterRoundEnd);
    AnnouncerDelayAfterRoundEnd = values.value("AnnouncerDelayAfterRoundEnd", AnnouncerDelayAfterRoundEnd);
    VictoryMusicDelayAfterRoundEnd = values.value("VictoryMusicDelayAfterRoundEnd", VictoryMusicDelayAfterRoundEnd);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[GameFlowManager] {} could not be read, the built-in delays stay: {}",
                              DelaysTemplatePath, e.what());
  }
}

// Listens for kills even when the start-up sequence is switched off, so that a scene which skips
// the sequence still reacts to deaths. _listensToKills remembers the registration for OnDestroy.
void GameFlowManager::Start() {
  if (GlobalEventManager* events = bus()) {
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, engine::Delegate<void(Character*)>::Bind(
                                                                            this, &GameFlowManager::onCharacterKilled));
    _listensToKills = true;
  }
  if (RunsStartupOnFirstFrame) runStartupSequence();
}

// The event manager can outlive this object, so every listener still registered has to go, or a
// later event would call into a destroyed manager. The clone-wait pair is only registered between
// a player's death and its resolution, hence its own flag. Each delegate must bind the same object
// and method as when it was added.
void GameFlowManager::OnDestroy() {
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  if (_listensToKills)
    events->RemoveEventListener<Character*>(
        GlobalEvents::CharacterKilled,
        engine::Delegate<void(Character*)>::Bind(this, &GameFlowManager::onCharacterKilled));
  if (_waitingCloneListeners) {
    const auto resolved = GlobalEventManager::Callback::Bind(this, &GameFlowManager::onWaitingCloneResolved);
    events->RemoveEventListener(GlobalEvents::CloneActivated, resolved);
    events->RemoveEventListener(GlobalEvents::GameRestarted, resolved);
  }
}

// Runs the managers' initialisation in order of need: feature flags first, the repository before
// the settings read from it, and all of them before a first screen is chosen, since that choice
// may start a game at once. A new manager belongs after whatever it reads during its own
// initialisation. Missing managers are passed over, so a reduced scene still gets through.
void GameFlowManager::runStartupSequence() {
  ++StartupCount;
  // 1.
  if (FeatureFlagManager* flags = FeatureFlagManager::Instance()) flags->Initialize();
  if (VersionNumberManager* versions = VersionNumberManager::Instance())
    engine::Debug::Log("Starting game with game version {}", versions->GetVersionString());
  // 2. (the kill listener is added on every first frame)
  _gameMode = GameMode::None;
  ApplyDelaysFromTemplate();
  // 3.
  if (InputManager* input = InputManager::Instance()) input->Initialize();
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr) ui->InitializeUI();
  if (PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance()) downloads->Initialize();
  DataRepository* repository = DataRepository::Instance();
  if (repository != nullptr) repository->Initialize();
  SettingsManager* settings = SettingsManager::Instance();
  if (settings != nullptr) settings->Initialize();
  if (LocalizationManager* localization = LocalizationManager::Instance()) {
    // A failure to load the texts is logged and the start goes on; if the exception left this
    // method, nothing after it would be set up and no screen would be shown.
    try {
      localization->Initialize();
    } catch (const std::exception& e) {
      engine::Debug::LogWarning("[GameFlowManager] the interface texts could not be loaded: {}", e.what());
    }
  }
  // 4. The backend: the player-data managers listen for the login, which phones start at every scene start.
  if (!GameVersionManager::IsEngineEditor() && !GameVersionManager::IsSteamBuild() &&
      GameVersionManager::IsConsoleOrMobileBuild()) {
    if (PlayFabPlayerStatsManager* stats = PlayFabPlayerStatsManager::Instance()) stats->Initialize();
    if (PlayFabPlayerDataManager* playerData = PlayFabPlayerDataManager::Instance()) playerData->Initialize();
    // The log-in starts only after the two managers above are initialised, because its result is
    // what they listen for. Consoles initialise the managers here too but do not start the log-in
    // from this place.
    if (GameVersionManager::IsMobileBuild()) MultiplayerLoginManager::AuthorizeWithPlayfab(false);
  }
  // 5.
  if (ChallengeManager* challenges = ChallengeManager::Instance()) challenges->Initialize();
  if (LevelManager* levels = LevelManager::Instance()) levels->Initialize();
  if (LevelEditorDialogueManager* tags = LevelEditorDialogueManager::Instance()) tags->Initialize();
  if (HumanFactsManager* humans = HumanFactsManager::Instance()) humans->Initialize();
  // The upgrade catalogue first: a new game's data starts with its start upgrades.
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->Initialize();
  if (GameDataManager* data = GameDataManager::Instance()) data->Initialize();
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance()) progress->Initialize();
  if (EndlessModeManager* tiers = EndlessModeManager::Instance()) tiers->LoadTierTable();
  if (LevelEditorDataManager* editorData = LevelEditorDataManager::Instance()) editorData->Initialize();
  if (EmperorArrivalManager* emperor = EmperorArrivalManager::Instance()) emperor->Initialize();
  if (CentauriStationCinematicManager* station = CentauriStationCinematicManager::Instance()) station->Initialize();
  if (SkyBoxManager* skies = SkyBoxManager::Instance()) skies->Initialize();
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->HideCutsceneObjects();
  if (EmoteManager* emotes = EmoteManager::Instance()) emotes->Initialize();
  if (GameplayAchievementManager* achievements = GameplayAchievementManager::Instance()) achievements->Initialize();
  // The saved bindings, once the settings record is read.
  if (InputManager* input = InputManager::Instance()) {
    input->LoadControllerSettings();
    input->MigrateInputMappings();
  }
  if (SeasonalDecorationsManager* seasons = SeasonalDecorationsManager::Instance()) seasons->Initialize();
  // 6.
  _isFirstTimeSeeingTitleScreen = settings != nullptr && !settings->HadSettingsDataSaved();
  // 7.
  if (AudioManager* audio = AudioManager::Instance()) audio->Initialize();
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->Initialize();
  if (Multiplayer1v1CustomGameManager* duelSettings = Multiplayer1v1CustomGameManager::Instance())
    duelSettings->Initialize();
  if (CustomMatchmakerClientAPI* matchmaker = CustomMatchmakerClientAPI::Instance()) matchmaker->Initialize();
  if (BattleRoyaleCustomGameManager* lastBotSettings = BattleRoyaleCustomGameManager::Instance())
    lastBotSettings->Initialize();
  if (CoopCustomGameManager* coopSettings = CoopCustomGameManager::Instance()) coopSettings->Initialize();
  if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->Initialize();
  if (StealthAIManager* stealth = StealthAIManager::Instance()) stealth->Initialize();
  // The streamer mode's chat manager: its settings, command help and the reply queue.
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->Initialize();
  if (SeveredVolumeGenerator* severed = SeveredVolumeGenerator::Instance()) severed->Initialize();
  if (CharacterAnimationManager* animations = CharacterAnimationManager::Instance()) animations->Initialize();
  if (ChallengeManager* challenges = ChallengeManager::Instance()) challenges->EnsureAllChallengesHaveSaveFiles();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnMainMenuEnter();
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance()) arena->Initialize();
  // 8. The reset dialog does not hold the start-up: the repository refuses
  // writes over the listed records until it is answered.
  if (repository != nullptr && !repository->GetLoadedDataCorruptWithNoRecovery().empty()) {
    if (ui != nullptr && ui->SaveDataResetDialog) {
      ui->SaveDataResetDialog->Show(repository->GetLoadedDataCorruptWithNoRecovery());
    } else {
      // With no dialog to ask the player, the question is answered with "no" here. Otherwise it
      // would stay open and the repository would go on refusing writes to those records.
      repository->OnSaveDataResetAnswered(false);
    }
  }
  // Saved data that cannot be read, or that lost a field, is told to the
  // player, not only logged.
  if (repository != nullptr && ui != nullptr && ui->MessageMenu) tellSaveProblems(*repository, *ui->MessageMenu);
  // 9.
  if (GameDataManager* data = GameDataManager::Instance()) data->RepairAnyMissingFields();
  // 11.
  ResetForTitleScreen();
  // 12.
  chooseFirstScreen();
  // 13.
  InviteBridge::Initialize();
  AutoStartGameplayLevel::Initialize();
  // 14.
  engine::Debug::Log("[Startup] gameplay scene started ({})", StartupCount);
  dispatch(GlobalEvents::GameInitializtionCompleted);
  // 15. and 16.
  const bool googlePlayPc = GooglePlayPassManager::IsGooglePlayGamesOnPC();
  const int refreshRate = engine::Screen::currentResolution().refreshRate;
  engine::Debug::Log("[GameFlowManager] refresh rate {}, target frame rate {}, vsync {}, Google Play Games PC {}",
                     refreshRate, engine::Application::targetFrameRate(), engine::QualitySettings::vSyncCount(),
                     googlePlayPc);
  // Normally the target follows the display, so a 60 Hz screen gives 60 frames a second and a 144
  // Hz one 144. On Google Play Games for PC the fixed value replaces the display's rate.
  engine::Application::SetTargetFrameRate(googlePlayPc ? 999 : refreshRate);
}

// Takes the first pending request in a fixed order: story run, challenge playtest, level playtest,
// duel, battle royale, endless co-op, level editor, and the title screen when nothing is pending.
// The flags of the story run and of the three matches are cleared before acting on them, so that
// the next scene start does not repeat the request. A playtest that fails to start drops to the
// title screen, which keeps the player from being left without a screen.
void GameFlowManager::chooseFirstScreen() {
  // The playtest flag only holds for a scene that starts a playtest.
  const bool challengePlaytest = WorkshopChallengeManager::HasAfterSceneLoadPlaytest();
  const bool levelPlaytest = WorkshopLevelManager::HasAfterSceneLoadPlaytest();
  if (_shouldStartStoryModeOnLoad || (!challengePlaytest && !levelPlaytest))
    WorkshopLevelManager::SetPlaytestActive(false);
  if (_shouldStartStoryModeOnLoad) {
    // Set by LoadGameplaySceneAndStartStoryMode before the scene was left, so the flag has to hold
    // its value across the load. False is passed on: the saved story run continues and is not
    // reset.
    _shouldStartStoryModeOnLoad = false;
    StartStoryModeGame(false);
  } else if (challengePlaytest) {
    WorkshopChallengeManager* workshop = WorkshopChallengeManager::Instance();
    if (workshop == nullptr || !workshop->StartAfterSceneLoadPlaytest()) {
      engine::Debug::LogError("[GameFlowManager] the challenge playtest could not start; showing the title screen");
      // The playtest flag goes before the title screen appears, as later checks for an active
      // playtest would otherwise still answer yes.
      WorkshopLevelManager::SetPlaytestActive(false);
      ShowTitleScreen();
    }
  } else if (levelPlaytest) {
    if (!WorkshopLevelManager::StartAfterSceneLoadPlaytest()) {
      engine::Debug::LogError("[GameFlowManager] the level playtest could not start; showing the title screen");
      WorkshopLevelManager::SetPlaytestActive(false);
      ShowTitleScreen();
    }
  } else if (MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad) {
    MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = false;
    MultiplayerMatchmakingManager::FindAndJoinMatch(RandomGameRequest(GameRequestType::RandomDuel));
  } else if (MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad) {
    MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad = false;
    MultiplayerMatchmakingManager::FindAndJoinMatch(RandomGameRequest(GameRequestType::RandomBattleRoyale));
  } else if (MultiplayerMatchmakingManager::ShouldStartEndlessCoopGameOnLoad) {
    MultiplayerMatchmakingManager::ShouldStartEndlessCoopGameOnLoad = false;
    MultiplayerMatchmakingManager::FindAndJoinMatch(RandomGameRequest(GameRequestType::RandomEndlessCoop));
  } else if (LevelEditorManager::ShouldLaunchLevelEditorFromTitleScreen()) {
    // Back from a playtest: the editor opens once the scene has settled.
    if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
      scheduler->Schedule(engine::Delegate<void()>::Bind(this, &GameFlowManager::StartLevelEditorMode), 0.01f);
    } else {
      // Without a scheduler there is no way to wait, so the editor opens within this call.
      StartLevelEditorMode();
    }
  } else {
    ShowTitleScreen();
  }
}

// --- Title screen ---

void GameFlowManager::ShowTitleScreen() {
  if (LevelManager* levels = LevelManager::Instance()) levels->SpawnCurrentLevelNow();
  StartRoutine(showTitleScreenCameraSoon());
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->TitleScreenUI) ui->TitleScreenUI->Show();
  if (ui != nullptr) ui->RefreshCursorEnabled();
}

engine::Routine GameFlowManager::showTitleScreenCameraSoon() {
  co_await engine::Wait::Seconds(0.05f);
  // A game started at once from the title has hidden it again by now.
  if (!IsOnTitleScreen()) co_return;
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance()) {
    cameras->ShowTitleScreenCamera();
    cameras->SetArenaPreviewModeActive(true);
  }
  // The background level's own light settings, once its objects have started.
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance()) lights->RefreshLightInSceneNextFrame();
}

// Pass true when a robot will be played or a server runs the match, false for the level editor and
// for a client that is still connecting; only true resets the tier banner and brings up the battle
// cruiser and the HUD. Harmless to call when the title is already hidden: a restart does so
// through cleanupAfterRestart.
void GameFlowManager::HideTitleScreen(bool showPlayerUIStuff) {
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance()) cameras->HideTitleScreenCamera();
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return;
  if (ui->TitleScreenUI) ui->TitleScreenUI->Hide();
  if (showPlayerUIStuff) {
    if (ui->DifficultyShiftUI) ui->DifficultyShiftUI->Reset();
    if (EmperorArrivalManager* emperor = EmperorArrivalManager::Instance()) emperor->SetBattleCruiserVisible(true);
    ui->SetPlayerHUDVisible(true);
  }
  ui->RefreshCursorEnabled();
}

// Undoes what a running game leaves on screen and in the air: speech, the streamer log-in, the
// cruiser, the HUD and the win or lose dialog. The parts that need no interface come first,
// because the method returns early when there is none.
void GameFlowManager::ResetForTitleScreen() {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->StopCurrentSequence();
  if (GameVersionManager::IsStreamerModeAvailable())
    if (TwitchManager* twitch = TwitchManager::Instance()) twitch->LogOut();
  if (EmperorArrivalManager* emperor = EmperorArrivalManager::Instance()) emperor->SetBattleCruiserVisible(false);
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return;
  ui->SetPlayerHUDVisible(false);
  ui->RefreshCursorEnabled();
  if (ui->WinLoseDialog) ui->WinLoseDialog->Hide();
}

// Replaces the level behind the menu. This part does what must happen at once: the old level goes,
// the next one is picked and the camera is told to wait for it. swapTitleScreenLevel then spawns
// the picked level. The flag turns away further clicks until that spawn is over, as a second pick
// and spawn would run into the first.
void GameFlowManager::SwapOutTitleScreenLevel() {
  if (_isSwappingInTitleScreenLevel) return;
  _isSwappingInTitleScreenLevel = true;
  LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr) {
    levels->CleanUpLevelThisFrame();
    try {
      levels->PickNextLevel(LevelTags::None, LevelTags::None);
    } catch (const LevelSetError& e) {
      // The error must not leave this method: _isSwappingInTitleScreenLevel is already true and
      // only the routine started below clears it, so an exception here would block every later
      // swap.
      engine::Debug::LogError("[GameFlowManager] the title screen has no level to swap in: {}", e.what());
    }
  }
  ArenaCameraManager* cameras = ArenaCameraManager::Instance();
  if (cameras != nullptr) cameras->WaitForPreviewCameraToSpawnThenPanToIt();
  StartRoutine(swapTitleScreenLevel());
  if (cameras != nullptr && cameras->TitleScreenLogoCamera) {
    if (auto* animator = cameras->TitleScreenLogoCamera->gameObject()->GetComponent<engine::Animator>())
      animator->Play("RobotClicked", 0, 0.0f);
  }
  playSound("DogVoteUpZap");
}

engine::Routine GameFlowManager::swapTitleScreenLevel() {
  // The level camera flares while the new level spawns and settles after.
  engine::Ref<engine::Bloom> bloom;
  engine::Ref<engine::Animator> animator;
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance();
      cameras != nullptr && cameras->TitleScreenLevelCamera) {
    engine::GameObject* camera = cameras->TitleScreenLevelCamera->gameObject();
    bloom = camera->GetComponent<engine::Bloom>();
    animator = camera->GetComponent<engine::Animator>();
  }
  // The animator stays off while the two fades write the bloom and is switched on again at the
  // very end, after the second fade has reached its values.
  if (animator) animator->SetEnabled(false);
  engine::RoutineHandle flare;
  // Not awaited, so the flare runs alongside the spawn. It climbs to intensity 3.0 in 0.33
  // seconds; the fade after the spawn takes 1.5 seconds down to 0.5.
  if (bloom) flare = StartRoutine(FadeBloom(bloom, 3.0f, 0.25f, 0.33f));
  if (LevelManager* levels = LevelManager::Instance()) {
    engine::Routine step = levels->SpawnCurrentLevel(true, {}, nullptr);
    co_await step;
  }
  if (ArenaCameraManager* cameras = ArenaCameraManager::Instance()) {
    cameras->ShowTitleScreenCamera();
    // Only needed while the camera manager still waits for the new level's preview camera; if that
    // camera has been found, preview mode is left as it is.
    if (cameras->IsWaitingForPreviewCameraToSpawn()) cameras->SetArenaPreviewModeActive(true);
  }
  _isSwappingInTitleScreenLevel = false;
  if (bloom) {
    // A level that spawned quicker than the flare ends it: two fades would
    // take turns setting the bloom.
    StopRoutine(flare);
    engine::Routine fade = FadeBloom(bloom, 0.5f, 0.9f, 1.5f);
    co_await fade;
  }
  if (animator) animator->SetEnabled(true);
}

// Moves the bloom in a straight line from whatever it shows now to the given values. From
// intensity 0.5 to 3.0 in 0.33 seconds, it stands at 1.75 after 0.165 seconds. It counts unscaled
// time, so slow motion does not stretch the fade. The reference is tested again after every wait,
// because the camera that carries it may be gone by then.
engine::Routine GameFlowManager::FadeBloom(engine::Ref<engine::Bloom> bloom, float intensity, float threshold,
                                           float duration) {
  if (!bloom) co_return;
  const float startIntensity = bloom->intensity(), startThreshold = bloom->threshold();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (!bloom) co_return;
    const float t = engine::Mathf::Clamp01(elapsed / duration);
    bloom->SetIntensity(engine::Mathf::Lerp(startIntensity, intensity, t));
    bloom->SetThreshold(engine::Mathf::Lerp(startThreshold, threshold, t));
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::Wait::EndOfFrame();
  }
  if (!bloom) co_return;
  // The loop ends before t reaches 1, so the exact end values are set here. A duration of zero
  // skips the loop, and with it the division, and jumps straight to them.
  bloom->SetIntensity(intensity);
  bloom->SetThreshold(threshold);
}

bool GameFlowManager::IsOnTitleScreen() const {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr && ui->TitleScreenUI && ui->TitleScreenUI->gameObject()->activeSelf();
}

bool GameFlowManager::IsInMainMenu() const { return IsOnTitleScreen(); }

bool GameFlowManager::IsOnCreditsScreen() const { return false; }

bool GameFlowManager::IsOnEulaScreen() const {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr && ui->EulaMenu && ui->EulaMenu->gameObject()->activeSelf();
}

// --- Mode entries ---

void GameFlowManager::StartStoryModeGame(bool resetData) {
  _gameMode = GameMode::Story;
  if (resetData) ResetGameDataToStart();
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance())
    progress->MigrateMetagameProgressFromOldVersions();
  startSinglePlayerGame();
}

void GameFlowManager::StartEndlessModeGame() {
  _gameMode = GameMode::Endless;
  startSinglePlayerGame();
}

void GameFlowManager::StartTwitchModeGame() {
  _gameMode = GameMode::Twitch;
  if (TwitchChatClient::Instance() != nullptr) {
    // Coins first: they make every chatting viewer known before a bet or a spawn asks for the balance.
    if (TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance()) coins->Initialize();
    if (TwitchBettingManager* betting = TwitchBettingManager::Instance()) betting->Initialize();
    if (TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance()) spawner->Initialize();
    if (TwitchCheeringManager* cheering = TwitchCheeringManager::Instance()) cheering->Initialize();
    if (TwitchAudienceEmoteManager* emotes = TwitchAudienceEmoteManager::Instance()) emotes->Initialize();
  }
  // The panels appear even without a chat client; only the managers that work through the chat
  // depend on it.
  if (GameUIRoot* ui = GameUIRoot::Instance()) {
    if (ui->TwitchKillerBetPoolDisplay) ui->TwitchKillerBetPoolDisplay->Show();
    if (ui->TwitchGameOverBetPoolDisplay) ui->TwitchGameOverBetPoolDisplay->Show();
    if (ui->TwitchCheerProgressPanel) ui->TwitchCheerProgressPanel->Show();
    if (ui->TwitchRoundSpawnInfo) ui->TwitchRoundSpawnInfo->Show();
  }
  startSinglePlayerGame();
}

// The challenge's data is made ready before the optional reset, so that the reset works on this
// challenge and not on the one played before. The test for armor comes after the reset, and so
// judges the run as it will really start: only a run with no level won gets it here.
void GameFlowManager::StartChallengeGame(bool resetGameData) {
  _gameMode = GameMode::Challenge;
  GameDataManager* data = GameDataManager::Instance();
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (data != nullptr && challenges != nullptr) data->IntializeChallengeData(challenges->GetCurrentChallengeID());
  if (resetGameData) ResetGameToStart(false);
  if (data != nullptr && data->GetNumberOfLevelsWon() == 0) data->AddArmorToPlayerIfHasUpgrade();
  startSinglePlayerGame();
}

void GameFlowManager::StartLevelEditorPlaytestGame() {
  _gameMode = GameMode::SingleLevelPlaytest;
  if (GameDataManager* data = GameDataManager::Instance()) data->CreateSingleLevelTemporaryGameData();
  if (LevelEditorDataManager* editorData = LevelEditorDataManager::Instance()) editorData->Initialize();
  startSinglePlayerGame();
}

void GameFlowManager::StartCustomLevelPlaytestGame(const std::string& mapID) {
  _gameMode = GameMode::SingleLevelPlaytest;
  if (GameDataManager* data = GameDataManager::Instance()) {
    data->CreateSingleLevelTemporaryGameData();
    // Has to follow the creation of the temporary data: the level is written into that data, and
    // creating it afterwards would put a fresh set in its place.
    data->SetCurrentLevelID(mapID);
  }
  if (LevelEditorDataManager* editorData = LevelEditorDataManager::Instance()) editorData->Initialize();
  startSinglePlayerGame();
}

// No server is started and no player spawned; the title level is removed and the editor takes over
// the empty scene. The HUD stays hidden. Also runs from the scheduler shortly after a scene start,
// so it must not assume that the title screen was ever shown.
void GameFlowManager::StartLevelEditorMode() {
  _gameMode = GameMode::LevelEditor;
  if (LevelManager* levels = LevelManager::Instance()) levels->CleanUpLevelThisFrame();
  HideTitleScreen(false);
  if (LevelEditorManager* editor = LevelEditorManager::Instance()) editor->Initialize();
}

void GameFlowManager::StartConnectingToMultiplayerGame(GameMode gameMode) {
  _gameMode = gameMode;
  if (LevelManager* levels = LevelManager::Instance()) levels->CleanUpLevelThisFrame();
  HideTitleScreen(false);
  const GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->MultiplayerConnectingScreen) ui->MultiplayerConnectingScreen->Show();
  if (MultiplayerMatchManager* match = MultiplayerMatchManager::Instance()) match->OnClientStartedConnecting();
}

// A server process has no menu to choose from, so it takes its mode from the "game_mode"
// command-line argument. It must be known before the match manager is told of the start, which
// comes last.
void GameFlowManager::StartMultiplayerGameAsServer() {
  _gameMode = GameModeExtensions::GetGameMode(CommandLineArgumentParser::GetCommandLineArgWithEquals("game_mode"));
  if (LevelManager* levels = LevelManager::Instance()) levels->CleanUpLevelThisFrame();
  HideTitleScreen(true);
  if (MultiplayerMatchManager* match = MultiplayerMatchManager::Instance()) match->OnMultiplayerGameServerStarted();
}

// Only leaves a request behind and exits; the run itself begins in chooseFirstScreen after the
// gameplay scene has started again. Setting the flag first matters, since the exit may lead to
// that start.
void GameFlowManager::LoadGameplaySceneAndStartStoryMode() {
  _shouldStartStoryModeOnLoad = true;
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

bool GameFlowManager::decideAsyncLoading() const {
  return ShouldUseAsyncLoading && GameModeManager::UsesAsyncLevelLoading();
}

// The common tail of every single-player entry. The old level and the title go first, then a
// loading screen covers the gap, and the server is asked to start. Nothing may be spawned here:
// the level and the player need the running server, so they wait for onSinglePlayerServerStarted.
void GameFlowManager::startSinglePlayerGame() {
  if (LevelManager* levels = LevelManager::Instance()) levels->CleanUpLevelThisFrame();
  HideTitleScreen(true);
  _isAsyncLoadingInProgress = decideAsyncLoading();
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && GameModeManager::ShowLoadingScreen() && ui->LoadingScreen) ui->LoadingScreen->Show();
  if (_isAsyncLoadingInProgress)
    if (ChapterLoadingScreen* loading = chapterLoadingScreen()) loading->Show();
  if (GameDataManager* data = GameDataManager::Instance()) data->SaveHighScoreDataWithoutModifyingIt();
  CacheManager::CreateOrClearInstance();
  SingleplayerServerStarter::StartServerThenCall(
      engine::Delegate<void()>::Bind(this, &GameFlowManager::onSinglePlayerServerStarted));
}

void GameFlowManager::onSinglePlayerServerStarted() {
  if (_isAsyncLoadingInProgress)
    if (ChapterLoadingScreen* loading = chapterLoadingScreen()) loading->Show();
  // The spawn is asynchronous here whatever decideAsyncLoading said; the flag only decides whether
  // the chapter loading screen covers it. No follow-up is passed, because the title is already
  // hidden and there are no result screens to clear.
  StartRoutine(spawnLevelAsyncAndStart(true, nullptr));
}

// --- Resets ---

void GameFlowManager::ResetGameDataToStart() {
  if (CloneManager* clones = CloneManager::Instance()) clones->ResetData();
  if (ChallengeManager* challenges = ChallengeManager::Instance()) challenges->ResetChallengeAttemptData();
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->ResetPlayerUpgrades(0);
  if (LevelManager* levels = LevelManager::Instance()) {
    try {
      levels->ResetCurrentLevelToStart();
    } catch (const LevelSetError& e) {
      // Caught so that the checkpoint, clone and transfer data below are still cleared when the
      // mode has no first level.
      engine::Debug::LogError("[GameFlowManager] the run has no first level: {}", e.what());
    }
  }
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  data->SetTwitchNumClones(0);
  data->SetAdventureCheckPointID("");
  data->ClearStoryCheckpointCharacter();
  // Other modes keep their transfer target through a reset. An endless transfer challenge gets its
  // starting target later, in createPlayerAndSetLift.
  if (GameModeManager::IsStoryChapter4() ||
      (GameModeManager::IsChallenge() && !GameModeManager::ConsciousnessTransferToKillerEnabled()))
    data->SetEnemyTypeOfTransferTarget(EnemyType::None);
}

// Three cases for the data, one for the scene. A playtest that uses endless editor data gets a
// fresh temporary set; a restart after a loss leaves the data alone when the mode keeps it on a
// loss; everything else goes back to the start. So passing true resets in one mode and retries
// with the old data in another. The level objects are removed in every case.
void GameFlowManager::ResetGameToStart(bool resetIsFromLoss) {
  if (GameModeManager::UsesEndlessLevelEditorPlaytestGameData()) {
    if (GameDataManager* data = GameDataManager::Instance()) data->CreateSingleLevelTemporaryGameData();
  } else if (!(resetIsFromLoss && !GameModeManager::ShouldResetGameDataOnLoss())) {
    ResetGameDataToStart();
  }
  CleanUpLevelObjects();
}

// Clears this object's flags only. The co-op state holds its own copies of the round flags, which
// CleanUpLevelObjects and setUpNextLevel reset together with these.
void GameFlowManager::ResetArenaGameStateBooleans() {
  _hasPlayerDied = false;
  _hasRoundStarted = false;
  _hasWonRound = false;
}

// --- The round ---

namespace {

// Numbers a start or restart of a run for as long as its routine runs, so that
// the "GameRestarted" it sends can be told from the next one.
class LevelRestartScope {
 public:
  LevelRestartScope(unsigned& current, unsigned& started) : _current(current), _previous(current) {
    // The number comes from the running total, not from _current, so no restart gets a number
    // already given out. If both stand at 0, the first run gets 1 and _current returns to 0 when
    // its routine ends, yet the next run gets 2.
    _current = ++started;
  }
  ~LevelRestartScope() { _current = _previous; }
  // Copies are forbidden because each would put the previous number back in its own destructor,
  // ending the numbering too early.
  LevelRestartScope(const LevelRestartScope&) = delete;
  LevelRestartScope& operator=(const LevelRestartScope&) = delete;

 private:
  // References to the manager's own fields, so the manager has to outlive every routine that holds
  // such a scope.
  unsigned& _current;
  const unsigned _previous;
};

}  // namespace

// Spawns the level, then the player, then announces the start, in that order: listeners to
// GameRestarted expect to find both. afterSpawn runs last; a restart passes cleanupAfterRestart,
// which sends GameRestarted once more, while the scope still gives both events the same number.
engine::Routine GameFlowManager::spawnLevelAsyncAndStart(bool isAsync, engine::Delegate<void()> afterSpawn) {
  const LevelRestartScope restart(_currentLevelRestart, _levelRestartsStarted);
  LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr) {
    engine::Routine step = levels->SpawnCurrentLevel(isAsync, {}, nullptr);
    co_await step;
  }
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  // Tested after the wait, not before: the spawn takes several frames, in which the player may
  // have left or the session may have ended. Creating a robot then would put it into a scene that
  // is closing.
  if ((transitions != nullptr && transitions->IsDisconnecting()) || !engine::net::Network::IsRunning() ||
      !engine::net::Network::IsServer())
    co_return;
  // A level that could not be spawned gets no player.
  if (levels == nullptr || !levels->LastSpawnSucceeded()) co_return;
  createPlayerAndSetLift();
  {
    engine::Routine step = DispatchRestartedEndOfFrame();
    co_await step;
  }
  if (ChapterLoadingScreen* loading = chapterLoadingScreen()) loading->Hide();
  if (afterSpawn) afterSpawn();
}

// Waits out the frame in which the player was created before telling anyone. The loading flag is
// cleared ahead of the event, so a listener that asks sees the loading as finished.
engine::Routine GameFlowManager::DispatchRestartedEndOfFrame() {
  co_await engine::Wait::EndOfFrame();
  if (GameModeManager::IsChapter3Or4()) {
    const GameUIRoot* ui = GameUIRoot::Instance();
    if (ui != nullptr && ui->LoadingScreen) ui->LoadingScreen->Hide();
  }
  _isAsyncLoadingInProgress = false;
  dispatch(GlobalEvents::GameRestarted);
}

// Decides where the player starts. Two-human levels hand the spawning to the ally manager; arena
// levels use the upgrade room or the start room and leave combat to the lift's arrival; levels
// without the arena go through a list of spawn places and start combat themselves. The level has
// to be spawned already, because the places are looked up in it.
void GameFlowManager::createPlayerAndSetLift() {
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // OnLiftArrived may have left a callback waiting for the players to reach the upgrade room.
  // Fired in the new run, it would replace the level that was just spawned.
  if (lifts != nullptr) lifts->ClearAllPlayersReachedUpgradeRoomCallback();
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->ResetGarbageDoors();
  LevelManager* levels = LevelManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  const bool passedFirstLevel = levels != nullptr && levels->HasPassedFirstLevel();
  const bool upgradeRoomFirst = GameModeManager::SpawnsInUpgradeRoomForFirstSpawnIfHasPoints();
  const int skillPoints = data != nullptr ? data->GetAvailableSkillPoints() : 0;

  // A run that has passed its first level keeps its human and the damage on the robot; only a
  // start from the beginning gets new ones.
  if (!passedFirstLevel) {
    HumanFactsManager::GenerateNewHumanFacts();
    if (DamageSerializationManager* damage = DamageSerializationManager::Instance()) damage->ClearPlayerDamageData();
    if (GameModeManager::IsEndlessTransferChallenge() && data != nullptr) {
      data->SetEnemyTypeOfTransferTarget(EnemyType::Swordsman1);
      data->TryResetNumTransfersToTransferChallengeStart();
    }
  }
  if (GameModeManager::ShouldSpawnTwoEscapedHumans()) {
    // The first escaped human plays; the second fights beside them.
    if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) {
      allies->SpawnPreviousHuman(true, true, nullptr);
      allies->SpawnPreviousHuman(false, false, nullptr);
    }
    // Leaves the lift alone and does not start combat.
    return;
  }

  const bool hidesArena = levels != nullptr && levels->IsCurrentLevelHidingTheArena();
  if (!hidesArena) {
    // A later level begins in the upgrade room. So does a first level if the mode allows it and
    // there are points to spend: with 2 points the player starts there, with 0 in the start room
    // with the construction sequence.
    if (passedFirstLevel || (upgradeRoomFirst && skillPoints > 0)) {
      if (lifts != nullptr) lifts->SetToUpgradeRoom();
      SpawnPlayer(UpgradeRoomSpawnPoint.get(), true, true, nullptr);
      playMusic("UpgradeRoomMusic");
    } else {
      if (lifts != nullptr) lifts->SetToStartArea();
      FirstPersonMover* player = SpawnPlayer(StartRoomSpawnPoint.get(), false, true, nullptr);
      if (CutSceneManager* cutscenes = CutSceneManager::Instance(); cutscenes != nullptr && player != nullptr)
        cutscenes->StartConstructionSequence(player, false);
    }
    return;  // combat starts when the lift arrives in the arena
  }

  // A level played outside the arena.
  bool spawned = false;
  if (WorkshopLevelManager::IsPlaytestActive())
    if (const LevelEditorPlaytestSpawnpoint* point = WorkshopLevelManager::GetPlaytestOverrideSpawnPoint()) {
      spawned = SpawnPlayer(point->transform(), true, true, nullptr) != nullptr;
    }
  if (!spawned && data != nullptr)
    if (AdventureCheckPoint* checkpoint =
            LevelManager::GetAdventureCheckPointInLevel(data->GetAdventureCheckpointID())) {
      checkpoint->OnPlayerAboutToSpawn();
      const engine::Template* model = checkpoint->OverrideCharacterModel ? checkpoint->GetCharacterModel() : nullptr;
      // Calls the overload with full data because the checkpoint may bring its own model, and
      // gives the human's own colour directly.
      spawned = SpawnPlayer(CloneSpawningData(checkpoint->transform(), true, true,
                                              HumanFactsManager::GetCurrentColor().ColorValue, model)) != nullptr;
      checkpoint->OnPlayerSpawned();
    }
  if (!spawned)
    if (StoryCheckpoint* checkpoint = LevelManager::GetActiveStoryCheckPointInLevel(false)) {
      checkpoint->OnPlayerAboutToSpawn();
      if (const StoryCheckpoint* allyPoint = LevelManager::GetActiveStoryCheckPointInLevel(true))
        SpawnPlayerAllyWithMidnTransfer(allyPoint->transform());
      // A checkpoint may leave the player without a new robot and move their mind into the nearest
      // enemy. Both notifications are sent either way, the first before any robot of this
      // checkpoint exists and the second after.
      if (!checkpoint->DontSpawnPlayer)
        SpawnPlayer(checkpoint->transform(), true, true, nullptr);
      else if (checkpoint->MindTransferToNearestEnemy)
        checkpoint->TriggerMindTransferToNearestEnemy();
      checkpoint->OnPlayerSpawned();
      // The checkpoint decided where the player's mind goes, even to nowhere.
      spawned = true;
    }
  if (!spawned)
    if (const OutsideArenaSpawnPoint* point = LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(true)) {
      const engine::Transform* at = point->SpawnPoint ? point->SpawnPoint.get() : point->transform();
      FirstPersonMover* player = SpawnPlayer(at, false, true, point->CharacterModelOverride);
      CutSceneManager* cutscenes = CutSceneManager::Instance();
      if (cutscenes != nullptr && player != nullptr) cutscenes->StartConstructionSequence(player, true);
      if (StoryModeMusicMonitor* music = StoryModeMusicMonitor::Instance()) music->PlayChapter3NonElevatorMusic();
      // Without a director the robot goes into play at once.
      if ((cutscenes == nullptr || player == nullptr) && !_hasRoundStarted) StartCombat();
      // Returns so that StartCombat below is not reached while the construction sequence has the
      // robot.
      return;
    }
  if (!spawned) {
    // Fall back to a multiplayer spawn point; with none, the player stands
    // at the level's root, so the run can still end.
    const engine::Transform* at = nullptr;
    if (levels != nullptr) at = levels->GetCurrentLevelTransform();
    const std::string levelID = levels != nullptr ? levels->GetLastSpawnedLevelID() : std::string();
    engine::Debug::LogError(
        "[GameFlowManager] the level {} hides the arena but has no spawn point for the player; "
        "the player stands at the level's root",
        levelID);
    SpawnPlayer(at, true, true, nullptr);
  }
  // The test keeps combat from starting twice when something called during the spawn has already
  // begun the round.
  if (!_hasRoundStarted) StartCombat();
}

// Chooses the colour and passes the rest on: with the skin setting on, the spawner's multiplayer
// colour, otherwise the colour of the current human. No settings manager counts as the setting
// being off. The result can be null, and callers have to test it.
FirstPersonMover* GameFlowManager::SpawnPlayer(const engine::Transform* spawnPoint, bool destroyConstructionProps,
                                               bool assignMainPlayer, const engine::Template* characterModelOverride) {
  const SettingsManager* settings = SettingsManager::Instance();
  const bool useSkin = settings != nullptr && settings->GetUseSkinInSingleplayer();
  const engine::Color color =
      useSkin ? _cloneSpawner.MultiplayerColor : HumanFactsManager::GetCurrentColor().ColorValue;
  return SpawnPlayer(
      CloneSpawningData(spawnPoint, destroyConstructionProps, assignMainPlayer, color, characterModelOverride));
}

FirstPersonMover* GameFlowManager::SpawnPlayer(const CloneSpawningData& spawnData) {
  const SettingsManager* settings = SettingsManager::Instance();
  // Read again for every robot, so a changed setting or a new human shows on the next spawn
  // without telling the spawner.
  _cloneSpawner.UseSkinInSingleplayer = settings != nullptr && settings->GetUseSkinInSingleplayer();
  _cloneSpawner.HumanFavouriteColor = HumanFactsManager::GetCurrentColor().ColorValue;
  return _cloneSpawner.SpawnClone(spawnData);
}

void GameFlowManager::SpawnPlayerAllyWithMidnTransfer(const engine::Transform* spawnPoint) {
  EnemyFactory* factory = EnemyFactory::Instance();
  GameDataManager* data = GameDataManager::Instance();
  if (factory == nullptr || spawnPoint == nullptr) return;
  EnemyType type = data != nullptr ? data->GetAllyTransferredToEnemyType() : EnemyType::None;
  // Without a recorded robot type for the ally, one is chosen here, since EnemyType::None names
  // nothing to spawn.
  if (type == EnemyType::None) type = EnemyType::Swordsman5;
  const engine::Vector3 position = spawnPoint->position();
  // The last argument is a point to look at, not a direction. Standing at (2, 0, 3) and facing (0,
  // 0, 1), the robot looks towards (2, 0, 4), the same way as the spawn point.
  engine::Transform* spawned = factory->SpawnEnemy(type, position, position + spawnPoint->forward());
  // The ally's mind moves into the new robot.
  if (auto* mover = spawned != nullptr ? spawned->GetComponent<FirstPersonMover>() : nullptr)
    mover->MindTransferSecondHumanIntoCharacter();
}

// Begins the round for the enemies, this object and the co-op state. The flag has to be set before
// the music is refreshed, because refreshArenaMusic reads it and would otherwise choose the
// upgrade room's music.
void GameFlowManager::StartCombat() {
  engine::Debug::Log("GameFlow StartCombat");
  if (AIManager* ai = AIManager::Instance(); ai != nullptr && GameModeManager::ShouldEnemiesActivateOnCombatStart())
    ai->ActivateEnemyAI();
  _hasRoundStarted = true;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->SetHasRoundStarted(true);
  if (const DebugManager* debug = DebugManager::Instance(); debug != nullptr && engine::net::Network::IsServer())
    debug->TryLogServerDebugMessage("StartCombat!");
  refreshArenaMusic();
}

// Sends the lift up to the arena. Only the server decides, and only before the round starts. The
// later tests keep the lift from leaving again right after it came down: more than one second must
// have passed since it began to move, and a player must have stepped off it since. Combat starts
// on arrival, in OnLiftArrived.
void GameFlowManager::OnAllPlayersInLiftThatsNotMoving() {
  if (!engine::net::Network::IsServer() || _hasRoundStarted) return;
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr || lifts->Lift == nullptr || lifts->GetLiftTarget() == ArenaLiftPosition::Arena) return;
  if (lifts->Lift->GetTimeSinceMovingStarted() <= 1.0f || !lifts->HasPlayerExitedLiftAfterItMoved()) return;
  if (const DebugManager* debug = DebugManager::Instance(); debug != nullptr && debug->IsServerLoggingEnabled()) {
    const ArenaCoopManager* coop = ArenaCoopManager::Instance();
    const bool coopStarted = coop != nullptr && coop->state != nullptr && coop->state->HasRoundStarted();
    debug->TryLogServerDebugMessage(std::string("OnAllPlayersInLiftThatsNotMoving _hasRoundStarted ") +
                                    trueOrFalse(_hasRoundStarted) + " LiftTarget " +
                                    std::string(ArenaLiftPositionName(lifts->GetLiftTarget())) +
                                    " CoopManager.HasRoundStarted " + trueOrFalse(coopStarted));
  }
  if (ArpuManager::ShouldBlockLift()) return;
  lifts->SendLiftToArena();
  // After a player's death the next clone rides up into the same fight, so its debris stays. The
  // flag is cleared once the level is won.
  if (_hasPlayerDied) return;
  GarbageManager* garbage = GarbageManager::Instance();
  DelegateScheduler* scheduler = DelegateScheduler::Instance();
  if (garbage == nullptr || scheduler == nullptr) return;
  // Garbage disappears halfway through the ride: with a travel time of 4 seconds, after 2.
  scheduler->Schedule(engine::Delegate<void()>::Bind(garbage, &GarbageManager::DestroyAllGarbage),
                      lifts->Lift->MoveUpHash.TimeToTravel * 0.5f);
}

// The way down after a win. One player on the lift is enough here, while the way up waits for all.
// The spoken reminder stops on every machine, before the server test, because a player has already
// done what it asks for.
void GameFlowManager::OnAnyoneIsInLiftThatsNotMoving() {
  if (ReturnToElevatorManager* reminder = ReturnToElevatorManager::Instance()) reminder->StopReturnSpeech();
  if (!engine::net::Network::IsServer() || !_hasWonRound) return;
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr || lifts->Lift == nullptr || lifts->GetLiftTarget() != ArenaLiftPosition::Arena) return;
  if (lifts->Lift->GetTimeSinceMovingStarted() <= 1.0f) return;
  const LevelManager* levels = LevelManager::Instance();
  // Some levels end without a ride back; there the lift stays where it is although the round is
  // won.
  if (levels != nullptr && !levels->ShouldReturnToElevatorAfterVictory()) return;
  lifts->SendLiftToUpgradeRoom();
}

// The flags tell what an arrival means. No round yet: the fight begins. Round won: the next level
// is prepared, at once if all players are below the floor, otherwise as soon as they are in the
// upgrade room. Clients decide nothing and only show the tier banner when the lift was bound for
// the arena.
void GameFlowManager::OnLiftArrived() {
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // Worked out before anything else happens, since the branches below may go on to a different
  // level. True only in modes with difficulty tiers.
  const bool firstOfTier = [] {
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    return GameModeManager::HasDifficultyTiers() && tiers != nullptr && tiers->IsCurrentLevelFirstInDifficultyTier();
  }();
  const auto showBanner = [] {
    GameUIRoot* ui = GameUIRoot::Instance();
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    if (ui == nullptr || !ui->DifficultyShiftUI || tiers == nullptr) return;
    const EndlessTierDescription* row = tiers->GetCurrentDifficultyDescription();
    if (row == nullptr) return;
    DifficultyShiftUI::ShownTier shown;
    shown.Tier = row->Tier;
    shown.TierDescription = row->TierDescription;
    shown.TextColor = row->TextColor;
    ui->DifficultyShiftUI->ShowDifficultyShift(shown);
  };
  if (engine::net::Network::IsServer() || GameModeManager::IsSinglePlayer()) {
    if (!_hasRoundStarted) {
      if (GameModeManager::IsSinglePlayer() && firstOfTier) showBanner();
      StartCombat();
    } else if (_hasWonRound) {
      const CharacterTracker* tracker = CharacterTracker::Instance();
      if (tracker != nullptr && tracker->AreAllPlayersBelowTheArenaFloor()) {
        SpawnNextLevelAndMoveGarbage();
      } else if (lifts != nullptr) {
        // Changing the level now would take the arena away from under a player who is still in it.
        lifts->WaitForAllPlayersToReachUpgradeRoomThen(
            engine::Delegate<void()>::Bind(this, &GameFlowManager::SpawnNextLevelAndMoveGarbage));
      }
    }
    refreshArenaMusic();
    return;
  }
  if (lifts != nullptr && lifts->GetLiftTarget() == ArenaLiftPosition::Arena && firstOfTier) showBanner();
}

// Unclaimed garbage is moved first, so that it is out of the arena when the level is cleaned up
// and replaced.
void GameFlowManager::SpawnNextLevelAndMoveGarbage() {
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->MoveUnclaimedGarbageToGarbageRoom();
  StartRoutine(setUpNextLevel(nullptr));
}

engine::Routine GameFlowManager::setUpNextLevel(engine::Delegate<void()> afterAction) {
  // A second set-up while one runs would spawn the next level twice.
  if (_isSettingUpNextLevel) co_return;
  _isSettingUpNextLevel = true;
  // Clears the flag however the routine ends, including by an exception. Left set, it would turn
  // every later set-up into an immediate return.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{_isSettingUpNextLevel};
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->ResetGarbageDoors();
  if (ReturnToElevatorManager* reminder = ReturnToElevatorManager::Instance()) reminder->StopReturnSpeech();
  LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr) levels->CleanUpLevelThisFrame();
  // The round flags stay as they were until the frame with the clean-up is over; only then does
  // the game count as being before a round again, which lets the lift go up.
  co_await engine::Wait::EndOfFrame();
  _hasRoundStarted = false;
  _hasWonRound = false;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) {
    // The match's server hands the next level to every peer.
    coop->SetHasRoundStarted(false);
    coop->SetHasWonRound(false);
    // In co-op this takes the place of the pick and spawn done by the other branch, so the level
    // must not be spawned here as well.
    if (MultiplayerMatchManager* match = MultiplayerMatchManager::Instance())
      match->SwitchToRandomLevel(LevelTags::None, LevelTags::None);
    co_await engine::Wait::EndOfFrame();
  } else {
    if (levels != nullptr) {
      // After a celebrated win the next level has been picked already, so the current level is now
      // the new one.
      engine::Routine step = levels->SpawnCurrentLevel(true, {}, nullptr);
      co_await step;
    }
    co_await engine::Wait::EndOfFrame();
  }
  refreshArenaMusic();
  PlayCurrentLevelIntroSpeech(0.0f);
  if (afterAction) afterAction();
}

// A list of clips under the name wins over a single clip; an empty list counts as none, and the
// single clip is tried instead.
void GameFlowManager::playMusic(const char* musicName) const {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  if (const AudioLibrary::Clips* clips = library->GetAudioClips(musicName); clips != nullptr && !clips->empty()) {
    audio->PlayMusicClip(*clips);
  } else if (const AudioClipDefinition* clip = library->GetAudioClip(musicName)) {
    audio->PlayMusicClip(*clip);
  }
}

// A won round is tested first, because winning does not clear _hasRoundStarted: after a victory
// both flags are true and the victory music must play. With both false the upgrade room's music
// plays.
void GameFlowManager::refreshArenaMusic() {
  if (_hasWonRound) {
    playMusic("VictoryMusic");
  } else if (_hasRoundStarted) {
    AudioManager* audio = AudioManager::Instance();
    CutSceneManager* cutscenes = CutSceneManager::Instance();
    std::optional<AudioClipDefinition> music;
    // Taking the cutscene's music also clears it, so it serves a single refresh and later ones
    // play the combat music.
    if (cutscenes != nullptr) music = cutscenes->GetAndClearMusicOverride();
    if (audio != nullptr && music) {
      audio->PlayMusicClip(*music, true, true);
    } else if (audio != nullptr) {
      audio->PlayCombatMusic();
    }
  } else {
    playMusic("UpgradeRoomMusic");
  }
}

// Goes from the most particular line to the most general and returns an empty name when the mode
// has no introduction. The story's override comes first, then the opening of a challenge or
// endless run before any level is won, then the level's own line by tag or by ID. The caller
// treats an empty name as silence.
std::string GameFlowManager::GetCurrentLevelIntroSpeechName() const {
  // The story's own line for its level, before anything of the mode's.
  if (const MetagameProgressManager* progress = MetagameProgressManager::Instance()) {
    std::string storyIntro = progress->GetLevelIntroOverrideForCurrentLevel();
    if (!storyIntro.empty()) return storyIntro;
  }
  const LevelManager* levels = LevelManager::Instance();
  const bool noLevelWon = levels == nullptr || levels->GetNumberOfLevelsWon() == 0;
  if (GameModeManager::UsesChallengeIntroSpeeches() && noLevelWon) {
    const ChallengeManager* challenges = ChallengeManager::Instance();
    const std::string own = "FirstChallengeIntro_" + (challenges != nullptr ? challenges->GetCurrentChallengeID() : "");
    return hasSpeech(own) ? own : "FirstEndlessLevelIntro";
  }
  if (GameModeManager::UsesEndlessIntroSpeech() && noLevelWon) return "FirstEndlessLevelIntro";
  if (!GameModeManager::UsesLevelIntroSpeeches() || levels == nullptr) return {};
  // A tag replaces the ID altogether, so levels that share a tag share a line: the tag "boss"
  // gives "LevelIntro-tag_boss" whichever level carries it.
  if (!levels->GetCurrentLevelIntroDialogueTag().empty())
    return "LevelIntro-tag_" + levels->GetCurrentLevelIntroDialogueTag();
  std::string name = "LevelIntro-" + levels->GetCurrentLevelID();
  if (GameModeManager::UsesStoryModeDifficultySettings()) {
    const SettingsManager* settings = SettingsManager::Instance();
    // For a level "A1" on "Hard" this tries "LevelIntro-A1_Hard" and falls back to "LevelIntro-A1"
    // if no such speech exists, so a line per difficulty is optional.
    const std::string withDifficulty =
        name + "_" + (settings != nullptr ? settings->GetStoryDifficultyString() : "Normal");
    if (hasSpeech(withDifficulty)) name = withDifficulty;
  }
  return name;
}

void GameFlowManager::PlayCurrentLevelIntroSpeech(float delayBeforeStart) {
  const std::string name = GetCurrentLevelIntroSpeechName();
  // Queued if someone is talking, so that the introduction does not cut off the comment on the
  // last round.
  if (!name.empty()) playSpeech(name, true, delayBeforeStart);
}

void GameFlowManager::SetRoundNotStarted() {
  engine::Debug::Log("GameFlow SetRoundNotStarted");
  _hasRoundStarted = false;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->SetHasRoundStarted(false);
}

// Mirrors the server's round on a client. It only copies the flag and adjusts the music; the
// enemies are not activated from here. A change to false means that the next level is on its way,
// and the garbage is moved as the server does in SpawnNextLevelAndMoveGarbage.
void GameFlowManager::SetHasRoundStartedFromNetworkUpdate(bool value) {
  engine::Debug::Log("GameFlow SetHasRoundStartedFromNetworkUpdate {}", value);
  _hasRoundStarted = value;
  refreshArenaMusic();
  if (!value)
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->MoveUnclaimedGarbageToGarbageRoom();
}

void GameFlowManager::SetHasWonLevelFromNetworkUpdate(bool value) {
  engine::Debug::Log("GameFlow SetHasWonLevelFromNetworkUpdate {}", value);
  _hasWonRound = value;
  refreshArenaMusic();
}

// --- Deaths ---

bool GameFlowManager::HasLostRound() const {
  if (_forcedLost) return true;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const CloneManager* clones = CloneManager::Instance();
  const bool anyPlayerAlive = tracker != nullptr && tracker->IsAnyPlayerAlive();
  const int numClones = clones != nullptr ? clones->GetNumClones() : 0;
  // Before any player robot was spawned there is nothing to lose.
  if (tracker == nullptr || tracker->GetPlayer() == nullptr) return false;
  return !anyPlayerAlive && numClones == 0 && !_isWaitingToSpawnClone;
}

// Either screen means that the challenge is already won. LoseGameAndShowUI asks this, so a robot
// that dies behind the victory screen does not turn the win into a loss.
bool GameFlowManager::HasChallengeWinUIOpen() const {
  const GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return false;
  const auto active = [](const auto& screen) { return screen && screen->gameObject()->activeInHierarchy(); };
  return active(ui->ChallengeCompleteScreen) || active(ui->WorkshopChallengeCompleteScreen);
}

// Ends the wait on whichever comes first, the clone taking over or the game being restarted, and
// removes both listeners so the other event finds nothing to resolve. The flag is cleared before
// the early return, as HasLostRound could not report a loss while it stays true.
void GameFlowManager::onWaitingCloneResolved() {
  _isWaitingToSpawnClone = false;
  GlobalEventManager* events = bus();
  if (events == nullptr || !_waitingCloneListeners) return;
  _waitingCloneListeners = false;
  const auto resolved = GlobalEventManager::Callback::Bind(this, &GameFlowManager::onWaitingCloneResolved);
  events->RemoveEventListener(GlobalEvents::CloneActivated, resolved);
  events->RemoveEventListener(GlobalEvents::GameRestarted, resolved);
}

// Sorts each death: a neutral robot, the main player or anyone else. The main player's death leads
// to a free respawn, the next clone or the end of the run, in that order of preference; other
// deaths may win the level. Co-op clients leave this to the server, and other multiplayer modes do
// not use it.
void GameFlowManager::onCharacterKilled(Character* character) {
  if (character == nullptr) return;
  if (GameModeManager::IsNonCoopMultiplayer()) return;
  if (GameModeManager::IsCoop() && !engine::net::Network::IsServer()) return;

  CloneManager* clones = CloneManager::Instance();
  // A neutral robot neither loses nor wins a round. One of the player's team is reported to the
  // clone manager as a lost clone, together with whether the main player destroyed it; without a
  // known killer the answer is no.
  if (character->IsNeutral) {
    if (character->IsPlayerTeam && clones != nullptr) {
      const Character* killer = character->GetKiller();
      clones->OnPlayerKilledClone(killer != nullptr && killer->IsMainPlayer());
    }
    return;
  }

  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker != nullptr && tracker->GetPlayer() == character) {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeStation* station = upgrades != nullptr ? upgrades->UpgradeStation.get() : nullptr;
    // A robot given up to the station for repair is no defeat, so the defeat sound, the slow
    // motion and the settling of killer bets are left out. The new robot still comes from the same
    // steps below.
    const bool repairing = station != nullptr && station->IsRepairInProgress();
    if (!repairing) {
      if (!CutSceneManager::IsCapturingGameFootage()) playSound("RoundDefeat");
      slowTime(0.1f, 2.0f);
    }
    if (AudienceManager* crowd = AudienceManager::Instance())
      crowd->PlayAudienceReaction(AudienceReactionType::PlayerDeath);
    if (MetagameProgressManager* progress = MetagameProgressManager::Instance()) {
      const LevelManager* levels = LevelManager::Instance();
      progress->SetLastLevelAndGameModeDiedOn(levels != nullptr ? levels->GetLastSpawnedLevelID() : std::string(),
                                              _gameMode);
    }
    if (AIManager* ai = AIManager::Instance()) ai->DeactivateEnemyAI();

    // Asked before the clones, so that a level with a free respawn point does not cost one, and
    // does not end the run when none are left.
    if (FreeRespawnPoint* freeRespawn = FreeRespawnPoint::FindActive()) {
      freeRespawn->WaitThenRespawnHumanHere();
    } else if (clones == nullptr || clones->GetNumClones() < 1) {
      LoseGameAndShowUI(character, true);
    } else {
      const LevelManager* levels = LevelManager::Instance();
      // In the arena the next clone has to ride up, and OnLiftArrived starts combat only if the
      // round is not running. A level without the arena has no such ride, so its round goes on.
      if (levels == nullptr || !levels->IsCurrentLevelHidingTheArena()) _hasRoundStarted = false;
      _hasPlayerDied = true;
      _isWaitingToSpawnClone = true;
      // The test keeps the pair from being added twice if the player dies again before the wait is
      // resolved.
      if (GlobalEventManager* events = bus(); events != nullptr && !_waitingCloneListeners) {
        const auto resolved = GlobalEventManager::Callback::Bind(this, &GameFlowManager::onWaitingCloneResolved);
        events->AddEventListener(GlobalEvents::CloneActivated, resolved);
        events->AddEventListener(GlobalEvents::GameRestarted, resolved);
        _waitingCloneListeners = true;
      }
      // The viewers' killer bets are decided at this death; the winners' display
      // is read before the next clone takes over.
      float handOverDelay = 2.0f;
      if (GameModeManager::IsTwitchMode() && !repairing)
        if (TwitchBettingManager* betting = TwitchBettingManager::Instance())
          if (const float wait = betting->SettleKillerBetAndGetUIWaitTime(character->GetKiller()); wait > 0.0f)
            handOverDelay = wait + 1.0f;
      clones->ActivateNextCloneAfterWait(handOverDelay);
    }
    // Sent after the outcome has been settled. On the last death PlayerKilledWithNoClones has gone
    // out earlier, and the run's data may have been reset by now.
    dispatch(GlobalEvents::PlayerKilled);
    return;
  }

  // The second human is an ally: their death is neither a defeat nor a reason to test for victory.
  if (character->IsPlayerTeam && GameModeManager::ShouldSpawnTwoEscapedHumans()) return;
  if (!GameModeManager::IsStoryModeAfterChapter3()) {
    StartRoutine(waitThenRefreshIsLevelWon());
    return;
  }
  // In these chapters the arena's win test is not used. The last enabled enemy's death brings only
  // the fanfare, slow motion and a look at a door that opened, and the level goes on.
  if (tracker != nullptr && tracker->HasLivingEnabledEnemies()) return;
  if (!CutSceneManager::IsInCutscene()) {
    playSound("RoundVictory");
    slowTime(0.1f, 2.5f);
    if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->PanToAnyDoorJustOpened();
    if (GameModeManager::ShouldRefreshChapter3MusicWhenEnemiesActiveOrDead()) {
      AudioManager* audio = AudioManager::Instance();
      const AudioLibrary* library = AudioLibrary::Instance();
      if (audio != nullptr && library != nullptr) audio->PlayMusicClip(library->Chapter3NonCombatMusic, true, true);
    }
  }
}

// Shows the result screen of the mode, then puts the run back to its start if the mode does so on
// a loss. wasPlayerKilled is false for a loss without a death; then no killer bet is settled and
// PlayerKilledWithNoClones is not sent.
void GameFlowManager::LoseGameAndShowUI(Character* killedPlayer, bool wasPlayerKilled) {
  if (HasChallengeWinUIOpen()) return;
  if (!GameModeManager::IsStoryChapter3() && !CutSceneManager::IsCapturingGameFootage())
    playOneOff("AnnounceDefeat", AnnouncerDelayAfterRoundEnd);
  GameUIRoot* ui = GameUIRoot::Instance();
  GameDataManager* data = GameDataManager::Instance();
  if (GameModeManager::UsesEndlessResultScreen()) {
    // The last death decides the viewers' killer bets; their winners are shown before the results.
    float wait = 0.0f;
    if (GameModeManager::IsTwitchMode() && wasPlayerKilled && killedPlayer != nullptr)
      if (TwitchBettingManager* betting = TwitchBettingManager::Instance())
        wait = betting->SettleKillerBetAndGetUIWaitTime(killedPlayer->GetKiller());
    if (CutSceneManager::IsCapturingGameFootage()) wait += 5.0f;
    // The row has to be saved before the data is reset further down, or the list would record an
    // empty run. Without a data manager the screen shows a default row.
    const HighScoreData row = data != nullptr ? data->SaveCurrentEndlessOrTwitchDataAsHighScore() : HighScoreData{};
    if (ui != nullptr && ui->EndlessResultScreen) ui->EndlessResultScreen->Show(row, wait);
  } else if (ui != nullptr && ui->WinLoseDialog) {
    ui->WinLoseDialog->ShowLoss();
  }
  if (wasPlayerKilled) dispatch(GlobalEvents::PlayerKilledWithNoClones);
  if (GameModeManager::ShouldResetGameDataOnLoss()) ResetGameDataToStart();
  const LevelManager* levels = LevelManager::Instance();
  if (GameModeManager::IsChapter5()) {
  } else if (GameModeManager::IsStoryChapter4()) {
    playSpeech("DefeatStoryChapter4", false, 0.5f);
  } else if (GameModeManager::IsStoryChapter3()) {
    playSpeech("DefeatStoryChapter3", false, 0.5f);
  } else if (GameModeManager::UsesEndlessTierSpecificDefeatSpeeches()) {
    // The tier comes from the level last spawned, because the reset above has set the current
    // level back to the first one.
    playSpeech("EndlessDefeat" + tierName(levels != nullptr ? levels->GetLastSpawnedLevelDescription() : nullptr),
               false, CommentatorDelayAfterRoundEnd);
  } else if (GameModeManager::UsesLevelDefeatSpeeches()) {
    playSpeech("GenericDefeat", false, CommentatorDelayAfterRoundEnd);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
}

// --- Victory ---

engine::Routine GameFlowManager::waitThenRefreshIsLevelWon() {
  co_await engine::Wait::FixedStep();
  RefreshIsLevelWon();
}

// Declares the level won once nothing speaks against it. It may run several times for one fight,
// once per death, and _hasWonRound lets only the first success through. The kind of ending follows
// from the level: a celebration, or one of two escape scenes. In every case the saw blades stop,
// the round counts as won and LevelDefeated goes out.
void GameFlowManager::RefreshIsLevelWon() {
  if (!engine::net::Network::IsServer() || GameModeManager::UsesMultiplayer1v1Levels() ||
      GameModeManager::IsAdventureLevel())
    return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker != nullptr && tracker->HasLivingEnemies()) return;
  if (GameModeManager::IsWaitingForCoopMatchToStart() || _hasWonRound || HasLostRound()) return;
  // In a streamer game the level is not won while audience robots are still to come.
  if (const TwitchEnemySpawnManager* spawns = TwitchEnemySpawnManager::Instance();
      GameModeManager::IsTwitchMode() && spawns != nullptr && spawns->IsWaitingToSpawnEnemies())
    return;
  // A round that never started (the title screen's level, a level still
  // loading) is not won by an empty arena.
  if (!_hasRoundStarted) return;

  LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr || levels->ShouldCelebrateArenaVictoryForCurrentLevel()) {
    CelebrateVictoryAndStartReturnToElevator(false);
  } else if (levels->LastSpawnedLevelHasTag(LevelTags::GarbageEscape)) {
    StartGarbageEscapeScene();
  } else if (levels->LastSpawnedLevelHasTag(LevelTags::GarbageBotEscape)) {
    StartGarbageBotEscapeScene();
  }
  StopAllSawblades();
  _hasWonRound = true;
  _hasPlayerDied = false;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->SetHasWonRound(true);
  dispatch(GlobalEvents::LevelDefeated);
  // Normally the lift's ride down brings the next level. If it is already at or bound for the
  // upgrade room, no such ride will follow, so the set-up starts here; its guard flag stops a
  // second one.
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts != nullptr && lifts->GetLiftTarget() == ArenaLiftPosition::UpgradeRoom)
    StartRoutine(setUpNextLevel(nullptr));
}

namespace {

// Behind a challenge's or playtest's victory screen the camera circles the
// winner until a screen's "keep playing" stops it.
void startVictoryCameraCircling() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const CharacterTracker* characters = CharacterTracker::Instance();
  FirstPersonMover* player = characters != nullptr ? characters->GetPlayerRobot() : nullptr;
  if (player != nullptr && challenges != nullptr)
    player->SetCameraCinematicRotationSpeed(challenges->ChallengeVictoryCameraRotationSpeed);
}

}  // namespace

// The current level is marked as won and the next one picked before sounds, screens and speeches,
// whose tests count the win just made. From then on the current level is the next one, so
// everything said about the beaten level asks for the level last spawned.
void GameFlowManager::CelebrateVictoryAndStartReturnToElevator(bool isManualWinFromLevelEditor) {
  // A level object's win is the round's win: no win test follows it (a
  // second win object then finds the round won).
  if (isManualWinFromLevelEditor) _hasWonRound = true;
  LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr) {
    levels->MarkCurrentLevelAsWon();
    try {
      levels->PickNextLevel(LevelTags::None, LevelTags::None);
    } catch (const LevelSetError& e) {
      engine::Debug::LogError("[GameFlowManager] no next level: {}", e.what());
    }
  }
  if (AudienceManager* crowd = AudienceManager::Instance())
    crowd->PlayAudienceReaction(AudienceReactionType::VictoryCheer);
  if (GameModeManager::IsCoop()) {
    if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->OnLevelDefeatedServer();
  } else {
    if (!CutSceneManager::IsCapturingGameFootage()) PlayVictorySound(true);
    // Skill points are given here only outside co-op, where OnLevelDefeatedServer takes over the
    // win instead.
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->IncreaseSkillPoints();
    slowTime(0.1f, 1.0f);
  }
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const bool challengeWin =
      GameModeManager::UsesChallengeDefeatLogic() &&
      (isManualWinFromLevelEditor || (challenges != nullptr && challenges->HasJustCompletedChallenge()));
  // Counted after the win was marked, so 1 means that this was the first level won; later wins in
  // the same playtest do not bring the screen back.
  const bool playtestWin = GameModeManager::UsesEndlessLevelEditorPlaytestWinLogic() && levels != nullptr &&
                           levels->GetNumberOfLevelsWon() == 1;
  const bool challengePlaytest = GameModeManager::UsesChallengePlaytestWinLogic();
  // The branches exclude each other, and screens come before plain speeches. A challenge playtest
  // is tested ahead of a normal challenge win, so testing a challenge shows its own screen and
  // does not mark the challenge as completed by the player.
  if (challengePlaytest && challengeWin) {
    GameUIRoot* ui = GameUIRoot::Instance();
    if (ui != nullptr && ui->ChallengePlaytestSuccessScreen) ui->ChallengePlaytestSuccessScreen->Show();
    if (WorkshopChallengeManager* workshop = WorkshopChallengeManager::Instance())
      workshop->MarkChallengePlaytestAsCompleted();
    startVictoryCameraCircling();
  } else if (playtestWin) {
    GameUIRoot* ui = GameUIRoot::Instance();
    if (ui != nullptr && ui->PlaytestSuccessScreen) ui->PlaytestSuccessScreen->Show();
    WorkshopLevelManager::MarkPlaytestComplete();
    startVictoryCameraCircling();
  } else if (challengeWin) {
    ShowChallengeDefeatedUIAndMarkItComplete();
    playSpeech("ChallengeVictory" + (challenges != nullptr ? challenges->GetCurrentChallengeID() : ""), false,
               CommentatorDelayAfterRoundEnd);
  } else if (GameModeManager::UsesEndlessLevelVictorySpeeches()) {
    playSpeech("EndlessVictory" + tierName(levels != nullptr ? levels->GetLastSpawnedLevelDescription() : nullptr),
               false, CommentatorDelayAfterRoundEnd);
  } else if (GameModeManager::UsesLevelVictorySpeeches()) {
    const std::string own = "LevelVictory-" + (levels != nullptr ? levels->GetLastSpawnedLevelID() : "");
    // A level's own line is optional; without one the general victory line is spoken.
    playSpeech(hasSpeech(own) ? own : "GenericVictory", false, CommentatorDelayAfterRoundEnd);
  }
  const bool hidesArena = levels != nullptr && levels->IsCurrentLevelHidingTheArena();
  // A level that hides the arena keeps its garbage, as the collection belongs to the arena.
  if (!hidesArena)
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->ScheduleGarbageCollection();
  if (ReturnToElevatorManager* reminder = ReturnToElevatorManager::Instance()) reminder->StartReturnSpeechTimer();
}

void GameFlowManager::StartGarbageEscapeScene() {
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->ShowGhostLowerForcefield();
}

// Stands in for the celebration, with its own chase music in place of the victory music. Like the
// other escape scene it does not itself mark the level as won or pick the next one.
void GameFlowManager::StartGarbageBotEscapeScene() {
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->StartChapter2EscapeSequence();
  if (GarbageManager* garbage = GarbageManager::Instance()) garbage->ScheduleGarbageCollection();
  playSpeech("LevelVictory-Story20", false, CommentatorDelayAfterRoundEnd);
  playSound("RoundVictory");
  playOneOff("AnnounceVictory", AnnouncerDelayAfterRoundEnd);
  playMusic("Chapter2GarbageChaseMusic");
}

void GameFlowManager::StopAllSawblades() {
  for (SawBlade* blade : engine::FindObjectsOfType<SawBlade>()) blade->StopWhenReturnedToStart();
}

// The fight's music stops at once, the fanfare plays, and the announcer and the victory music
// follow after their own delays, so that they do not all sound together. refreshArenaMusic, by
// contrast, would start the victory music immediately.
void GameFlowManager::PlayVictorySound(bool announceVictory) {
  AudioManager* audio = AudioManager::Instance();
  if (audio != nullptr) audio->StopMusic();
  playSound("RoundVictory");
  if (announceVictory) playOneOff("AnnounceVictory", AnnouncerDelayAfterRoundEnd);
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    if (const AudioClipDefinition* music = library->GetAudioClip("VictoryMusic"))
      audio->WaitThenPlayMusic(*music, VictoryMusicDelayAfterRoundEnd);
}

void GameFlowManager::ShowChallengeDefeatedUIAndMarkItComplete() {
  ChallengeManager* challenges = ChallengeManager::Instance();
  // Has to be read before the challenge is marked below; afterwards the answer would be yes even
  // for a first win, and the screens could not tell the two apart.
  const bool hasBeatenChallengeBefore = challenges != nullptr && challenges->HasCompletedCurrentChallenge();
  if (challenges != nullptr) challenges->MarkChallengeComplete();
  if (GameModeManager::ResetsChallengeGameDataAfterVictory()) ResetGameDataToStart();
  GameUIRoot* ui = GameUIRoot::Instance();
  if (GameModeManager::UsesWorkshopChallengeCompleteScreen()) {
    const WorkshopChallengeManager* workshop = WorkshopChallengeManager::Instance();
    if (ui != nullptr && ui->WorkshopChallengeCompleteScreen)
      ui->WorkshopChallengeCompleteScreen->Show(
          workshop != nullptr ? workshop->GetCurrentChallengeWorkshopItem() : nullptr, hasBeatenChallengeBefore);
  } else if (ui != nullptr && ui->ChallengeCompleteScreen) {
    ui->ChallengeCompleteScreen->Show(hasBeatenChallengeBefore);
  }
  startVictoryCameraCircling();
}

// --- Restart ---

void GameFlowManager::ResetGameAndSpawnHuman(bool resetIsFromLoss) {
  // HasLostRound answers yes for as long as this is set, which would keep the new run from winning
  // any level.
  _forcedLost = false;
  ResetGameToStart(resetIsFromLoss);
  // Must come after the reset, so that the challenge's starting number of clones is what the new
  // run begins with.
  if (GameModeManager::UsesChallengeExtraClones())
    if (GameDataManager* data = GameDataManager::Instance())
      if (const CloneManager* clones = CloneManager::Instance()) data->SetNumClones(clones->GetNumStartingClones());
  _isAsyncLoadingInProgress = decideAsyncLoading();
  if (_isAsyncLoadingInProgress) {
    if (ChapterLoadingScreen* loading = chapterLoadingScreen()) loading->Show();
    StartRoutine(
        spawnLevelAsyncAndStart(true, engine::Delegate<void()>::Bind(this, &GameFlowManager::cleanupAfterRestart)));
  } else {
    StartRoutine(waitEndOfFrameSpawnAndDispatchRestarted());
  }
}

void GameFlowManager::cleanupAfterRestart() {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr) {
    ui->SetPlayerHUDVisible(true);
    if (ui->WinLoseDialog) ui->WinLoseDialog->Hide();
    if (ui->EndlessResultScreen) ui->EndlessResultScreen->Hide();
    if (ui->DifficultyShiftUI) ui->DifficultyShiftUI->Reset();
  }
  HideTitleScreen(true);
  // Each restart sends GameRestarted twice, here and from DispatchRestartedEndOfFrame, so
  // listeners have to bear a repeat; both fall under one restart number.
  dispatch(GlobalEvents::GameRestarted);
}

engine::Routine GameFlowManager::waitEndOfFrameSpawnAndDispatchRestarted() {
  // The old level was cleaned up in the calling frame. Waiting for its end keeps the old and the
  // new level from meeting in the same frame.
  co_await engine::Wait::EndOfFrame();
  const LevelRestartScope restart(_currentLevelRestart, _levelRestartsStarted);
  LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr) levels->SpawnCurrentLevelNow();
  // Without a level there is no place for a player, so neither the clean-up of the screens nor the
  // event follows.
  if (levels == nullptr || !levels->LastSpawnSucceeded()) co_return;
  createPlayerAndSetLift();
  cleanupAfterRestart();
  {
    engine::Routine step = DispatchRestartedEndOfFrame();
    co_await step;
  }
}

// The progress and the settings are cleared before the restart, so the new run already reads the
// cleared values. False says that this is no loss, which makes the restart reset the run's data
// too, even in modes that keep it after a defeat.
void GameFlowManager::ResetMetagameProgress() {
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance()) progress->ResetProgress();
  if (SettingsManager* settings = SettingsManager::Instance()) settings->ResetData();
  ResetGameAndSpawnHuman(false);
}

// Empties the scene but leaves the run's data alone, so a retry can spawn the same level again.
// Player, allies and cutscene objects go before the level, and level roots still waiting for
// destruction go with it. The lift ends at the upgrade room; createPlayerAndSetLift moves it if
// the run begins in the start room.
void GameFlowManager::CleanUpLevelObjects() {
  if (ReturnToElevatorManager* reminder = ReturnToElevatorManager::Instance()) reminder->StopReturnSpeech();
  _hasRoundStarted = false;
  _hasWonRound = false;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) {
    coop->SetHasRoundStarted(false);
    coop->SetHasWonRound(false);
  }
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->DestroyExistingPlayer();
  if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->DestroyAllPlayerAllies();
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->HideCutsceneObjects();
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->CleanUpLevelRootsWaitingForDestruction();
    levels->CleanUpLevelThisFrame();
  }
  if (GarbageManager* garbage = GarbageManager::Instance()) {
    garbage->ResetGarbageDoors();
    garbage->DestroyAllGarbage();
  }
  if (ArenaLiftManager* lifts = ArenaLiftManager::Instance()) lifts->SetToUpgradeRoom();
}

bool GameFlowManager::IsGameModeEndlessChallenge() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return GameModeManager::IsChallenge() && challenges != nullptr && challenges->IsCurrentChallengeEndless();
}

// Counts every challenge that is not endless. Without a challenge manager the endless test answers
// no, so this answers yes in challenge mode.
bool GameFlowManager::IsGameModeChallengeWithCustomLevels() {
  return GameModeManager::IsChallenge() && !IsGameModeEndlessChallenge();
}
