#include "net/schema/NetTypeCatalogue.h"

#include <algorithm>

namespace {
std::vector<NetTypeCatalogue::MetaFunction>& Functions() {
  static std::vector<NetTypeCatalogue::MetaFunction> functions;
  return functions;
}
}  // namespace

bool NetTypeCatalogue::Add(MetaFunction meta) {
  auto& functions = Functions();
  if (std::find(functions.begin(), functions.end(), meta) == functions.end()) functions.push_back(meta);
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

const engine::net::TypeDescriptor* NetTypeCatalogue::FindById(int typeId) {
  for (const auto* d : All())
    if (d->typeId() == typeId) return d;
  return nullptr;
}

const engine::net::TypeDescriptor* NetTypeCatalogue::FindByName(std::string_view name) {
  for (const auto* d : All())
    if (d->name() == name) return d;
  return nullptr;
}
