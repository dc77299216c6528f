/*
 * Spawns an enemy type where the grenade goes off and switches it to the player's team.
 */
#include "combat/projectiles/SpawnAllyGrenade.h"

#include "ai/enemies/EnemyFactory.h"
#include "engine/physics/Rigidbody.h"
#include "robots/Character.h"

void SpawnAllyGrenade::CreateDetonationEffect() {
  const engine::Vector3 position = transform()->position();
  const engine::Rigidbody* body = _rigidBody.get();
  const engine::Vector3 velocity = body != nullptr ? body->velocity() : engine::Vector3::zero();
  EnemyFactory* factory = EnemyFactory::Instance();
  // The last argument lies one second of flight ahead: position (0, 1, 0) with velocity (3, 0, 4)
  // gives (3, 1, 4).
  engine::Transform* spawned =
      factory != nullptr ? factory->SpawnEnemy(EnemyType, position, position + velocity) : nullptr;
  if (spawned == nullptr) return;
  if (Character* ally = spawned->gameObject()->GetComponent<Character>()) ally->IsPlayerTeam = true;
}
