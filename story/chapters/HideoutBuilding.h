#pragma once
// The hideout at the end of chapter two's escape. The carrying garbage robot
// flies the hideout's own travel points to its shaft and drops the player;
// below, the first escaped human waits, the player's robot is put beside
// him, and the hideout's animation shows the station exploding and then the
// chapter's end panel.

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class Animator;
}
class CharacterModel;
class FirstPersonMover;

class HideoutBuilding : public engine::Behaviour {
 public:
  // The way into the shaft, in order.
  std::vector<engine::Ref<engine::Transform>> GarbageBotTravelPoints;
  // Hidden at run time.
  engine::Ref<engine::GameObject> TravelPointsRoot;
  // Where the first escaped human's robot stands.
  engine::Ref<engine::Transform> PreviousHumanContainer;
  // Where the player's robot is put after the drop.
  engine::Ref<engine::Transform> PlayerContainer;
  float PlayerParentMoveTime = 0.5f;
  // The room under the shaft; state "PlayerFallsDown".
  engine::Ref<engine::Animator> UnderRoomAnimator;
  // Where the player's camera goes.
  engine::Ref<engine::Transform> CameraHolder;
  float CameraReparentTime = 0.5f;

  // The travel point at the current index; none past the end.
  engine::Transform* GetCurrentTravelTarget() const {
    return _currentTravelPointIndex < GarbageBotTravelPoints.size()
               ? GarbageBotTravelPoints[_currentTravelPointIndex].get()
               : nullptr;
  }
  // Advances without bound: past the end the target stays none.
  void AdvanceToNextTravelTarget() { ++_currentTravelPointIndex; }

  // Starts the hideout's scene for the player's robot dropped into the shaft.
  void OnPlayerDroppedByGarbageBot();

  FirstPersonMover* GetDroppedPlayer() const { return _droppedPlayer.get(); }
  int GetTimesDropped() const { return _timesDropped; }
  FirstPersonMover* GetPreviousHumanRobot() const { return _prevHumanRobot.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::size_t _currentTravelPointIndex = 0;
  engine::Ref<CharacterModel> _playerCharacterModel;
  engine::Ref<CharacterModel> _prevHumanCharacterModel;
  engine::Ref<FirstPersonMover> _prevHumanRobot;
  engine::Ref<FirstPersonMover> _droppedPlayer;
  int _timesDropped = 0;
};

// The two hooks of the hideout's animation.
class HideoutAnimationTrigger : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  HideoutAnimationTrigger();
  void ExplodeStation();
  void ShowReturnToMainMenuUI();

  VORNAK_LEVEL_EDITOR_FIELDS(HideoutAnimationTrigger)
};
