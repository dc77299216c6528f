#pragma once
// A replicated state that only holds one array of 1023 ints, "NewProperty[]".
// No game code reads or writes it; it is declared so that every peer agrees on
// its type id and key.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/states/NetIntArray.h"

class IBodyPartState : public INetworkState {
 public:
  virtual NetIntArray NewProperty() = 0;
};

class BodyPartState : public engine::net::NetState, public IBodyPartState {
  NET_STATE_BODY(BodyPartState)
  static constexpr int kNewPropertyLength = 1023;
  NetIntArray NewProperty() override { return NetIntArray(*this, 0, kNewPropertyLength); }
};

class BodyPartState_Meta : public engine::net::TypeMeta<BodyPartState> {
 public:
  static constexpr int Id = 72;
  static const BodyPartState_Meta& Instance();

 private:
  BodyPartState_Meta();
};

NET_REGISTER_TYPE(BodyPartState)

namespace NetAssets {
struct BodyPartState {
  static constexpr std::string_view TypeName = "BodyPartState";
  static constexpr const char* NewProperty = "NewProperty[]";
};
}  // namespace NetAssets
