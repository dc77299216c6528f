#pragma once
// The scene's director of scripted moments. It owns the in-cutscene flag the
// rest of the game asks (input, photo mode, the HUD, name tags) and announces
// its changes as "CutsceneEntered" and "CutsceneExited"; it plays the
// construction sequence in which a new robot hangs in its scaffolding, is
// pushed out of the construction bay and is announced by name; it keeps a
// music override and a first-level intro speech for the next level, hides the
// story's cutscene objects, turns the player's camera to a door that has just
// opened, and spawns the previous human's robot as a prop for story scenes.
//
// The flag, the footage switches, the last opened door and the escape scene
// are class-wide, so that the objects that ask them work in scenes without a
// manager too; the manager of a new gameplay scene starts them afresh.

#include <optional>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "core/audio/AudioClipDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

class FirstPersonMover;
class GarbageBotEscapeScene;
class GarbageEscapeCutscene;
class GhostWin1Cutscene;
class ConstructionProps;
class OutsideArenaSpawnPoint;
struct EscapedHumanData;

class CutSceneManager : public Singleton<CutSceneManager> {
 public:
  // Set by the scene.
  // The city area of the chapter-two escape, hidden until shown.
  engine::Ref<engine::GameObject> CityEscapeArea;
  // Parts of the city area hidden during the chapter-two escape.
  std::vector<engine::Ref<engine::GameObject>> CityEscapeArea_ThingsToHideInChapter2;
  // The ghost's win scene and the garbage escape of chapter one.
  engine::Ref<GhostWin1Cutscene> GhostWinCutscene;
  engine::Ref<GarbageEscapeCutscene> GarbageEscapeCutScene;
  // The arena's wall in front of the garbage shute, and the same wall with
  // the shute's gap, which stands in its place from the ghost's arrival
  // until the cutscene objects are hidden.
  engine::Ref<engine::GameObject> ArenaWallBeforeShute;
  engine::Ref<engine::GameObject> ArenaWallWithShuteGap;
  // Made for the chapter-two escape; its root carries a GarbageBotEscapeScene.
  engine::Template GarbageBotEscapeSceneTemplate;
  // Made once a level when the ghost lowers the force field; its root
  // carries a GhostLowerForcefieldCutscene.
  engine::Template GhostLowerForcefieldTemplate;
  // The push effect of the construction bay.
  engine::Ref<engine::ParticleSystem> ConstructionPushVFX;
  // Scaffolding for robots built in the arena that came without their own.
  engine::Template ArenaConstructionPropsTemplate;

