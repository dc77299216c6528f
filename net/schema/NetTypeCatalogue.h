#pragma once
// Every network type of the schema, gathered at start-up from the types' own
// headers (NET_REGISTER_TYPE). The registration at network start reads it;
// so a new type joins the schema by declaring itself in its own header, and
// no central list is edited.

#include <string_view>
#include <vector>

#include "engine/net/TypeDescriptor.h"

class NetTypeCatalogue {
 public:
  using MetaFunction = const engine::net::TypeDescriptor& (*)();

  // Adds a type's descriptor function (the descriptor is built on first use);
  // adding the same function twice keeps one entry.
  static bool Add(MetaFunction meta);
  // The descriptors of every declared type (built now if not yet).
  static std::vector<const engine::net::TypeDescriptor*> All();
  static const engine::net::TypeDescriptor* FindById(int typeId);
  static const engine::net::TypeDescriptor* FindByName(std::string_view name);
};

// In a type's header, after its _Meta class: declares the type to the catalogue.
#define NET_REGISTER_TYPE(Type)         \
  inline const bool Type##_Registered = \
      NetTypeCatalogue::Add(+[]() -> const engine::net::TypeDescriptor& { return Type##_Meta::Instance(); });
