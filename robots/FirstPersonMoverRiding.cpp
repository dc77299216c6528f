// Riding another robot, and being grabbed by the garbage robot.
#include "robots/FirstPersonMover.h"

// Mounting, dismounting and the grab come with the fighting moves.
void FirstPersonMover::StartRiding(FirstPersonMover* /*characterToRide*/) {}
void FirstPersonMover::tryUseThingsOrDismountCurrentMount(IFPMoveCommandInput& /*moveCommand*/,
                                                          bool /*isFirstExecution*/) {}
void FirstPersonMover::executeGrabbedByGarbageBotCommands(IFPMoveCommandInput& /*moveCommand*/) {}
void FirstPersonMover::onCharacterWeAreRidingIDChanged() {}
void FirstPersonMover::onDanglingChanged() {}
