/*
 * Collects descriptor functions as the types' headers declare them and calls them only when a
 * lookup or All needs the descriptors. All the readers walk the one list kept in Functions.
 */
#include "net/schema/NetTypeCatalogue.h"

#include <algorithm>

namespace {
std::vector<NetTypeCatalogue::MetaFunction>& Functions() {
  // A function-local static, so the list exists before the first Add, whichever source file's
  // initialisers run first.
  static std::vector<NetTypeCatalogue::MetaFunction> functions;
  return functions;
}
}  // namespace

bool NetTypeCatalogue::Add(MetaFunction meta) {
  auto& functions = Functions();
  if (std::find(functions.begin(), functions.end(), meta) == functions.end()) functions.push_back(meta);
  // True for a duplicate as well; the value is there so that NET_REGISTER_TYPE has something to
  // initialise its bool with.
  return true;
}

std::vector<const engine::net::TypeDescriptor*> NetTypeCatalogue::All() {
  std::vector<const engine::net::TypeDescriptor*> all;
  for (const MetaFunction f : Functions()) {
    const engine::net::TypeDescriptor* d = &f();
    if (std::find(all.begin(), all.end(), d) == all.end()) all.push_back(d);
  }
  std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->typeId() < b->typeId(); });
  return all;
}

namespace {
// Looks through the declared types without building the sorted list of All().
template <class Matches>
const engine::net::TypeDescriptor* FindFirst(Matches matches) {
  // The search stops at the first match, so descriptors after it are not built.
  for (const NetTypeCatalogue::MetaFunction f : Functions())
    if (const engine::net::TypeDescriptor& d = f(); matches(d)) return &d;
  return nullptr;
}
}  // namespace

const engine::net::TypeDescriptor* NetTypeCatalogue::FindById(int typeId) {
  return FindFirst([typeId](const engine::net::TypeDescriptor& d) { return d.typeId() == typeId; });
}

const engine::net::TypeDescriptor* NetTypeCatalogue::FindByName(std::string_view name) {
  return FindFirst([name](const engine::net::TypeDescriptor& d) { return d.name() == name; });
}
