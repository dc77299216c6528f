/*
 * Raises an energy level by refill or credit and lowers it by payment; PayEnergy asks
 * HasEnoughEnergy first, so a refused amount leaves the level as it was.
 */
#include "combat/abilities/EnergySource.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "robots/Character.h"

void EnergySource::SetMaxEnergy(float value) {
  // Compared before _maxEnergy is overwritten, so setting the same maximum again doesn't refill a
  // partly spent store.
  if (value != _maxEnergy) _currentLevel = value;
  _maxEnergy = value;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::MaxEnergyChanged);
}

void EnergySource::SimulateFillUpOverTime(float deltaTime) {
  // An override replaces the whole product, so the multiplier has no effect while one is set.
  const float rate = _fillRateOverride.has_value() ? *_fillRateOverride : FillRate * _fillRateMultiplier;
  _currentLevel = std::min(_currentLevel + rate * deltaTime, _maxEnergy);
}

void EnergySource::Credit(float energyAmount) { _currentLevel = std::min(_currentLevel + energyAmount, _maxEnergy); }

void EnergySource::Consume(float energyAmount) {
  if (!HasInfiniteEnergy) _currentLevel -= energyAmount;
}

bool EnergySource::HasEnoughEnergy(const EnergySource* source, float amount, const Character* user) {
  if (source == nullptr || source->CanConsume(amount)) return true;
  if (user != nullptr && user->IsMainPlayer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, amount);
  }
  return false;
}

bool EnergySource::PayEnergy(EnergySource* source, float amount, const Character* user) {
  if (!HasEnoughEnergy(source, amount, user)) return false;
  // HasEnoughEnergy also returns true for a null source, hence the second check here.
  if (source != nullptr) source->Consume(amount);
  return true;
}
