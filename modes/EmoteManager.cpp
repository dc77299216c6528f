#include "modes/EmoteManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/SettingsManager.h"

using Json = nlohmann::json;

namespace {

bool readFlag(const Json& entry, const char* key, bool& value, std::string& error) {
  const auto found = entry.find(key);
  if (found == entry.end()) return true;
  if (!found->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  value = found->get<bool>();
  return true;
}

}  // namespace

bool EmoteManager::LoadTable(const std::string& path, std::vector<std::string>& errors) {
  const std::optional<std::string> text = engine::Resources::TryLoadText(path);
  if (!text) {
    errors.push_back(path + ": not found");
    return false;
  }
  const Json root = Json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    errors.push_back(path + ": not a JSON object");
    return false;
  }
  const auto list = root.find("Emotes");
  if (list == root.end() || !list->is_array()) {
    errors.push_back(path + ": \"Emotes\" must be a list");
    return false;
  }
  std::vector<EmoteDefinition> table(1);  // position 0: no emote
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const auto id = entry.is_object() ? entry.find("EmoteID") : entry.end();
    std::string error;
    EmoteDefinition emote;
    if (!entry.is_object() || id == entry.end() || !id->is_string()) {
      error = "\"EmoteID\" must be a text";
    } else {
      emote.EmoteID = id->get<std::string>();
      if (readFlag(entry, "HasLegsAnimation", emote.HasLegsAnimation, error))
        readFlag(entry, "StopOnMove", emote.StopOnMove, error);
    }
    if (error.empty() && i > 0 && emote.EmoteID.empty()) error = "only the first entry may be empty";
    if (error.empty() && i > 0 && std::any_of(table.begin(), table.end(), [&](const EmoteDefinition& other) {
          return other.EmoteID == emote.EmoteID;
        }))
      error = "\"" + emote.EmoteID + "\" is there twice";
    if (!error.empty()) {
      errors.push_back(path + ": emote " + std::to_string(i) + ": " + error);
      return false;
    }
    if (i == 0 && emote.EmoteID.empty()) continue;  // the file's own empty slot
    table.push_back(std::move(emote));
  }
  Emotes = std::move(table);
  const auto number = [&](const char* key, int fallback) {
    const auto found = root.find(key);
    return found != root.end() && found->is_number_integer() ? found->get<int>() : fallback;
  };
  MaxNumActiveEmotes = number("MaxNumActiveEmotes", MaxNumActiveEmotes);
  NumVoiceAlternatives = number("NumVoiceAlternatives", NumVoiceAlternatives);
  if (const auto pitch = root.find("PitchLimits"); pitch != root.end() && pitch->is_object()) {
    PitchLimits.Min = pitch->value("Min", PitchLimits.Min);
    PitchLimits.Max = pitch->value("Max", PitchLimits.Max);
  }
  return true;
}

std::vector<const EmoteDefinition*> EmoteManager::GetActiveEmoteDefinitions() const {
  std::vector<const EmoteDefinition*> active;
  SettingsManager* settings = SettingsManager::Instance();
  const std::vector<std::string>* selected = settings != nullptr ? settings->GetSelectedEmoteIDs() : nullptr;
  // Before any settings are read the wheel is the default one.
  const std::vector<std::string> defaults =
      selected == nullptr ? GetDefaultSelectedEmoteIDs() : std::vector<std::string>();
  for (const std::string& id : selected != nullptr ? *selected : defaults)
    if (const EmoteDefinition* emote = GetEmoteByID(id); emote != nullptr && !emote->EmoteID.empty())
      active.push_back(emote);
  return active;
}

void EmoteManager::TriggerEmoteForLocalPlayer(const EmoteDefinition* emote) const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  TriggerEmoteForPlayer(tracker != nullptr ? tracker->GetPlayerRobot() : nullptr, emote);
}

void EmoteManager::TriggerEmoteForPlayer(FirstPersonMover* robot, const EmoteDefinition* emote) const {
  if (robot == nullptr || !robot->IsAttachedAndAlive()) return;
  int index = -1;
  for (std::size_t i = 0; i < Emotes.size(); ++i)
    if (&Emotes[i] == emote) index = static_cast<int>(i);
  robot->SetActiveEmoteIndex(index);
}
