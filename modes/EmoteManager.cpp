#include "modes/EmoteManager.h"

#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/math/Random.h"
#include "engine/ui/Sprite.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlayFabPlayerDataManager.h"
#include "platform/GameplayAchievementManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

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
      if (readFlag(entry, "HasLegsAnimation", emote.HasLegsAnimation, error) &&
          readFlag(entry, "StopOnMove", emote.StopOnMove, error))
        readFlag(entry, "LockedByExclusivePlayerAssignment", emote.LockedByExclusivePlayerAssignment, error);
      if (const auto lock = entry.find("LockedByAchievementID"); error.empty() && lock != entry.end()) {
        if (lock->is_string()) {
          emote.LockedByAchievementID = lock->get<std::string>();
        } else {
          error = "\"LockedByAchievementID\" must be a text";
        }
      }
      // The icon: ui/emotes/<id>.png when we drew one.
      if (error.empty() && !emote.EmoteID.empty())
        emote.ImageSprite = engine::Sprite::LoadFromResource("ui/emotes/" + emote.EmoteID + ".png");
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
  if (!DefaultImageSprite) DefaultImageSprite = engine::Sprite::LoadFromResource("ui/emotes/Default.png");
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

std::string EmoteDefinition::GetDisplayName() const { return LocalizationManager::GetTranslatedString(EmoteID); }

bool EmoteDefinition::IsLocked() const {
  if (LockedByAchievementID.empty()) return false;
  const GameplayAchievementManager* achievements = GameplayAchievementManager::Instance();
  return achievements == nullptr || !achievements->HasUnlockedAchievement(LockedByAchievementID);
}

bool EmoteDefinition::IsVisible() const {
  if (!LockedByExclusivePlayerAssignment) return true;
  const PlayFabPlayerDataManager* players = PlayFabPlayerDataManager::Instance();
  return players != nullptr && players->IsPlayerExclusiveEmoteUnlocked(EmoteID);
}

int EmoteDefinition::CompareByUnlockedStatus(const EmoteDefinition& a, const EmoteDefinition& b) {
  const bool aLocked = a.IsLocked();
  const bool bLocked = b.IsLocked();
  if (aLocked != bLocked) return aLocked ? 1 : -1;
  const auto lower = [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  const std::size_t n = std::min(a.EmoteID.size(), b.EmoteID.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = lower(static_cast<unsigned char>(a.EmoteID[i]));
    const char y = lower(static_cast<unsigned char>(b.EmoteID[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.EmoteID.size() == b.EmoteID.size()) return 0;
  return a.EmoteID.size() < b.EmoteID.size() ? -1 : 1;
}

void EmoteManager::Initialize() {
  _emotesByAchievement.clear();
  for (std::size_t i = 1; i < Emotes.size(); ++i)
    if (!Emotes[i].LockedByAchievementID.empty()) _emotesByAchievement[Emotes[i].LockedByAchievementID] = i;
}

const EmoteDefinition* EmoteManager::GetEmoteUnlockedByAchievement(const std::string& achievementID) const {
  const auto found = _emotesByAchievement.find(achievementID);
  return found == _emotesByAchievement.end() || found->second >= Emotes.size() ? nullptr : &Emotes[found->second];
}

std::vector<const EmoteDefinition*> EmoteManager::GetAllEmotes() const {
  std::vector<const EmoteDefinition*> all;
  for (std::size_t i = 1; i < Emotes.size(); ++i) all.push_back(&Emotes[i]);
  return all;
}

std::vector<const EmoteDefinition*> EmoteManager::GetInactiveEmoteDefinitions() const {
  SettingsManager* settings = SettingsManager::Instance();
  const std::vector<std::string>* selected = settings != nullptr ? settings->GetSelectedEmoteIDs() : nullptr;
  const std::vector<std::string> defaults =
      selected == nullptr ? GetDefaultSelectedEmoteIDs() : std::vector<std::string>();
  const std::vector<std::string>& onWheel = selected != nullptr ? *selected : defaults;
  std::vector<const EmoteDefinition*> library;
  for (const EmoteDefinition& emote : Emotes)
    if (!emote.EmoteID.empty() && emote.IsVisible() &&
        std::find(onWheel.begin(), onWheel.end(), emote.EmoteID) == onWheel.end())
      library.push_back(&emote);
  std::stable_sort(library.begin(), library.end(), [](const EmoteDefinition* a, const EmoteDefinition* b) {
    return EmoteDefinition::CompareByUnlockedStatus(*a, *b) < 0;
  });
  return library;
}

std::string EmoteManager::GetRandomEmoteSpeechSequence(int voiceID) const {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) return std::string();
  std::vector<std::string> kept;
  for (const EmoteDefinition& emote : Emotes) {
    if (emote.EmoteID.empty()) continue;
    std::string name = "PlayerEmote_Voice" + std::to_string(voiceID) + "_" + emote.EmoteID + "-1";
    if (speech->HasSpeechWithNameVariant(name)) kept.push_back(std::move(name));
  }
  if (kept.empty()) return std::string();
  return kept[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kept.size())))];
}

bool EmoteManager::IsEmoteAvailableToPlayer(const std::string& playerId, int index) const {
  if (std::all_of(playerId.begin(), playerId.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return false;
  const EmoteDefinition* emote = GetEmote(index);
  if (emote == nullptr) return false;
  if (!emote->LockedByExclusivePlayerAssignment) return true;
  const PlayFabPlayerDataManager* players = PlayFabPlayerDataManager::Instance();
  return players != nullptr && players->IsPlayerExclusiveEmoteUnlocked(playerId, emote->EmoteID);
}

std::vector<std::pair<const EmoteDefinition*, std::size_t>> EmoteManager::GetActiveEmoteSlots() const {
  std::vector<std::pair<const EmoteDefinition*, std::size_t>> active;
  SettingsManager* settings = SettingsManager::Instance();
  const std::vector<std::string>* selected = settings != nullptr ? settings->GetSelectedEmoteIDs() : nullptr;
  // Before any settings are read the wheel is the default one.
  const std::vector<std::string> defaults =
      selected == nullptr ? GetDefaultSelectedEmoteIDs() : std::vector<std::string>();
  const std::vector<std::string>& ids = selected != nullptr ? *selected : defaults;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (const EmoteDefinition* emote = GetEmoteByID(ids[i]);
        emote != nullptr && !emote->EmoteID.empty() && emote->IsVisible())
      active.emplace_back(emote, i);
  return active;
}

std::vector<const EmoteDefinition*> EmoteManager::GetActiveEmoteDefinitions() const {
  std::vector<const EmoteDefinition*> active;
  for (const auto& [emote, slot] : GetActiveEmoteSlots()) active.push_back(emote);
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
