#pragma once
// Keeps the robots of the scene: the main player's robot (absent when none)
// and the living ones. So far only what the core services ask: the player,
// how many robots live, which robot has a network id, and how far a point is
// from the player.

#include <algorithm>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "robots/Character.h"

class CharacterTracker : public Singleton<CharacterTracker> {
 public:
  Character* GetPlayer() const { return _player.get(); }
  void SetPlayer(Character* player) { _player = player; }

  void AddCharacter(Character* character) {
    if (character != nullptr) _characters.emplace_back(character);
  }
  void RemoveCharacter(Character* character) {
    std::erase_if(_characters, [character](const engine::Ref<Character>& c) { return !c || c.get() == character; });
  }

  // A tracked robot died: it moves to the dead list and, if it was living,
  // the game hears "CharacterKilled" with it.
  void OnCharacterDied(Character* character) {
    const auto living = std::find_if(_characters.begin(), _characters.end(),
                                     [character](const engine::Ref<Character>& c) { return c.get() == character; });
    if (living == _characters.end()) return;
    _characters.erase(living);
    _deadCharacters.emplace_back(character);
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<Character*>(GlobalEvents::CharacterKilled, character);
  }

  int GetNumCharactersAlive() const {
    return static_cast<int>(std::count_if(_characters.begin(), _characters.end(),
                                          [](const engine::Ref<Character>& c) { return c && c->IsAlive(); }));
  }

  // Whether some living tracked robot is active, fights the player and has its
  // AI controller on.
  bool HasLivingEnabledAIAwareEnemies() const {
    return std::any_of(_characters.begin(), _characters.end(), [](const engine::Ref<Character>& c) {
      return c && c->IsAlive() && c->gameObject()->activeInHierarchy() && c->IsEnemyOfPlayer() &&
             c->IsAIControllerEnabled();
    });
  }

  // The living robot whose entity has that id, else a dead one, else none (a
  // zero id names no robot). Robots are looked up in the loaded scenes, so a
  // robot counts before it is tracked.
  static Character* GetCharacterWithNetworkID(engine::net::NetworkId id) {
    if (id.IsZero()) return nullptr;
    Character* dead = nullptr;
    for (Character* c : engine::FindObjectsOfType<Character>(true)) {
      if (c->NetworkID != id) continue;
      if (c->IsAlive()) return c;
      if (dead == nullptr) dead = c;
    }
    return dead;
  }

  // Straight-line distance to the player's robot, or -1 without one.
  float GetDistanceToPlayer(const engine::Vector3& position) const {
    const Character* player = _player.get();
    if (player == nullptr) return -1.0f;
    return (player->transform()->position() - position).magnitude();
  }

 private:
  engine::Ref<Character> _player;
  std::vector<engine::Ref<Character>> _characters;
  std::vector<engine::Ref<Character>> _deadCharacters;
};
