#pragma once
// The escort slots of an escorted robot: the robots escorting it, in order of
// arrival, each once. A robot's slot is its place in that order; a killed
// escort leaves its slot, and every later escort moves up one. The
// ally-following AI shares out places around the ally by slot, and escorting
// battle cruisers fly to the side, above or below the ship their slot says.
// Four robots fill the slots; adding a fifth is allowed (callers ask
// `HasFreeEscortSlot` first).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Character;

class EscortSlotTracker : public engine::Behaviour {
 public:
  static constexpr int MAX_ESCORT_SLOTS = 4;

  // Appends the robot unless it escorts already; the limit is not checked.
  void AddEscortingCharacter(Character* character);
  // Its slot, -1 when it escorts nothing here.
  int GetEscortingCharacterIndex(const Character* character) const;
  // Fewer than four robots escort.
  bool HasFreeEscortSlot() const { return GetNumEscortCharacters() < MAX_ESCORT_SLOTS; }
  int GetNumEscortCharacters() const { return static_cast<int>(_escortingCharacter.size()); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void onCharacterKilled(Character* killed);

  std::vector<engine::Ref<Character>> _escortingCharacter;
  bool _listensToKills = false;
};
