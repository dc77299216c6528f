/*
 * Reads two signs off the running battle without changing it: a ship's firing lasers through its
 * model, and missiles in flight through the combat manager's pool. A missing ship, model or
 * manager gives false or zero, so callers need no test of their own.
 */
#include "SpaceSigns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserLaser.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/SpaceCombatManager.h"

namespace vornak::headless {

bool AnyLaserFiring(const BattleCruiserController* ship) {
  const BattleCruiserCharacterModel* model = ship != nullptr ? ship->GetCharacterModel() : nullptr;
  if (model == nullptr) return false;
  for (const auto& weapon : model->Weapons)
    if (dynamic_cast<const BattleCruiserLaser*>(weapon.get()) != nullptr && weapon->IsFiringWeapon()) return true;
  return false;
}

int LaunchedMissiles() {
  SpaceCombatManager* manager = SpaceCombatManager::Instance();
  if (manager == nullptr) return 0;
  int launched = 0;
  // The pool also holds missiles that are waiting for use, so an object counts only when it is
  // active and its missile has been launched.
  for (const engine::Ref<engine::Transform>& ref : manager->BattleCruiserMissilePool.GetAllInstantiatedObjects())
    if (engine::Transform* t = ref.get(); t != nullptr && t->gameObject()->activeSelf())
      if (const auto* missile = t->gameObject()->GetComponent<BattleCruiserMissile>();
          missile != nullptr && missile->HasBeenLaunched())
        ++launched;
  return launched;
}

}  // namespace vornak::headless
