// Kicks, falls, stun and getting up of a humanoid robot.
#include "robots/FirstPersonMover.h"

// The kick and the fall come with the fighting moves.
void FirstPersonMover::tryKick(const engine::Vector3& /*moveDirection*/, IFPMoveCommandInput& /*moveCommand*/,
                               bool /*isFirstExecution*/, bool /*isOwner*/) {}
void FirstPersonMover::tryGetUpFromFall(IFPMoveCommandInput& /*moveCommand*/, bool /*isFirstExecution*/,
                                        bool /*isOwner*/) {}
void FirstPersonMover::stopFallingFromGroundCollision(bool /*isOwner*/) {}
void FirstPersonMover::onLatestKickServerFrameChanged() {}
void FirstPersonMover::onIsFallingChanged() {}
void FirstPersonMover::onIsStunnedChanged() {}
void FirstPersonMover::onGetUpCountChanged() {}
void FirstPersonMover::onIsOnFloorFromKickChanged() {}
