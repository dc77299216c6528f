/*
 * Keeps the network scenes in two maps, name to index and index to name, plus a list in the order
 * of adding. All access goes through lookups, which creates the tables with the two built-in
 * scenes on first use; lookups of unknown scenes throw.
 */
#include "net/schema/NetScenes.h"

#include <stdexcept>

namespace {
void Add(std::map<std::string, int>& names, std::map<int, std::string>& indexes, std::vector<std::string>& order,
         std::int16_t prefix, std::int16_t id, const std::string& name) {
  // The prefix fills the upper 16 bits and the id the lower: prefix 1 with id 2 gives 65538.
  const int index =
      static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(prefix)) << 16) | static_cast<int>(id);
  // Both checks come before the first insertion, so a rejected duplicate leaves the tables in
  // step.
  if (names.count(name)) throw std::invalid_argument("scene already listed: " + name);
  if (indexes.count(index)) throw std::invalid_argument("scene index already listed: " + std::to_string(index));
  names.emplace(name, index);
  indexes.emplace(index, name);
  order.push_back(name);
}
}  // namespace

NetScenes::Lookups& NetScenes::lookups() {
  // Built once and never freed, so returned references stay valid until the program ends.
  static Lookups* const l = [] {
    auto* made = new Lookups();
    Add(made->nameLookup, made->indexLookup, made->order, 0, 0, SplashScreen);
    Add(made->nameLookup, made->indexLookup, made->order, 0, 1, Gameplay);
    return made;
  }();
  return *l;
}

void NetScenes::AddScene(std::int16_t prefix, std::int16_t id, const std::string& name) {
  Lookups& l = lookups();
  Add(l.nameLookup, l.indexLookup, l.order, prefix, id, name);
}
const std::vector<std::string>& NetScenes::AllScenes() { return lookups().order; }

int NetScenes_Internal::GetSceneIndex(const std::string& name) {
  const auto& l = NetScenes::lookups();
  const auto it = l.nameLookup.find(name);
  if (it == l.nameLookup.end()) throw std::out_of_range("no network scene named " + name);
  return it->second;
}

const std::string& NetScenes_Internal::GetSceneName(int index) {
  const auto& l = NetScenes::lookups();
  const auto it = l.indexLookup.find(index);
  if (it == l.indexLookup.end()) throw std::out_of_range("no network scene with index " + std::to_string(index));
  return it->second;
}
