#pragma once
// The emote catalogue: the table of emotes (data/templates/EmoteManager.json)
// with their icons, achievement locks and backend-assigned exclusives; the
// default wheel, a check of stored ids, a random voice and the pitch range,
// the emotes the local player put on the wheel and the library of the
// others, a random voice line for the settings' preview, which emote an
// achievement unlocks, whether a player may play an emote (the server's
// check), and turning a chosen emote into the robot's replicated emote
// index. The catalogue's own queries read only its data and may run before
// the manager's start-up; locks and visibility are asked afresh each time.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/util/MinMaxRange.h"
#include "engine/math/Random.h"

class FirstPersonMover;
namespace engine {
class Sprite;
}

// One emote of the catalogue; position 0 is the empty slot.
class EmoteDefinition {
 public:
  EmoteDefinition(std::string emoteID = {}, bool hasLegsAnimation = false, bool stopOnMove = false)
      : EmoteID(std::move(emoteID)), HasLegsAnimation(hasLegsAnimation), StopOnMove(stopOnMove) {}

  std::string EmoteID;
  // The legs play the emote too (else they keep walking or standing).
  bool HasLegsAnimation = false;
  // The emote ends when the robot moves.
  bool StopOnMove = false;
  // Locked until that gameplay achievement is complete (none when empty).
  std::string LockedByAchievementID;
  // Only for players the backend assigned it to.
  bool LockedByExclusivePlayerAssignment = false;
  // The icon; the manager's default one when none.
  std::shared_ptr<engine::Sprite> ImageSprite;

  // The localised text of the id.
  std::string GetDisplayName() const;
  // A locking achievement that is not complete (an unknown one keeps it locked).
  bool IsLocked() const;
  // Not exclusive, or the local player was assigned it.
  bool IsVisible() const;
  // Unlocked before locked, then by id ignoring case; below 0 when a sorts first.
  static int CompareByUnlockedStatus(const EmoteDefinition& a, const EmoteDefinition& b);
};

class EmoteManager : public Singleton<EmoteManager> {
 public:
  static constexpr const char* DefaultPath = "templates/EmoteManager.json";

  std::vector<EmoteDefinition> Emotes;
  // How many emotes the wheel holds by default.
  int MaxNumActiveEmotes = 0;
  int NumVoiceAlternatives = 0;
  MinMaxRange PitchLimits;
  // The icon of an emote without its own (a plain one when the scene sets none).
  std::shared_ptr<engine::Sprite> DefaultImageSprite;

  // Once at start-up: which emote each achievement unlocks (a later emote
  // of the same achievement replaces an earlier one).
  void Initialize();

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
  // Every emote but the empty slot, in catalogue order.
  std::vector<const EmoteDefinition*> GetAllEmotes() const;
  // The local player's wheel: the entry of each selected id in order (the
  // default wheel while no settings are read); ids without an entry and
  // hidden exclusives are skipped (the stored list stays as it is); locked
  // emotes stay.
  std::vector<const EmoteDefinition*> GetActiveEmoteDefinitions() const;
  // The same wheel, each emote with its position in the selected list.
  std::vector<std::pair<const EmoteDefinition*, std::size_t>> GetActiveEmoteSlots() const;
  // The library: every visible emote that is not on the wheel, unlocked
  // first, then by id ignoring case.
  std::vector<const EmoteDefinition*> GetInactiveEmoteDefinitions() const;
  // One voice line of that voice that the speech library holds (locked and
  // hidden emotes count too), at random; empty when there is none.
  std::string GetRandomEmoteSpeechSequence(int voiceID) const;
  // The emote that achievement unlocks, or none.
  const EmoteDefinition* GetEmoteUnlockedByAchievement(const std::string& achievementID) const;
  // The server's check of a request: false for a blank player id or an
  // index outside the catalogue (0 included); an exclusive emote only for a
  // player assigned it.
  bool IsEmoteAvailableToPlayer(const std::string& playerId, int index) const;
  // Uniform from 1 up to NumVoiceAlternatives - 1.
  int GetRandomVoiceID() const { return engine::Random::Range(1, std::max(2, NumVoiceAlternatives)); }

  // Asks for the emote on the local player's robot.
  void TriggerEmoteForLocalPlayer(const EmoteDefinition* emote) const;
  // Asks for the emote (by its position in the table, -1 when it is not one
  // of the table's) on a robot that exists, is attached and lives.
  void TriggerEmoteForPlayer(FirstPersonMover* robot, const EmoteDefinition* emote) const;

 private:
  // Achievement id to the position of the emote it unlocks.
  std::map<std::string, std::size_t> _emotesByAchievement;
};
