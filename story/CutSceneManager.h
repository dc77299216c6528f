#pragma once
// Whether a cutscene is running: the cutscenes set and clear the flag, and it
// tells the rest of the game through "CutsceneEntered" and "CutsceneExited";
// whether game footage is being captured; and the last door a trigger opened,
// with when.

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

class FirstPersonMover;
class GarbageBotEscapeScene;

class CutSceneManager {
 public:
  // Footage capture with the robots' jumps left out.
  static inline bool IsJumpingDisabledForFootageCapture = false;
  static bool IsInCutscene() { return _isInCutscene; }
  // While set, the game ignores robot deaths: no mind transfer, no death camera.
  static void SetShouldGameIgnoreCharacterDeaths(bool value) { _shouldGameIgnoreCharacterDeaths = value; }
  static bool ShouldGameIgnoreCharactersDying() { return _shouldGameIgnoreCharacterDeaths; }
  // Game footage is being captured (a trailer camera runs).
  static bool IsCapturingGameFootage() { return _isCapturingGameFootage; }
  static void SetCapturingGameFootage(bool capturing) { _isCapturingGameFootage = capturing; }
  static void SetIsInCutscene(bool inCutscene) {
    _isInCutscene = inCutscene;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->Dispatch(inCutscene ? GlobalEvents::CutsceneEntered : GlobalEvents::CutsceneExited);
    }
  }

  // The player's robot turns at once to face the target's position (nothing
  // without a player robot).
  static void InstantlySnapPlayerOrientationTo(engine::Transform* target);
  // Pans the player's camera to the target and, after the wait in game time,
  // back; the player's input is off meanwhile when asked.
  static void PanToObjectAndBack(engine::Transform* targetTransform, float timeToWaitBeforePanningBack,
                                 bool disablePlayerInput);

  // Remembers the last object opened from a trigger zone, and when.
  static void SetLastObjectOpenedFromTrigger(engine::Transform* opened) {
    _lastObjectOpenedFromTrigger = opened;
    _timeLastObjectOpenedFromTrigger = engine::Time::time();
  }
  static engine::Transform* GetLastObjectOpenedFromTrigger() { return _lastObjectOpenedFromTrigger.get(); }
  static float GetTimeLastObjectOpenedFromTrigger() { return _timeLastObjectOpenedFromTrigger; }

  // Builds the robot. A robot built outside the arena gets its human's
  // upgrades and plays the construction at the nearest outside-arena spawn
  // point, which sends it into play; otherwise (and with no such point) it
  // goes into play at once: its player input on as the main player, else its
  // AI, and combat starts if the round has not. The construction pose comes
  // with the story scenes.
  static void StartConstructionSequence(FirstPersonMover* player, bool isBusinessConstruction);

  // The chapter-two garbage-robot escape of the loaded level, if any.
  static GarbageBotEscapeScene* GetGarbageBotEscapeScene();
  static void SetGarbageBotEscapeScene(GarbageBotEscapeScene* scene);

  // The jet effect a robot's hands get while a cutscene flies it.
  static inline engine::Template HandJetTemplate;

 private:
  static inline engine::Ref<engine::Transform> _lastObjectOpenedFromTrigger;
  static inline float _timeLastObjectOpenedFromTrigger = -1.0f;
  static inline bool _isInCutscene = false;
  static inline bool _shouldGameIgnoreCharacterDeaths = false;
  static inline bool _isCapturingGameFootage = false;
};
