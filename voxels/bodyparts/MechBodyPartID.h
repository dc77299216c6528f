#pragma once
// The identity of a body part inside its robot (the name of the part's parent
// object and the part's kind; the record itself travels in fire messages and
// saves) and its text form: Name, one blank, the name of the kind.
#include <cstddef>
#include <string>
#include <string_view>

#include "online/FireSpreadToken.h"
#include "voxels/MechBodyPartType.h"

// The value's name ("Torso"); empty for a value outside the list.
std::string_view MechBodyPartTypeName(MechBodyPartType type);

inline MechBodyPartID MakeMechBodyPartID(std::string name, MechBodyPartType type) {
  return MechBodyPartID(std::move(name), static_cast<int>(type));
}
inline MechBodyPartType TypeOf(const MechBodyPartID& id) { return static_cast<MechBodyPartType>(id.Type); }
// Name, one blank, then the name of the type value (its number when it has none).
std::string ToString(const MechBodyPartID& id);
// The string hash of the text form.
std::size_t GetHashCode(const MechBodyPartID& id);
