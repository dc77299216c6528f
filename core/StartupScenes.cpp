#include "core/StartupScenes.h"

#include <exception>
#include <string>
#include <vector>

#include "ai/behaviours/PathfindingManager.h"
#include "ai/behaviours/StealthAIManager.h"
#include "ai/controllers/AIManager.h"
#include "ai/controllers/WeaponAITuningManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "ai/enemies/RidingManager.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/ArenaRooms.h"
#include "arena/ArenaScene.h"
#include "arena/AutomatedLaserManager.h"
#include "arena/CloneArea.h"
#include "arena/DirectionalLightManager.h"
#include "arena/FireManager.h"
#include "arena/FloorSpikeManager.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/GlobalBattleCruiserParticleSystem.h"
#include "arena/GlobalFireParticleSystem.h"
#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/hazards/GarbageRoom.h"
#include "arena/hazards/LensFlares.h"
#include "arena/lift/ArenaArrowManager.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaTVManager.h"
#include "arena/lift/AudienceManager.h"
#include "arena/lift/AudienceRoot.h"
#include "arena/platforms/MovingPlatformManager.h"
#include "arena/props/ReturnToElevatorManager.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "arena/props/SkyBoxManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/AdaptivePerformanceManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/OmbreltSplashAnimation.h"
#include "core/PhysicsManager.h"
#include "core/SceneTransitionManager.h"
#include "core/SplashScreenFlowManager.h"
#include "core/TimeManager.h"
#include "core/VersionNumberManager.h"
#include "core/WorldRoot.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/EnemySpeechManager.h"
#include "core/audio/FireSoundManager.h"
#include "core/audio/StoryModeMusicMonitor.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/FeatureFlagManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/util/TweenMover.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/files/LevelEditorDialogueManager.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorDraggingManager.h"
#include "editor/workspace/LevelEditorInputManager.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "editor/workspace/LevelEditorManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "input/InputManager.h"
#include "input/aim/AutoAimController.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/triggers/LevelSectionManager.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/EmoteManager.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "modes/Multiplayer1v1DialogueManager.h"
#include "modes/lbs/BattleRoyaleDialogueManager.h"
#include "modes/lbs/BattleRoyaleTournamentManager.h"
#include "modes/lbs/BattleRoyaleTransportBot.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/MultiplayerDamageManager.h"
#include "online/MultiplayerKillsManager.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/PlayFabPlayerDataManager.h"
#include "online/PlayFabPlayerStatsManager.h"
#include "platform/AdaptiveFrameRateScaler.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/ArpuManager.h"
#include "platform/DebugManager.h"
#include "platform/DebugSphereManager.h"
#include "platform/GameplayAchievementManager.h"
#include "platform/MobileServicesManager.h"
#include "platform/MobileSleepTimeout.h"
#include "platform/MobileSplashScreenErrorManager.h"
#include "platform/NowPlayingWorkshopManager.h"
#include "platform/SteamManager.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/HumanoidModel.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "robots/RobotTemplates.h"
#include "robots/SwordLineRenderManager.h"
#include "story/chapters/CentauriStationCinematicManager.h"
#include "story/chapters/CentauriStationScene.h"
#include "story/chapters/EmperorArrivalManager.h"
#include "story/chapters/GarbageBotEscapeScene.h"
#include "story/chapters/GarbageEscapeCutscene.h"
#include "story/chapters/GhostLowerForcefieldCutscene.h"
#include "story/chapters/GhostWin1Cutscene.h"
#include "story/cutscenes/ConstructionProps.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/SpaceCombatManager.h"
#include "story/speech/DynamicCommentaryManager.h"
#include "story/speech/PulseMaterialEmissionSpeechAnimator.h"
#include "story/speech/RealtimeSpeechManager.h"
#include "story/speech/SpeakerTable.h"
#include "story/speech/SpeechAudioManager.h"
#include "story/speech/SpeechFaceTemplates.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/TwitchWorkshopSuggestionUI.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/chat/TwitchChatThrottlingManager.h"
#include "streaming/chat/TwitchCommandDocsManager.h"
#include "streaming/cheering/TwitchCheeringManager.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "streaming/extension/FirebaseManager.h"
#include "streaming/extension/TwitchExtensionManager.h"
#include "streaming/spawning/TwitchSpawnPoint.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/TwitchDevLiveInstantiator.h"
#include "ui/title/TwitchWhoIsLiveManager.h"
#include "ui/widgets/CharacterNameTagManager.h"
#include "ui/widgets/EnemyNameTag.h"
#include "ui/widgets/UIManager.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"
#include "voxels/bodyparts/VoxelMaterialManager.h"

namespace {

// Makes an object whose component wakes only after `configure` has set its fields.
template <class T, class F>
T* Make(const char* name, engine::Transform* parent, F configure) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  configure(*component);
  object->SetActive(true);
  return component;
}

template <class T>
T* Make(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<T>();
}

engine::GameObject* Part(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent);
}

// This build offers the story's fifth chapter.
void MakeExperimentalBranchManager() {
  Make<ExperimentalBranchManager>("ExperimentalBranchManager", nullptr,
                                  [](ExperimentalBranchManager& branch) { branch.ShowChapter5 = true; });
}

