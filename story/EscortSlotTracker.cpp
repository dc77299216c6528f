/*
 * Keeps the robots escorting this one in order of joining, ignoring null and repeated additions,
 * so a robot's index is its place in that order.
 */
#include "story/EscortSlotTracker.h"

#include "robots/Character.h"

void EscortSlotTracker::AddEscortingCharacter(Character* character) {
  if (character == nullptr || GetEscortingCharacterIndex(character) >= 0) return;
  _escortingCharacters.emplace_back(character);
}

int EscortSlotTracker::GetEscortingCharacterIndex(const Character* character) const {
  if (character == nullptr) return -1;
  for (std::size_t i = 0; i < _escortingCharacters.size(); ++i)
    if (_escortingCharacters[i].get() == character) return static_cast<int>(i);
  return -1;
}
