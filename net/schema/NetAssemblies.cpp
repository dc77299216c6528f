/*
 * Returns a view of a fixed static table, so the span stays valid after the call.
 */
#include "net/schema/NetAssemblies.h"

std::span<const std::string_view> NetAssemblies::AllAssemblies() {
  static constexpr std::string_view modules[] = {
      "vornak_core",        "vornak_net_schema", "vornak_online",    "vornak_voxels",
      "vornak_engine_core", "vornak_engine_net", "vornak_engine_ui",
  };
  return modules;
}
