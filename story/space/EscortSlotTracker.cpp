/*
 * Keeps escorts in a vector whose index is the slot number, so arrival order alone decides the
 * slots. A kill event removes the dead robot and thereby renumbers those behind it.
 */
#include "story/space/EscortSlotTracker.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "robots/Character.h"

void EscortSlotTracker::Awake() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, engine::Delegate<void(Character*)>::Bind(
                                                                          this, &EscortSlotTracker::onCharacterKilled));
  // Set only once the listener is in place, so OnDestroy removes exactly what was added.
  _listensToKills = true;
}

void EscortSlotTracker::OnDestroy() {
  if (!_listensToKills) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(
        GlobalEvents::CharacterKilled,
        engine::Delegate<void(Character*)>::Bind(this, &EscortSlotTracker::onCharacterKilled));
  _listensToKills = false;
}

void EscortSlotTracker::onCharacterKilled(Character* killed) {
  if (killed == nullptr) return;
  // Erasing keeps the order of the rest. With A, B and C in slots 0, 1 and 2, killing B leaves A
  // at 0 and moves C to 1, so a slot number must not be stored for long.
  std::erase_if(_escortingCharacter, [killed](const engine::Ref<Character>& escort) { return escort.get() == killed; });
}

void EscortSlotTracker::AddEscortingCharacter(Character* character) {
  if (character == nullptr || GetEscortingCharacterIndex(character) >= 0) return;
  _escortingCharacter.emplace_back(character);
}

int EscortSlotTracker::GetEscortingCharacterIndex(const Character* character) const {
  if (character == nullptr) return -1;
  const auto found =
      std::find_if(_escortingCharacter.begin(), _escortingCharacter.end(),
                   [character](const engine::Ref<Character>& escort) { return escort.get() == character; });
  return found == _escortingCharacter.end() ? -1 : static_cast<int>(found - _escortingCharacter.begin());
}
