// Riding another robot, and being grabbed by the garbage robot.
#include "robots/FirstPersonMover.h"

#include "ai/controllers/AIController.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "robots/CharacterModel.h"

// What is here so far: taking a seat on a mount (its rider seat, its team, a
// player's keys handed to it and its AI off) as spawned riders need it; the use key's mounting,
// dismounting, the replicated link and the grab come with the riding moves.
void FirstPersonMover::StartRiding(FirstPersonMover* characterToRide) {
  if (characterToRide == nullptr || characterToRide == this) return;
  _characterWeAreRiding = characterToRide;
  characterToRide->characterRidingUs = this;
  characterToRide->IsPlayerTeam = IsPlayerTeam;
  if (const CharacterModel* mountModel = characterToRide->GetCharacterModel())
    if (engine::Transform* seat = mountModel->RiderContainer.get()) {
      transform()->SetParent(seat, false);
      transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    }
  // A player's keys steer the mount; an AI rider leaves the mount its own AI.
  if (!IsAIControlled()) {
    _forwardKeysToCharacter = characterToRide;
    if (auto* mountAI = characterToRide->GetComponent<AIController>()) mountAI->SetEnabled(false);
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterStartsRiding, this);
}
void FirstPersonMover::tryUseThingsOrDismountCurrentMount(IFPMoveCommandInput& /*moveCommand*/,
                                                          bool /*isFirstExecution*/) {}
void FirstPersonMover::executeGrabbedByGarbageBotCommands(IFPMoveCommandInput& /*moveCommand*/) {}
void FirstPersonMover::onCharacterWeAreRidingIDChanged() {}
void FirstPersonMover::onDanglingChanged() {}