void BuildSplash(engine::Scene&) {
  MakeExperimentalBranchManager();
  Make<AdaptiveFrameRateScaler>("AdaptiveFrameRateScaler");
  Make<MobileSleepTimeout>("MobileSleepTimeout");
  MobileSplashScreenErrorManager* initError = Make<MobileSplashScreenErrorManager>("MobileSplashScreenErrorManager");
  // Before the repository, which waits for its sign-in.
  Make<MobileServicesManager>("MobileServicesManager", nullptr,
                              [&](MobileServicesManager& services) { services._initError = initError; });
  Make<DataRepository>("DataRepository");
  engine::GameObject* panel = engine::GameObject::Create("SaveDataManagementGroup");
  engine::Transform* p = panel->transform();
  Make<SplashScreenFlowManager>("SplashScreenFlowManager", nullptr, [&](SplashScreenFlowManager& flow) {
    flow.GameplaySceneName = StartupScenes::GameplaySceneName;
    flow.SaveDataManagementGroup = panel;
    flow.SaveDataLabel = Part("SaveDataLabel", p);
    flow.GoToNextSceneButton = Part("GoToNextSceneButton", p);
    flow.ResetDataButton = Part("ResetDataButton", p);
    flow.ResetDataButtonConfirm = Part("ResetDataButtonConfirm", p);
    flow.ResetLevelEditorDataButton = Part("ResetLevelEditorDataButton", p);
    flow.ResetLevelEditorDataButtonConfirm = Part("ResetLevelEditorDataButtonConfirm", p);
    flow.ReallySureText = Part("ReallySureText", p);
    flow.EditorReallySureText = Part("EditorReallySureText", p);
  });
  Make<OmbreltSplashAnimation>("OmbreltSplashAnimation");
}

// The arena's machinery: the lift between the start area, the upgrade room
// and the arena floor, the rooms it serves (data/arena/ArenaRooms.tsv), where
// the player is built and placed, and the upgrade room's clone area and
// upgrade robot.
void BuildArena(GameFlowManager& flow, CloneManager& clones) {
  const ArenaRoomsBuilt rooms = ArenaRooms::BuildShipped();
  if (rooms.Lift == nullptr) return;
  ArenaLift* lift = rooms.Lift;
  Make<ArenaLiftManager>("ArenaLiftManager", nullptr, [&](ArenaLiftManager& manager) { manager.Lift = lift; });
  // The player is built standing in the lift in the start area, and later
  // placed beside the lift in the upgrade room.
  flow.StartRoomSpawnPoint = lift->PlayerSpawnPoint;
  // A new human's robot is built in the bay beside the lift, when the rooms have one.
  if (rooms.ConstructionBaySpawnPoint != nullptr) flow.StartRoomSpawnPoint = rooms.ConstructionBaySpawnPoint;
  flow.UpgradeRoomSpawnPoint = rooms.UpgradeRoomSpawnPoint;
  clones.CloneArea = rooms.Clones;
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->UpgradeStation = rooms.Station;
  // The assistant robot of the upgrade room: its idle place beside the
  // player's spot, facing it, and the place of its clone offer closer in.
  if (rooms.UpgradeRoomSpawnPoint != nullptr) {
    const engine::Vector3 spawn = rooms.UpgradeRoomSpawnPoint->position();
    engine::GameObject* spots = engine::GameObject::Create("ArpuSpot");
    auto* arpuSpot = spots->AddComponent<ArpuSpot>();
    auto place = [&](const char* name, const engine::Vector3& at) {
      engine::GameObject* point = engine::GameObject::Create(name, spots->transform());
      point->transform()->SetPosition(at);
      return point->transform();
    };
    arpuSpot->IdleSpot = Spot{place("IdleSpot", spawn + engine::Vector3(3.0f, 1.6f, 2.0f)),
                              place("IdleLookAt", spawn + engine::Vector3(0.0f, 1.6f, 0.0f))};
    arpuSpot->OfferCloneSpot = Spot{place("OfferCloneSpot", spawn + engine::Vector3(1.5f, 1.6f, 1.5f)),
                                    place("OfferCloneLookAt", spawn + engine::Vector3(0.0f, 1.6f, 0.0f))};
    Make<ArpuManager>("ArpuManager", nullptr, [&](ArpuManager& manager) {
      manager.arpuTemplate = &ArpuManager::MakeShippedArpu;
      manager.arpuSpot = arpuSpot;
    });
  }
}

// The arena's wall before the garbage shute as three pieces around a gap
// 4.4 m wide and 6 m high in front of the shute (the player's robot stands
// 4.5 m tall), switched off until the ghost opens the way out.
void BuildShuteGap(CutSceneManager& cutscenes, const engine::Transform& shute) {
  engine::GameObject* wall = engine::GameObject::Find("ArenaWallEast");
  const auto* solid = wall != nullptr ? wall->GetComponent<engine::BoxCollider>() : nullptr;
  if (solid == nullptr) return;
  const engine::Vector3 centre = wall->transform()->position();
  const engine::Vector3 size = solid->size();
  const float gapZ = shute.position().z;
  const float halfGap = 2.2f;
  const float bottom = centre.y - size.y * 0.5f;
  const float low = centre.z - size.z * 0.5f;
  const float high = centre.z + size.z * 0.5f;
  engine::GameObject* gap = engine::GameObject::Create("ArenaWallWithShuteGap", wall->transform()->parent());
  const auto piece = [&](const char* name, float fromZ, float toZ, float fromY) {
    engine::GameObject* made = engine::GameObject::Create(name, gap->transform());
    made->SetLayer(wall->layer());
    made->SetTag("Environment");
    made->transform()->SetPosition(
        engine::Vector3(centre.x, (fromY + centre.y + size.y * 0.5f) * 0.5f, (fromZ + toZ) * 0.5f));
    made->AddComponent<engine::BoxCollider>()->SetSize(
        engine::Vector3(size.x, centre.y + size.y * 0.5f - fromY, toZ - fromZ));
  };
  piece("WallBeforeGap", low, gapZ - halfGap, bottom);
  piece("WallAfterGap", gapZ + halfGap, high, bottom);
  piece("WallOverGap", gapZ - halfGap, gapZ + halfGap, bottom + 6.0f);
  gap->SetActive(false);
  cutscenes.ArenaWallBeforeShute = wall;
  cutscenes.ArenaWallWithShuteGap = gap;
}

