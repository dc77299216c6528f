/*
 * Builds, on first use, the one descriptor that lists the co-op state's properties in index order.
 */
#include "net/schema/states/ArenaCoopManagerState.h"

using engine::net::PropertyDescriptor;

const ArenaCoopManagerState_Meta& ArenaCoopManagerState_Meta::Instance() {
  // Static initialisation runs once even if several threads call first, and the object is never
  // deleted, so references stay valid through program exit.
  static const ArenaCoopManagerState_Meta* const instance = new ArenaCoopManagerState_Meta();
  return *instance;
}

ArenaCoopManagerState_Meta::ArenaCoopManagerState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(129, 56, 205, 55, 236, 74, 135, 73, 174, 148, 213, 123, 221, 213, 194, 103),
               "ArenaCoopManagerState") {
  // Call order must match the indices in the header's list: this is 0 and ActiveChallengeID is 12.
  // A property inserted midway moves each later one up, so their header indices must move too.
  AddProperty(PropertyDescriptor::Int("NumLevelsWon"));
  AddProperty(PropertyDescriptor::Bool("HasRoundStarted"));
  AddProperty(PropertyDescriptor::Bool("HasWonRound"));
  AddProperty(PropertyDescriptor::Bool("HasLostGame"));
  AddProperty(PropertyDescriptor::Int("SharedNumClones"));
  AddProperty(PropertyDescriptor::Bool("IsGarbageDoorOpen"));
  AddProperty(PropertyDescriptor::Bool("IsWaitingForInviteConfiguration"));
  AddProperty(PropertyDescriptor::Bool("IsFriendlyFireOn"));
  AddProperty(PropertyDescriptor::Bool("IsCloneUpgradeAllowed"));
  AddProperty(PropertyDescriptor::Bool("IsWaitingForPlayersToJoin"));
  AddProperty(PropertyDescriptor::Bool("ArenaPreviewCameraActive"));
  AddProperty(PropertyDescriptor::Float("UpgradeTimerStartTime"));
  AddProperty(PropertyDescriptor::String("ActiveChallengeID"));
}
