// The bow and grenades of a humanoid robot.
#include "robots/FirstPersonMover.h"

// Drawing, loosing and throwing come with the fighting moves.
void FirstPersonMover::tryExecuteBowCommands(IFPMoveCommandInput& /*moveCommand*/, bool /*isFirstExecution*/,
                                             bool /*isOwner*/) {}
void FirstPersonMover::tryExecuteGrenadeCommands(IFPMoveCommandInput& /*moveCommand*/, bool /*isFirstExecution*/,
                                                 bool /*isOwner*/) {}
void FirstPersonMover::stopSlowMoAiming() { _isSlowMoAiming = false; }
void FirstPersonMover::unequipNockedArrow() {}
void FirstPersonMover::onNockedArrowRotationChanged() {}
void FirstPersonMover::CreateArrowAndDrawBow(int /*arrowID*/) {}
void FirstPersonMover::ProcessFireArrowEvent(const FireArrowEvent& /*fireArrowEvent*/) {}
