#pragma once
// The emote catalogue: the table of emotes (data/templates/EmoteManager.json),
// the default wheel, a check of stored ids, a random voice and the pitch
// range, the emotes the local player put on the wheel, and turning a chosen
// emote into the robot's replicated emote index. The catalogue's own queries
// read only its data and may run before the manager's start-up.

#include <algorithm>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/util/MinMaxRange.h"
#include "engine/math/Random.h"

class FirstPersonMover;

// One emote of the catalogue; position 0 is the empty slot.
class EmoteDefinition {
 public:
  std::string EmoteID;
  // The legs play the emote too (else they keep walking or standing).
  bool HasLegsAnimation = false;
  // The emote ends when the robot moves.
  bool StopOnMove = false;
};

class EmoteManager : public Singleton<EmoteManager> {
 public:
  static constexpr const char* DefaultPath = "templates/EmoteManager.json";

  std::vector<EmoteDefinition> Emotes;
  // How many emotes the wheel holds by default.
  int MaxNumActiveEmotes = 0;
  int NumVoiceAlternatives = 0;
  MinMaxRange PitchLimits;

  // Replaces the table by the file's. A missing or malformed file, or an
  // entry that is not an emote, is reported in errors and leaves the table
  // as it was; position 0 is always the empty slot.
  bool LoadTable(const std::string& path, std::vector<std::string>& errors);

  // Every id names an emote of the catalogue.
  bool AreEmotesValid(const std::vector<std::string>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return GetEmoteByID(id) != nullptr; });
  }
  // The first MaxNumActiveEmotes non-empty ids in catalogue order.
  std::vector<std::string> GetDefaultSelectedEmoteIDs() const {
    std::vector<std::string> ids;
    for (const EmoteDefinition& emote : Emotes) {
      if (static_cast<int>(ids.size()) >= MaxNumActiveEmotes) break;
      if (!emote.EmoteID.empty()) ids.push_back(emote.EmoteID);
    }
    return ids;
  }
  // The emote at that index; none for 0 (the empty slot), below or beyond the table.
  const EmoteDefinition* GetEmote(int index) const {
    if (index <= 0 || index >= static_cast<int>(Emotes.size())) return nullptr;
    return &Emotes[static_cast<std::size_t>(index)];
  }
  // The emote with that id (never the empty slot), or none.
  const EmoteDefinition* FindEmote(const std::string& emoteID) const {
    return emoteID.empty() ? nullptr : GetEmoteByID(emoteID);
  }
  // The first entry with exactly that id, or none.
  const EmoteDefinition* GetEmoteByID(const std::string& id) const {
    for (const EmoteDefinition& emote : Emotes)
      if (emote.EmoteID == id) return &emote;
    return nullptr;
  }
  // The local player's wheel: the entry of each selected id in order (the
  // default wheel while no settings are read); ids without an entry are
  // skipped (the stored list stays as it is).
  std::vector<const EmoteDefinition*> GetActiveEmoteDefinitions() const;
  // Uniform from 1 up to NumVoiceAlternatives - 1.
  int GetRandomVoiceID() const { return engine::Random::Range(1, std::max(2, NumVoiceAlternatives)); }

  // Asks for the emote on the local player's robot.
  void TriggerEmoteForLocalPlayer(const EmoteDefinition* emote) const;
  // Asks for the emote (by its position in the table, -1 when it is not one
  // of the table's) on a robot that exists, is attached and lives.
  void TriggerEmoteForPlayer(FirstPersonMover* robot, const EmoteDefinition* emote) const;
};
