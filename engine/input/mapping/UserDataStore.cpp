/*
 * Saves and restores the players' input maps as JSON text, one key-value pair per map. Save and
 * Load both walk every map the players hold at that moment and build the same key for it, so a
 * stored pair is found only if the player already has the matching map. Load overwrites maps in
 * place, and one unreadable value does not stop the others.
 */
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/input/mapping/InputMapping.h"

namespace engine::mapping {

namespace {

// A pad is named by its hardware GUID instead of its controller id, so its bindings do not depend
// on the id it was given. A pad that is not found or has no GUID uses "Joystick".
std::string controllerKey(const ControllerMap& map) {
  if (map.controllerType != ControllerType::Joystick) return ControllerTypeName(map.controllerType);
  const Controller* c = InputMapping::GetController(ControllerType::Joystick, map.controllerId);
  return c != nullptr && !c->hardwareTypeGuid().empty() ? c->hardwareTypeGuid() : "Joystick";
}

std::string writeMap(const ControllerMap& map) {
  nlohmann::json elements = nlohmann::json::array();
  for (const ActionElementMap& e : map.elementMaps) {
    elements.push_back({{"action", e.actionId},
                        {"element", e.elementIdentifierId},
                        {"name", e.elementIdentifierName},
                        {"axis", e.elementType == ElementType::Axis},
                        {"negative", e.axisContribution == Pole::Negative},
                        {"invert", e.invert},
                        {"enabled", e.enabled}});
  }
  return nlohmann::json{{"enabled", map.enabled}, {"elements", elements}}.dump();
}

void readMap(const std::string& text, ControllerMap& map) {
  const nlohmann::json root = nlohmann::json::parse(text);
  // Elements are collected aside, so an exception thrown halfway leaves the player's map as it
  // was.
  std::vector<ActionElementMap> read;
  for (const nlohmann::json& e : root.at("elements")) {
    ActionElementMap m;
    m.controllerType = map.controllerType;
    m.actionId = e.at("action").get<int>();
    m.elementIdentifierId = e.at("element").get<int>();
    m.elementIdentifierName = e.value("name", std::string());
    m.elementType = e.value("axis", false) ? ElementType::Axis : ElementType::Button;
    m.axisContribution = e.value("negative", false) ? Pole::Negative : Pole::Positive;
    m.invert = e.value("invert", false);
    m.enabled = e.value("enabled", true);
    if (map.controllerType == ControllerType::Keyboard) {
      // Keyboard ids are key codes; one without a name rejects the whole map.
      if (KeyCodeName(static_cast<KeyCode>(m.elementIdentifierId)).empty())
        throw std::runtime_error("unknown key " + std::to_string(m.elementIdentifierId));
      m.keyCode = static_cast<KeyCode>(m.elementIdentifierId);
    }
    read.push_back(std::move(m));
  }
  // Read before the elements are moved in, because a value of the wrong type throws here. A
  // missing value keeps the current state.
  map.enabled = root.value("enabled", map.enabled);
  map.elementMaps = std::move(read);
}

}  // namespace

// For player "Player0", a pad without a GUID and category 2, the key is "Player0|", the type name,
// then "|Joystick|2".
std::string UserDataStore::MapKey(const Player& player, ControllerType type, const std::string& key, int categoryId) {
  return player.name() + "|" + ControllerTypeName(type) + "|" + key + "|" + std::to_string(categoryId);
}

int UserDataStore::Load() {
  int count = 0;
  for (int i = 0; i < InputMapping::playerCount(); ++i) {
    Player* player = InputMapping::GetPlayer(i);
    for (ControllerMap& map : player->maps()) {
      const std::string key = MapKey(*player, map.controllerType, controllerKey(map), map.categoryId);
      if (!HasKey(key)) continue;
      try {
        readMap(GetString(key), map);
        // Reached only when readMap did not throw, so skipped maps are not counted.
        ++count;
      } catch (const std::exception& e) {
        Debug::LogWarning("The saved input map {} cannot be read ({}); its default stays", key, e.what());
      }
    }
  }
  return count;
}

void UserDataStore::Save() {
  for (int i = 0; i < InputMapping::playerCount(); ++i) {
    const Player* player = InputMapping::GetPlayer(i);
    for (const ControllerMap& map : player->maps())
      SetString(MapKey(*player, map.controllerType, controllerKey(map), map.categoryId), writeMap(map));
  }
  CommitSave();
}

}  // namespace engine::mapping