// The way out of the first chapter, through the gap in the arena's east wall
// that the shute's door closes: a trigger in the shute's mouth opens the city
// escape area down the shute, whose quay catches the falling robot and
// starts the escape.
void BuildCityEscape(CutSceneManager& cutscenes) {
  const GarbageManager* garbage = GarbageManager::Instance();
  engine::Transform* shute = garbage != nullptr && garbage->Shute ? garbage->Shute->transform() : nullptr;
  if (shute == nullptr) return;
  engine::GameObject* mouth = Part("ShuteEnterTrigger", shute);
  mouth->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 1.5f));
  auto* volume = mouth->AddComponent<engine::BoxCollider>();
  volume->SetSize(engine::Vector3(4.0f, 3.0f, 2.0f));
  volume->SetCenter(engine::Vector3(0.0f, 1.5f, 0.0f));
  volume->SetIsTrigger(true);
  mouth->AddComponent<GarbageShuteEnterTrigger>();
  engine::GameObject* city = engine::Instantiate(GarbageEscapeCutscene::MakeCityEscapeAreaTemplate(), shute);
  if (city == nullptr) return;
  // Down the shute, where the robot falls.
  city->transform()->SetLocalPosition(engine::Vector3(0.0f, -3.5f, 2.5f));
  city->transform()->SetLocalRotation(engine::Quaternion::identity());
  cutscenes.CityEscapeArea = city;
  cutscenes.GarbageEscapeCutScene = city->GetComponentInChildren<GarbageEscapeCutscene>(true);
  cutscenes.GhostWinCutscene = city->GetComponentInChildren<GhostWin1Cutscene>(true);
  BuildShuteGap(cutscenes, *shute);
}

// The director of the scripted moments: the construction bay in the start
// area, where a new human's robot hangs in the arena's scaffolding until the
// bay's push sends it into the lift.
void BuildCutscenes(const GameFlowManager& flow) {
  engine::Transform* bay = flow.StartRoomSpawnPoint.get();
  Make<CutSceneManager>("CutSceneManager", nullptr, [&](CutSceneManager& cutscenes) {
    cutscenes.ArenaConstructionPropsTemplate = ConstructionProps::MakeArenaTemplate();
    cutscenes.GhostLowerForcefieldTemplate = GhostLowerForcefieldCutscene::MakeTemplate();
    cutscenes.GarbageBotEscapeSceneTemplate = GarbageBotEscapeScene::MakeTemplate();
    BuildCityEscape(cutscenes);
    engine::GameObject* push = Part("ConstructionPushVFX", bay);
    auto* effect = push->AddComponent<engine::ParticleSystem>();
    effect->SetPlayOnAwake(false);
    cutscenes.ConstructionPushVFX = effect;
  });
  // The bay's screen, which pulses with the name announcer's voice.
  engine::GameObject* screen = engine::Instantiate(SpeechFaceTemplates::PulsingScreen(), bay);
  if (bay != nullptr && screen != nullptr) {
    screen->transform()->SetLocalPosition(engine::Vector3(0.0f, 3.2f, 2.5f));
    screen->transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  SpeakerDefinition* announcer =
      speech != nullptr ? speech->GetSpeakerDefinition(SpeakerNames::NameAnnouncer) : nullptr;
  if (announcer != nullptr && screen != nullptr)
    announcer->SpeechAnimator = screen->GetComponent<PulseMaterialEmissionSpeechAnimator>();
}

// The story's scene managers: the emperor's section above the arena with
// the cruiser hanging over it, its hangar and the way point of the enemies'
// fall into the arena.
void BuildStory() {
  Make<EmperorArrivalManager>("EmperorArrivalManager", nullptr, [&](EmperorArrivalManager& emperor) {
    engine::Transform* root = emperor.transform();
    engine::GameObject* section = Part("EmperorSection", root);
    section->transform()->SetPosition(engine::Vector3(0.0f, 24.0f, 34.0f));
    Part("Throne", section->transform());
    section->AddComponent<EmperorSectionAnimationCallbacks>();
    auto* animator = section->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("EmperorSection"));
    emperor.EmperorSectionAnimator = animator;
    section->SetActive(false);
    emperor.EmperorSectionObject = section;
    emperor.BattleCruiserObject = Part("BattleCruiser", root);
    engine::GameObject* hangar = Part("BattleCruiserHangarSpawnPoint", root);
    hangar->transform()->SetPosition(engine::Vector3(0.0f, 60.0f, 40.0f));
    emperor.BattleCruiserHangarSpawnPoint = hangar->transform();
    engine::GameObject* wayPoint = Part("SpiderMoveWayPoint", root);
    wayPoint->transform()->SetPosition(engine::Vector3(0.0f, 25.0f, 10.0f));
    emperor.SpiderMoveWayPoint = wayPoint->transform();
    emperor.EnemyFallDuration = 2.5f;
  });
  // The station at Alpha Centauri and the throne TV that shows it.
  Make<CentauriStationCinematicManager>("CentauriStationCinematicManager", nullptr,
                                        [&](CentauriStationCinematicManager& station) {
                                          station.SceneTemplate = CentauriStationScene::MakeTemplate();
                                          engine::GameObject* tv = Part("ThroneTV", station.transform());
                                          tv->transform()->SetPosition(engine::Vector3(0.0f, 18.0f, 30.0f));
                                          tv->AddComponent<TweenMover>();
                                          tv->SetActive(false);
                                          station.ThroneTV = tv->transform();
                                          station.ThroneTVMoveHash.TimeToTravel = 1.2f;
                                          station.HarvestRates = {{1.5f, 3}, {4.0f, 40}, {25.0f, 0}};
                                        });
}

