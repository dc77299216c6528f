#pragma once
// A network object declared with the schema for the burning voxels of a body
// part: 100 int slots "VoxelsOnFire[]" and an int "MaxIndex" beside them. No
// game code uses it; the class itself is the type that instances match.

#include <cstdint>

#include "engine/net/NetObject.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/states/NetIntArray.h"

class BodyPartOnFire : public engine::net::NetObject {
 public:
  static constexpr int kVoxelsOnFireLength = 100;
  static constexpr int kMaxIndexWireIndex = kVoxelsOnFireLength;

  explicit BodyPartOnFire(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}

  NetIntArray VoxelsOnFire() { return NetIntArray(*this, 0, kVoxelsOnFireLength); }
  std::int32_t MaxIndex() const { return GetInt(kMaxIndexWireIndex); }
  void SetMaxIndex(std::int32_t value) { SetInt(kMaxIndexWireIndex, value); }
};

class BodyPartOnFire_Meta : public engine::net::TypeMeta<BodyPartOnFire> {
 public:
  static constexpr int Id = 85;
  static const BodyPartOnFire_Meta& Instance();

 private:
  BodyPartOnFire_Meta();
};

NET_REGISTER_TYPE(BodyPartOnFire)

namespace NetAssets {
struct BodyPartOnFire {
  static constexpr std::string_view TypeName = "BodyPartOnFire";
  static constexpr const char* VoxelsOnFire = "VoxelsOnFire[]";
  static constexpr const char* MaxIndex = "MaxIndex";
};
}  // namespace NetAssets
