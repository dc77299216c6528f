/*
 * Registers the eight token types included here with the engine's protocol token registry, in one
 * call. A further token type needs both its header and its own Register line, since nothing here
 * finds types by itself; the type is passed as the template argument.
 */
#include "online/ProtocolTokenRegistration.h"

#include "online/ByteArrayProtocolToken.h"
#include "online/ConnectProtocolToken.h"
#include "online/FireSpreadToken.h"
#include "online/ULongListToken.h"
#include "online/UpgradeCollectionToken.h"
#include "online/Vector3ListToken.h"
#include "online/VornakRoomProtocolToken.h"
#include "online/VoxelPositionsToken.h"

void ProtocolTokenRegistration::RegisterAll() {
  using engine::net::ProtocolTokenRegistry;
  ProtocolTokenRegistry::Register<VornakRoomProtocolToken>();
  ProtocolTokenRegistry::Register<ConnectProtocolToken>();
  ProtocolTokenRegistry::Register<VoxelPositionsToken>();
  ProtocolTokenRegistry::Register<UpgradeCollectionToken>();
  ProtocolTokenRegistry::Register<FireSpreadToken>();
  ProtocolTokenRegistry::Register<Vector3ListToken>();
  ProtocolTokenRegistry::Register<ULongListToken>();
  ProtocolTokenRegistry::Register<ByteArrayProtocolToken>();
}
