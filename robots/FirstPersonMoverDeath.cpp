// Death and mind transfer of a humanoid robot.
#include "robots/FirstPersonMover.h"

// The transfer and the player's garbage pusher come with the death sequence.
void FirstPersonMover::tryTransferConsciousness(IFPMoveCommandInput& /*moveCommand*/, bool /*isFirstExecution*/) {}
void FirstPersonMover::refreshPlayerGarbagePusher() {}
void FirstPersonMover::onPlayerPushesGarbageSettingUpdated() { refreshPlayerGarbagePusher(); }
