/*
 * Describes the client's cut report and filters its voxel list before the server relays it.
 */
#include "net/schema/events/BodyPartDamageClientEvent.h"

#include "engine/Log.h"
#include "online/VoxelPositionsToken.h"

using engine::net::PropertyDescriptor;

const BodyPartDamageClientEvent_Meta& BodyPartDamageClientEvent_Meta::Instance() {
  static const BodyPartDamageClientEvent_Meta* const instance = new BodyPartDamageClientEvent_Meta();
  return *instance;
}

BodyPartDamageClientEvent_Meta::BodyPartDamageClientEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(86, 79, 82, 78, 37, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 55), "BodyPartDamageClientEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // Shares the cut's eleven properties, slots 0 to 10, with BodyPartDamageEvent. ClientEventID
  // must therefore follow them to get slot 11.
  BodyPartDamageEvent_Meta::AddCutProperties(*this);
  AddProperty(PropertyDescriptor::Int("ClientEventID"));
}

int BodyPartDamageClientEvent::DropVoxelsOutside(int voxelCount) {
  // The leading :: names the token type, which the accessor of the same name hides inside this
  // class.
  auto* token = dynamic_cast<::VoxelPositionsToken*>(VoxelPositionsToken());
  if (!token) return 0;
  // True also drops repeated indices, so the list cannot outgrow the part.
  const int dropped = token->KeepIndicesWithin(voxelCount, true);
  if (dropped > 0)
    engine::Debug::LogWarning(
        "BodyPartDamageClientEvent {} for {}: dropped {} voxel indices outside its {} voxels or repeated",
        ClientEventID(), BodyPartName(), dropped, voxelCount);
  return dropped;
}