// The streamer mode's managers: the chat link and its throttled replies,
// command help, viewers' coins and bets, the extension bridge, and the
// audience's cheers and emotes. The game flow initialises the chat manager
// at start-up; the streamer game's start brings up the rest.
void BuildStreaming() {
  Make<TwitchChatClient>("TwitchChatClient");
  Make<TwitchChatThrottlingManager>("TwitchChatThrottlingManager");
  Make<TwitchCommandDocsManager>("TwitchCommandDocsManager");
  Make<FirebaseManager>("FirebaseManager");
  Make<TwitchExtensionManager>("TwitchExtensionManager");
  Make<TwitchCurrencyManager>("TwitchCurrencyManager");
  engine::Instantiate(TwitchBettingManager::MakeTemplate());
  engine::Instantiate(TwitchCheeringManager::MakeTemplate());
  engine::Instantiate(TwitchAudienceEmoteManager::MakeTemplate());
  Make<TwitchWorkshopSuggestionManager>("TwitchWorkshopSuggestionManager");
  Make<TwitchManager>("TwitchManager");
}

void BuildGameplay(engine::Scene&) {
  Make<GlobalEventManager>("GlobalEventManager");
  // The error capture, first, so that it hears everything the scene logs.
  Make<ErrorManager>("ErrorManager");
  MakeExperimentalBranchManager();
  Make<GameVersionManager>("GameVersionManager");
  Make<VersionNumberManager>("VersionNumberManager");
  Make<FeatureFlagManager>("FeatureFlagManager");
  // The backend login and what the backend keeps about the player.
  Make<MultiplayerLoginManager>("MultiplayerLoginManager");
  Make<PlayFabPlayerDataManager>("PlayFabPlayerDataManager");
  Make<PlayFabPlayerStatsManager>("PlayFabPlayerStatsManager");
  // On phones the splash's repository survives scene loads and stays the one
  // in use; with record files it ended with the splash and a new one is made.
  if (DataRepository::Instance() == nullptr) Make<DataRepository>("DataRepository");
  GameFlowManager* flow = Make<GameFlowManager>("GameFlowManager", nullptr, [](GameFlowManager& manager) {
    manager.RunsStartupOnFirstFrame = true;
    // The robot a mind moves into takes this robot's attack and running speeds.
    manager.PlayerTemplate = &RobotTemplates::Mech_Player;
  });
  Make<TimeManager>("TimeManager");
  Make<DelegateScheduler>("DelegateScheduler");
  Make<InputManager>("InputManager");
  // What the game sounds like: the pooled sound players (initialised by the
  // game flow's start-up), our clip catalogue (data/audio/AudioLibrary.tsv),
  // the flame and lava sounds, the enemies' turns to speak and the third
  // chapter's music.
  Make<AudioManager>("AudioManager");
  Make<AudioLibrary>("AudioLibrary");
  engine::Instantiate(FireSoundManager::MakeTemplate());
  Make<EnemySpeechManager>("EnemySpeechManager");
  Make<StoryModeMusicMonitor>("StoryModeMusicMonitor");
  GameUIRootBuilder::Build();
  engine::Instantiate(PhotoManager::MakeTemplate());
  // Our emote table, before the settings: a new settings record takes its default wheel.
  Make<EmoteManager>("EmoteManager", nullptr, [](EmoteManager& emotes) {
    std::vector<std::string> errors;
    emotes.LoadTable(EmoteManager::DefaultPath, errors);
    for (const std::string& error : errors) engine::Debug::LogWarning("EmoteManager: {}", error);
  });
  // The game's own achievements, after the emote table they unlock emotes from.
  Make<GameplayAchievementManager>("GameplayAchievementManager", nullptr, [](GameplayAchievementManager& achievements) {
    achievements.Achievements = GameplayAchievementManager::Shipped();
  });
  Make<NowPlayingWorkshopManager>("NowPlayingWorkshopManager");
  // The desktop store's achievements: inert in this edition, asked only by a store build.
  Make<SteamAchievementsManager>("SteamAchievementsManager");
  Make<AnalyticsManager>("AnalyticsManager");
  Make<DebugManager>("DebugManager");
  // Its companion that drops marker spheres where developers ask.
  engine::Instantiate(DebugSphereManager::MakeTemplate());
  // Adverts never start in this edition: the manager answers that none was shown.
  AdLoader* adLoader = Make<AdLoader>("AdLoader");
  Make<AdsManager>("AdsManager", nullptr, [&](AdsManager& adverts) { adverts.adLoader = adLoader; });
  Make<SettingsManager>("SettingsManager");
  Make<LocalizationManager>("LocalizationManager");
  Make<GameDataManager>("GameDataManager");
  Make<SceneTransitionManager>("SceneTransitionManager");
  Make<CacheManager>("CacheManager");
  // The match's network news (the lift, pads, garbage, blocks, emotes) handed to whoever acts on it.
  Make<MultiplayerMatchEventRouter>("MultiplayerMatchManager");
  // Who killed whom (decided by a server once it starts) and watching the match once dead.
  Make<MultiplayerKillsManager>("MultiplayerKillsManager");
  Make<MultiplayerSpectateManager>("MultiplayerSpectateManager");
  // Who computes a hit and the hits the peers report to each other; the
  // workshop levels a match streams between its host, its server and its clients.
  Make<MultiplayerDamageManager>("MultiplayerDamageManager");
  Make<MultiplayerLevelStreamingManager>("MultiplayerLevelStreamingManager");
  // Finding and joining an online match: the matchmaker's client and the
  // state the connecting screen shows (data/templates/MultiplayerMatchmakingManager.json).
  Make<CustomMatchmakerClientAPI>("CustomMatchmakerClientAPI");
  engine::Instantiate(MultiplayerMatchmakingManager::MakeTemplate());
  // The co-op custom games: public games play the fresh record's settings
  // (the start of the tiers, no friendly fire, no start skill points).
  Make<CoopCustomGameManager>("CoopCustomGameManager");
  // Last bot standing: the transport bots' bodies by win count, the upgrade
  // drops, the commentators, tournaments (none here) and private games.
  engine::Instantiate(BattleRoyaleGarbageBotCustomizationManager::MakeTemplate());
  engine::Instantiate(BattleRoyaleUpgradeDropManager::MakeTemplate());
  engine::Instantiate(BattleRoyaleDialogueManager::MakeTemplate());
  Make<BattleRoyaleTournamentManager>("BattleRoyaleTournamentManager");
  Make<BattleRoyaleCustomGameManager>("BattleRoyaleCustomGameManager");
  // The duel's custom games and commentary (data/templates/Multiplayer1v1CustomGameManager.json,
  // Multiplayer1v1DialogueManager.json).
  engine::Instantiate(Multiplayer1v1CustomGameManager::MakeTemplate());
  engine::Instantiate(Multiplayer1v1DialogueManager::MakeTemplate());
  // The layers of the level's geometry, body parts and shields that ground
  // probes, sight rays and hit tests look for, and the world tuning the
  // robots move by.
  engine::Instantiate(PhysicsManager::MakeTemplate());
  // Debris, burning garbage and re-meshing kept within what a phone can draw.
  engine::Instantiate(AdaptivePerformanceManager::MakeTemplate());
  engine::Instantiate(AttackManager::MakeTemplate());
  engine::Instantiate(WeaponManager::MakeTemplate());
  engine::Instantiate(ProjectileManager::MakeTemplate());
  // The robots: their registry, their clip lengths, the bodies online players pick (ours first).
  Make<CharacterTracker>("CharacterTracker");
  Make<CharacterAnimationManager>("CharacterAnimationManager");
  // What robots wear and what they lose: our armour, the player's saved
  // wounds, the eye colours and glows, the pool of cut-off pieces and the
  // sword trails.
  engine::Instantiate(ArmorManager::MakeTemplate());
  Make<DamageSerializationManager>("DamageSerializationManager");
  engine::Instantiate(VoxelMaterialManager::MakeTemplate());
  Make<SeveredVolumeGenerator>("SeveredVolumeGenerator");
  engine::Instantiate(SwordLineRenderManager::MakeTemplate());
  Make<MultiplayerCharacterCustomizationManager>("MultiplayerCharacterCustomizationManager", nullptr,
                                                 [](MultiplayerCharacterCustomizationManager& customization) {
                                                   CharacterModelCustomizationEntry humanoid;
                                                   humanoid.Name = "RobotBodyDefault";
                                                   humanoid.CharacterModelTemplate = HumanoidModel::GetTemplate();
                                                   customization.CharacterModels.push_back(std::move(humanoid));
                                                 });
  // The AI: its manager, the per-weapon tuning, the enemy kinds and their factory.
  EnemyTemplates::Register();
  engine::Instantiate(AIManager::MakeTemplate());
  engine::Instantiate(WeaponAITuningManager::MakeTemplate());
  engine::Instantiate(EnemyFactory::MakeTemplate());
  engine::Instantiate(SpaceCombatManager::MakeTemplate());
  Make<PlayerAllyManager>("PlayerAllyManager");
  Make<RidingManager>("RidingManager");
  // Stealth enemies: the patrol routes, the stealth controller and the alert markers.
  Make<StealthAIManager>("StealthAIManager");
  // The navigation mesh of the levels whose AI walks computed paths.
  Make<PathfindingManager>("PathfindingManager");
  // Name tags of other online players and of viewers' robots, from one pool.
  // Where viewers' robots may appear in levels, and the audience spawner.
  TwitchSpawnPoint::RegisterTemplates();
  engine::Instantiate(TwitchEnemySpawnManager::MakeTemplate());
  Make<CharacterNameTagManager>("CharacterNameTagManager");
  BuildStreaming();
  // All recorded speech: the speakers, their sheets and clips.
  Make<SpeechAudioManager>("SpeechAudioManager", nullptr,
                           [](SpeechAudioManager& speech) { SpeakerTable::Configure(speech); });
  Make<RealtimeSpeechManager>("RealtimeSpeechManager");
  // The commentary on what happens in a level (a saw blade that cannot cut).
  Make<DynamicCommentaryManager>("DynamicCommentaryManager");
  // The levels: the tables, the level world root, the level-editor data the
  // built-in levels are built from, their sections; the run's progress.
  SpawnPoint::RegisterTemplates();
  Make<WorldRoot>("WorldRoot");
  Make<LevelSpecificWorldRoot>("LevelSpecificWorldRoot");
  Make<LevelManager>("LevelManager");
  Make<LevelEditorDataManager>("LevelEditorDataManager");
  engine::Instantiate(LevelEditorFilesManager::MakeTemplate());
  Make<LevelEditorDialogueManager>("LevelEditorDialogueManager");
  Make<ChallengeEditorDataManager>("ChallengeEditorDataManager");
  // The level editor's managers: idle outside the editor, brought up in
  // order by the editor's manager when the editor is entered.
  Make<LevelObjectsLibraryManager>("LevelObjectsLibraryManager", nullptr, [](LevelObjectsLibraryManager& library) {
    library.RenamedLibraryPaths = LevelObjectsLibraryManager::ShippedRenamedLibraryPaths();
  });
  Make<LevelEditorManager>("LevelEditorManager");
  engine::Instantiate(LevelEditorCameraManager::MakeTemplate());
  engine::Instantiate(LevelEditorObjectPlacementManager::MakeTemplate());
  Make<LevelEditorSelectionManager>("LevelEditorSelectionManager");
  engine::Instantiate(LevelEditorDraggingManager::MakeTemplate());
  Make<LevelEditorInputManager>("LevelEditorInputManager");
  Make<LevelEditorToolManager>("LevelEditorToolManager");
  Make<LevelEditorAnimationManager>("LevelEditorAnimationManager");
  Make<LevelEditorDifficultyManager>("LevelEditorDifficultyManager", nullptr, [](LevelEditorDifficultyManager& budget) {
    budget.MaxEnemiesInDifficulty = 20;
    budget.DifficultyPointLimits = LevelEditorDifficultyManager::ShippedPointLimits();
  });
  Make<LevelSectionManager>("LevelSectionManager");
  Make<ChallengeManager>("ChallengeManager");
  Make<MetagameProgressManager>("MetagameProgressManager");
  Make<HumanFactsManager>("HumanFactsManager");
  Make<WorkshopLevelManager>("WorkshopLevelManager");
  Make<WorkshopChallengeManager>("WorkshopChallengeManager");
  Make<PlayfabLevelDownloadManager>("PlayfabLevelDownloadManager");
  // Who streams the game, and the developers' live panels in their order.
  Make<TwitchWhoIsLiveManager>("TwitchWhoIsLiveManager", nullptr, [](TwitchWhoIsLiveManager& manager) {
    for (const int developer : WebLinkSettings::Get().TwitchDeveloperUserIDs)
      manager.DeveloperLiveTemplates.push_back(TwitchDevLivePanel::MakeTemplate(developer));
  });
  Make<EndlessModeManager>("EndlessModeManager");
  Make<UpgradeManager>("UpgradeManager");
  // The garbage room beside the arena's east side, its shute facing the arena.
  GarbageRoom::BuildShipped(*Make<GarbageManager>("GarbageManager"));
  Make<AutomatedLaserManager>("AutomatedLaserManager");
  // The spikes of a hammer's spike wave and of the spike plane, from one pool.
  engine::Instantiate(FloorSpikeManager::MakeTemplate());
  Make<ReturnToElevatorManager>("ReturnToElevatorManager");
  // The skies a level can choose, with the colours it tunes (data/templates/arena/skies/).
  Make<SkyBoxManager>("SkyBoxManager", nullptr, [](SkyBoxManager& skies) { skies.ReadShippedSkyboxes(); });
  // The level's light (its main settings, an active override, or the arena's own light) on the sun and sky.
  Make<LevelEditorLightManager>("LevelEditorLightManager", nullptr, [](LevelEditorLightManager& lights) {
    lights.ResourcePathToLightSettings = LevelObjectTemplates::MainLightSettings;
  });
  Make<FireManager>("FireManager", nullptr, [](FireManager& fires) { fires.ReadShippedDefinitions(); });
  // The shared emitters of flames and of the space fight's impacts, the
  // lights' flares and the level's move groups.
  engine::Instantiate(GlobalFireParticleSystem::MakeTemplate());
  engine::Instantiate(GlobalBattleCruiserParticleSystem::MakeTemplate());
  engine::Instantiate(FlareManager::MakeTemplate());
  engine::Instantiate(MovingPlatformManager::MakeTemplate());
  // The arena's cameras, sun and dressing (data/arena/ArenaScene.json).
  ArenaScene::BuildShipped();
  CloneManager* clones = Make<CloneManager>("CloneManager");
  BuildArena(*flow, *clones);
  BuildCutscenes(*flow);
  BuildStory();
}

