#pragma once
// The emote catalogue: what the settings record needs of it so far (the
// default wheel, a check of stored ids, a random voice and the pitch range).
// These read only the catalogue's data and may run before the manager's own
// start-up.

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
  std::vector<EmoteDefinition> Emotes;
  // How many emotes the wheel holds by default.
  int MaxNumActiveEmotes = 0;
  int NumVoiceAlternatives = 0;
  MinMaxRange PitchLimits;

  // Every id names an emote of the catalogue.
  bool AreEmotesValid(const std::vector<std::string>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
      return std::any_of(Emotes.begin(), Emotes.end(), [&](const EmoteDefinition& e) { return e.EmoteID == id; });
    });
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
    if (emoteID.empty()) return nullptr;
    for (const EmoteDefinition& emote : Emotes)
      if (emote.EmoteID == emoteID) return &emote;
    return nullptr;
  }
  // The robot plays the emote, when both exist and the robot is attached and alive.
  void TriggerEmoteForPlayer(FirstPersonMover* player, const EmoteDefinition* emote) const;
  // Uniform from 1 up to NumVoiceAlternatives - 1.
  int GetRandomVoiceID() const { return engine::Random::Range(1, std::max(2, NumVoiceAlternatives)); }
};
