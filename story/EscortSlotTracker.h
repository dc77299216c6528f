#pragma once
// Space combat: the allies escorting one robot. A robot offers at most four
// escort slots.
//
// What is here so far: taking and leaving a slot and whether one is free, and
// the robots escorting one on the ground (the ally-following AI shares out
// places around the ally by them); the escort flight comes with the
// space-combat code.

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Character;

class EscortSlotTracker : public engine::Behaviour {
 public:
  static constexpr int MaxEscorts = 4;

  bool HasFreeEscortSlot() const {
    int live = 0;
    for (const engine::Ref<engine::Behaviour>& escort : _escorts) live += escort ? 1 : 0;
    return live < MaxEscorts;
  }
  void AddEscort(engine::Behaviour* escort) {
    if (escort != nullptr && std::find(_escorts.begin(), _escorts.end(), escort) == _escorts.end())
      _escorts.emplace_back(escort);
  }
  void RemoveEscort(engine::Behaviour* escort) {
    std::erase_if(_escorts, [escort](const engine::Ref<engine::Behaviour>& e) { return !e || e.get() == escort; });
  }

  // A robot escorting this one (once).
  void AddEscortingCharacter(Character* character);
  // Its place among the escorts, -1 when it is none of them.
  int GetEscortingCharacterIndex(const Character* character) const;
  int GetNumEscortCharacters() const { return static_cast<int>(_escortingCharacters.size()); }

 private:
  std::vector<engine::Ref<engine::Behaviour>> _escorts;
  std::vector<engine::Ref<engine::Behaviour>> _escortingCharacters;
};
