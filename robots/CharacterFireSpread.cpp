// A robot takes the fire the server spread over its body parts.
#include "engine/Log.h"
#include "robots/Character.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MechBodyPartID.h"

void Character::ProcessFireSpreadEvent(const FireSpreadToken::PartMap& bodyPartOnFireDictionary) {
  for (const auto& [bodyPartID, newFireVoxels] : bodyPartOnFireDictionary) {
    MechBodyPart* part = GetBodyPart(bodyPartID);
    if (part == nullptr) {
      engine::Debug::Log("ProcessFireSpreadEvent: Couldn't find bodypart!!!!!!!!! " + ::ToString(bodyPartID));
      continue;
    }
    // Voxels outside the part's frame are dropped there.
    part->ProcessFireSpreadNetworkEvent(newFireVoxels);
  }
}
