#pragma once
// The type key of every entity state under the name of the state's
// interface ("ISawBladeState"), the same 16 bytes its descriptor answers.

#include <string_view>

#include "engine/net/TypeDescriptor.h"

struct StateSerializerTypeIds {
  // Null when no state of the schema has that interface name.
  static const engine::net::TypeKey* Find(std::string_view interfaceName);
};