// The class's objects in the loaded scenes, switched-off ones too.
template <class T>
int CountInScenes() {
  return static_cast<int>(engine::FindObjectsOfType<T>(true).size());
}

template <class T>
bool ReachedThroughInstance() {
  return T::Instance() != nullptr;
}

template <class T>
constexpr StartupScenes::GameplayManager Entry(const char* name) {
  return {name, &CountInScenes<T>, &ReachedThroughInstance<T>};
}

// Every scene manager BuildGameplay makes, directly or through the builders
// it calls, in the order they are made. A manager added to the scene is
// added here; the start-up test holds the scene against this list.
constexpr StartupScenes::GameplayManager kGameplayManagers[] = {
    Entry<GlobalEventManager>("GlobalEventManager"),
    Entry<ErrorManager>("ErrorManager"),
    Entry<ExperimentalBranchManager>("ExperimentalBranchManager"),
    Entry<GameVersionManager>("GameVersionManager"),
    Entry<VersionNumberManager>("VersionNumberManager"),
    Entry<FeatureFlagManager>("FeatureFlagManager"),
    Entry<MultiplayerLoginManager>("MultiplayerLoginManager"),
    Entry<PlayFabPlayerDataManager>("PlayFabPlayerDataManager"),
    Entry<PlayFabPlayerStatsManager>("PlayFabPlayerStatsManager"),
    Entry<DataRepository>("DataRepository"),
    Entry<GameFlowManager>("GameFlowManager"),
    Entry<TimeManager>("TimeManager"),
    Entry<DelegateScheduler>("DelegateScheduler"),
    Entry<InputManager>("InputManager"),
    Entry<AudioManager>("AudioManager"),
    Entry<AudioLibrary>("AudioLibrary"),
    Entry<FireSoundManager>("FireSoundManager"),
    Entry<EnemySpeechManager>("EnemySpeechManager"),
    Entry<StoryModeMusicMonitor>("StoryModeMusicMonitor"),
    Entry<GameUIRoot>("GameUIRoot"),
    Entry<UIManager>("UIManager"),
    Entry<AutoAimController>("AutoAimController"),
    Entry<PhotoManager>("PhotoManager"),
    Entry<EmoteManager>("EmoteManager"),
    Entry<GameplayAchievementManager>("GameplayAchievementManager"),
    Entry<NowPlayingWorkshopManager>("NowPlayingWorkshopManager"),
    Entry<SteamAchievementsManager>("SteamAchievementsManager"),
    Entry<AnalyticsManager>("AnalyticsManager"),
    Entry<DebugManager>("DebugManager"),
    Entry<DebugSphereManager>("DebugSphereManager"),
    Entry<AdsManager>("AdsManager"),
    Entry<SettingsManager>("SettingsManager"),
    Entry<LocalizationManager>("LocalizationManager"),
    Entry<GameDataManager>("GameDataManager"),
    Entry<SceneTransitionManager>("SceneTransitionManager"),
    Entry<CacheManager>("CacheManager"),
    Entry<MultiplayerMatchEventRouter>("MultiplayerMatchEventRouter"),
    Entry<MultiplayerKillsManager>("MultiplayerKillsManager"),
    Entry<MultiplayerSpectateManager>("MultiplayerSpectateManager"),
    Entry<MultiplayerDamageManager>("MultiplayerDamageManager"),
    Entry<MultiplayerLevelStreamingManager>("MultiplayerLevelStreamingManager"),
    Entry<CustomMatchmakerClientAPI>("CustomMatchmakerClientAPI"),
    Entry<MultiplayerMatchmakingManager>("MultiplayerMatchmakingManager"),
    Entry<CoopCustomGameManager>("CoopCustomGameManager"),
    Entry<BattleRoyaleGarbageBotCustomizationManager>("BattleRoyaleGarbageBotCustomizationManager"),
    Entry<BattleRoyaleUpgradeDropManager>("BattleRoyaleUpgradeDropManager"),
    Entry<BattleRoyaleDialogueManager>("BattleRoyaleDialogueManager"),
    Entry<BattleRoyaleTournamentManager>("BattleRoyaleTournamentManager"),
    Entry<BattleRoyaleCustomGameManager>("BattleRoyaleCustomGameManager"),
    Entry<Multiplayer1v1CustomGameManager>("Multiplayer1v1CustomGameManager"),
    Entry<Multiplayer1v1DialogueManager>("Multiplayer1v1DialogueManager"),
    Entry<PhysicsManager>("PhysicsManager"),
    Entry<AdaptivePerformanceManager>("AdaptivePerformanceManager"),
    Entry<AttackManager>("AttackManager"),
    Entry<WeaponManager>("WeaponManager"),
    Entry<ProjectileManager>("ProjectileManager"),
    Entry<CharacterTracker>("CharacterTracker"),
    Entry<CharacterAnimationManager>("CharacterAnimationManager"),
    Entry<ArmorManager>("ArmorManager"),
    Entry<DamageSerializationManager>("DamageSerializationManager"),
    Entry<VoxelMaterialManager>("VoxelMaterialManager"),
    Entry<SeveredVolumeGenerator>("SeveredVolumeGenerator"),
    Entry<SwordLineRenderManager>("SwordLineRenderManager"),
    Entry<MultiplayerCharacterCustomizationManager>("MultiplayerCharacterCustomizationManager"),
    Entry<AIManager>("AIManager"),
    Entry<WeaponAITuningManager>("WeaponAITuningManager"),
    Entry<EnemyFactory>("EnemyFactory"),
    Entry<PlayerAllyManager>("PlayerAllyManager"),
    Entry<RidingManager>("RidingManager"),
    Entry<StealthAIManager>("StealthAIManager"),
    Entry<PathfindingManager>("PathfindingManager"),
    Entry<TwitchEnemySpawnManager>("TwitchEnemySpawnManager"),
    Entry<CharacterNameTagManager>("CharacterNameTagManager"),
    Entry<TwitchChatClient>("TwitchChatClient"),
    Entry<TwitchChatThrottlingManager>("TwitchChatThrottlingManager"),
    Entry<TwitchCommandDocsManager>("TwitchCommandDocsManager"),
    Entry<FirebaseManager>("FirebaseManager"),
    Entry<TwitchExtensionManager>("TwitchExtensionManager"),
    Entry<TwitchCurrencyManager>("TwitchCurrencyManager"),
    Entry<TwitchBettingManager>("TwitchBettingManager"),
    Entry<TwitchCheeringManager>("TwitchCheeringManager"),
    Entry<TwitchAudienceEmoteManager>("TwitchAudienceEmoteManager"),
    Entry<TwitchWorkshopSuggestionManager>("TwitchWorkshopSuggestionManager"),
    Entry<TwitchManager>("TwitchManager"),
    Entry<SpeechAudioManager>("SpeechAudioManager"),
    Entry<RealtimeSpeechManager>("RealtimeSpeechManager"),
    Entry<DynamicCommentaryManager>("DynamicCommentaryManager"),
    Entry<WorldRoot>("WorldRoot"),
    Entry<LevelSpecificWorldRoot>("LevelSpecificWorldRoot"),
    Entry<LevelManager>("LevelManager"),
    Entry<LevelEditorDataManager>("LevelEditorDataManager"),
    Entry<LevelEditorFilesManager>("LevelEditorFilesManager"),
    Entry<LevelEditorDialogueManager>("LevelEditorDialogueManager"),
    Entry<ChallengeEditorDataManager>("ChallengeEditorDataManager"),
    Entry<LevelObjectsLibraryManager>("LevelObjectsLibraryManager"),
    Entry<LevelEditorManager>("LevelEditorManager"),
    Entry<LevelEditorCameraManager>("LevelEditorCameraManager"),
    Entry<LevelEditorObjectPlacementManager>("LevelEditorObjectPlacementManager"),
    Entry<LevelEditorSelectionManager>("LevelEditorSelectionManager"),
    Entry<LevelEditorDraggingManager>("LevelEditorDraggingManager"),
    Entry<LevelEditorInputManager>("LevelEditorInputManager"),
    Entry<LevelEditorToolManager>("LevelEditorToolManager"),
    Entry<LevelEditorAnimationManager>("LevelEditorAnimationManager"),
    Entry<LevelSectionManager>("LevelSectionManager"),
    Entry<ChallengeManager>("ChallengeManager"),
    Entry<MetagameProgressManager>("MetagameProgressManager"),
    Entry<HumanFactsManager>("HumanFactsManager"),
    Entry<WorkshopLevelManager>("WorkshopLevelManager"),
    Entry<WorkshopChallengeManager>("WorkshopChallengeManager"),
    Entry<PlayfabLevelDownloadManager>("PlayfabLevelDownloadManager"),
    Entry<TwitchWhoIsLiveManager>("TwitchWhoIsLiveManager"),
    Entry<EndlessModeManager>("EndlessModeManager"),
    Entry<UpgradeManager>("UpgradeManager"),
    Entry<GarbageManager>("GarbageManager"),
    Entry<GarbageWorldRoot>("GarbageWorldRoot"),
    Entry<AutomatedLaserManager>("AutomatedLaserManager"),
    Entry<FloorSpikeManager>("FloorSpikeManager"),
    Entry<ReturnToElevatorManager>("ReturnToElevatorManager"),
    Entry<SkyBoxManager>("SkyBoxManager"),
    Entry<LevelEditorLightManager>("LevelEditorLightManager"),
    Entry<FireManager>("FireManager"),
    Entry<GlobalFireParticleSystem>("GlobalFireParticleSystem"),
    Entry<GlobalBattleCruiserParticleSystem>("GlobalBattleCruiserParticleSystem"),
    Entry<FlareManager>("FlareManager"),
    Entry<MovingPlatformManager>("MovingPlatformManager"),
    Entry<PlayerCameraManager>("PlayerCameraManager"),
    Entry<ArenaCameraManager>("ArenaCameraManager"),
    Entry<DirectionalLightManager>("DirectionalLightManager"),
    Entry<ArenaArrowManager>("ArenaArrowManager"),
    Entry<ArenaCustomizationManager>("ArenaCustomizationManager"),
    Entry<ArenaTVManager>("ArenaTVManager"),
    Entry<AudienceManager>("AudienceManager"),
    Entry<AudienceRoot>("AudienceRoot"),
    Entry<SeasonalDecorationsManager>("SeasonalDecorationsManager"),
    Entry<CloneManager>("CloneManager"),
    Entry<ArenaLiftManager>("ArenaLiftManager"),
    Entry<ArpuManager>("ArpuManager"),
    Entry<CutSceneManager>("CutSceneManager"),
    Entry<EmperorArrivalManager>("EmperorArrivalManager"),
    Entry<CentauriStationCinematicManager>("CentauriStationCinematicManager"),
};

}  // namespace

std::span<const StartupScenes::GameplayManager> StartupScenes::GameplayManagers() { return kGameplayManagers; }

void StartupScenes::Register() {
  RobotTemplates::Register();
  engine::SceneManager::RegisterScene(SplashSceneName, BuildSplash);
  engine::SceneManager::RegisterScene(GameplaySceneName, BuildGameplay);
}
