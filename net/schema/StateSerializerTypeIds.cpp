/*
 * Maps an interface name to a catalogued state's type key.
 */
#include "net/schema/StateSerializerTypeIds.h"

#include "net/schema/AllNetTypes.h"
#include "net/schema/NetTypeCatalogue.h"

const engine::net::TypeKey* StateSerializerTypeIds::Find(std::string_view interfaceName) {
  if (interfaceName.size() < 2 || interfaceName.front() != 'I') return nullptr;
  const auto* d = NetTypeCatalogue::FindByName(interfaceName.substr(1));
  // "IFPMoveCommand" gives null here: FPMoveCommand is a command, not a state.
  return d && d->kind() == engine::net::TypeKind::State ? &d->typeKey() : nullptr;
}