  // Footage capture with the robots' jumps left out.
  static inline bool IsJumpingDisabledForFootageCapture = false;
  static bool IsInCutscene() { return _isInCutscene; }
  // While set, the game ignores robot deaths: no mind transfer, no death camera.
  static void SetShouldGameIgnoreCharacterDeaths(bool value) { _shouldGameIgnoreCharacterDeaths = value; }
  static bool ShouldGameIgnoreCharactersDying() { return _shouldGameIgnoreCharacterDeaths; }
  // Game footage is being captured (a trailer camera runs).
  static bool IsCapturingGameFootage() { return _isCapturingGameFootage; }
  static void SetCapturingGameFootage(bool capturing) { _isCapturingGameFootage = capturing; }
  // Stores the flag and announces it, also when it did not change.
  static void SetIsInCutscene(bool inCutscene) {
    _isInCutscene = inCutscene;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->Dispatch(inCutscene ? GlobalEvents::CutsceneEntered : GlobalEvents::CutsceneExited);
    }
  }

  // The player's robot turns at once to face the target's position (nothing
  // without a player robot).
  static void InstantlySnapPlayerOrientationTo(engine::Transform* target);
  // Pans the main player's camera to the target and, after the wait in game
  // time, back; the player's input is off meanwhile when asked, and comes
  // back then unless the game is paused.
  static void PanToObjectAndBack(engine::Transform* targetTransform, float timeToWaitBeforePanningBack,
                                 bool disablePlayerInput);

  // Remembers the last object opened from a trigger zone, and when.
  static void SetLastObjectOpenedFromTrigger(engine::Transform* opened) {
    _lastObjectWithDoorOpenedFromTrigger = opened;
    _timeOfLastObjectOpenedFromTrigger = engine::Time::time();
  }
  static engine::Transform* GetLastObjectOpenedFromTrigger() { return _lastObjectWithDoorOpenedFromTrigger.get(); }
  static float GetTimeLastObjectOpenedFromTrigger() { return _timeOfLastObjectOpenedFromTrigger; }
  // A tenth of a second from now, pans the camera to a door opened less than
  // a second before then, and back after a second, the input off meanwhile.
  void PanToAnyDoorJustOpened();

  // The music the next level plays instead of the combat music; the first
  // reader takes it.
  void SetLevelMusicOverride(const AudioClipDefinition& music) { _musicOverride = music; }
  std::optional<AudioClipDefinition> GetAndClearMusicOverride();
  // A speech sequence the next arena construction plays in story mode
  // instead of the level's intro; the first construction that reads it takes it.
  void SetStoryModeFirstLevelIntroSpeechOverride(const std::string& sequenceName) {
    _storyModeFirstLevelIntroSpeechOverride = sequenceName;
  }

  // Builds the robot. In the arena (not business): the main player's build is
  // a cutscene; the robot hangs in its scaffolding, the bay pushes it out at
  // 6 s and gives it back its animators and input at 10 s, while its human's
  // name is announced and the level's intro plays at 7 s. A business build
  // plays at the nearest outside-arena spawn point with its human's upgrades,
  // which sends it into play; with no such point it goes into play at once.
  void StartConstructionSequence(FirstPersonMover* player, bool isBusinessConstruction);
  // The business build that ends in flames: the robot stays in its props with
  // its input off, nothing is announced and no routine runs.
  void StartFatalBusinessConstructionSequence(FirstPersonMover* player);
  bool IsConstructionRunning() const { return static_cast<bool>(_constructionRoutine); }

  // At scene start and level clean-up: the cutscene objects hidden, the
  // garbage escape cleaned up, every scene's face for a speaker forgotten,
  // the chapter-two escape scene destroyed, and a running cutscene ended.
  void HideCutsceneObjects();
  void ShowCityEscapeArea();
  // Once a level: the ghost's scene made and started, the guide arrows to
  // the garbage chute shown.
  void ShowGhostLowerForcefield();
  // The chapter-two escape: the city shown without its chapter-one parts,
  // the emperor on his throne, the escape-bot scene made, the throne TV
  // falling in, and the harvest begun if it had not.
  void StartChapter2EscapeSequence();

  // The previous human's robot as a prop under `container` (whose children go
  // first): in its favourite colour with its sword, neutral, without body,
  // input, camera or movement of its own.
  FirstPersonMover* SpawnPreviousHumanForCutscene(engine::Transform* container,
                                                  const EscapedHumanData& previousHumanEscapeData);

  // The chapter-two garbage-robot escape of the loaded level, if any.
  static GarbageBotEscapeScene* GetGarbageBotEscapeScene();
  static void SetGarbageBotEscapeScene(GarbageBotEscapeScene* scene);

  // The jet effect a robot's hands get while a cutscene flies it.
  static inline engine::Template HandJetTemplate;

  // The bay pushes the robot out along this world velocity.
  static constexpr float kPushVelocityX = -30.0f;
  static constexpr float kPushVelocityY = 5.0f;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine arenaConstructionRoutine(engine::Ref<FirstPersonMover> player);
  engine::Routine businessConstructionRoutine(engine::Ref<FirstPersonMover> player,
                                              engine::Ref<OutsideArenaSpawnPoint> point);
  engine::Routine fitConstructionPose(engine::Ref<FirstPersonMover> player, bool isBusinessConstruction);
  static OutsideArenaSpawnPoint* nearestOutsideArenaSpawnPoint(const FirstPersonMover& player);
  engine::Routine panToAnyDoorJustOpened();
  void stopRunningConstruction();
  void announceName();
  void announceLastName();
  void playFirstLevelintroSpeech();
  void onLevelSpawned();
  ConstructionProps* fitProps(FirstPersonMover& player, bool isBusinessConstruction);

  std::optional<std::string> _storyModeFirstLevelIntroSpeechOverride;
  engine::RoutineHandle _constructionRoutine;
  engine::Ref<FirstPersonMover> _constructedRobot;
  engine::Ref<ConstructionProps> _constructedProps;
  std::optional<AudioClipDefinition> _musicOverride;
  std::string _lastNameToAnnounce;
  bool _hasShownGhostLowerForcefieldCutsceneThisLevel = false;
  bool _hasAddedEventListeners = false;

  static inline engine::Ref<engine::Transform> _lastObjectWithDoorOpenedFromTrigger;
  static inline float _timeOfLastObjectOpenedFromTrigger = -1.0f;
  static inline bool _isInCutscene = false;
  static inline bool _shouldGameIgnoreCharacterDeaths = false;
  static inline bool _isCapturingGameFootage = false;
};
