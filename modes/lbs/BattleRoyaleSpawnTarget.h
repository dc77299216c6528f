#pragma once
// A player's place in the arena of a last-bot-standing level: transport bots
// drop their players on these once fighting starts. A publishable level
// holds at least BattleRoyaleManager::MaxPlayers of them; outside an online
// match the player starts at the first one found.

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

class BattleRoyaleSpawnTarget : public engine::Behaviour {
 public:
  // The level object's place in the catalogue.
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/BattleRoyale/BattleRoyaleSpawnTarget";
  static const engine::Template& MakeTemplate();
};
