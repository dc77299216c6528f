#pragma once
// A robot's store of energy, counted in units (the energy bar draws one
// segment per unit). Abilities, the jetpack, dashes, jumps and arrows pay from
// it; the robot controller regenerates it once per executed command and
// carries the level in the command result, so the store itself keeps nothing
// beyond these fields.
//
// Energy users follow one rule, in PayEnergy and HasEnoughEnergy: a robot
// without a store pays nothing and can afford everything; an amount it cannot
// afford does not happen, and for the main player's robot the game hears
// "InsufficientEnergyAttempt" with the amount.
#include <optional>

#include "engine/core/Behaviour.h"

class Character;

class EnergySource : public engine::Behaviour {
 public:
  // Units regained per second (before the multiplier).
  float FillRate = 0.5f;
  // Consumption is ignored and every amount is affordable.
  bool HasInfiniteEnergy = false;

  // A new maximum refills the store to it; the game hears "MaxEnergyChanged"
  // on every call, changed or not.
  void SetMaxEnergy(float value);
  float GetMaxEnergy() const { return _maxEnergy; }
  void SetFillRateMultiplier(float multiplier) { _fillRateMultiplier = multiplier; }
  float GetFillRateMultiplier() const { return _fillRateMultiplier; }
  // No clamping: the controller restores a corrected level with it.
  void SetCurrentEnergy(float energyLevel) { _currentLevel = energyLevel; }
  float GetCurrentEnergy() const { return _currentLevel; }
  // Present: the rate used instead of FillRate times the multiplier.
  void SetFillRateOverride(std::optional<float> fillRateOverride) { _fillRateOverride = fillRateOverride; }
  std::optional<float> GetFillRateOverride() const { return _fillRateOverride; }

  // Regains rate x deltaTime, capped at the maximum (no lower bound).
  void SimulateFillUpOverTime(float deltaTime);
  // Adds the amount, capped at the maximum.
  void Credit(float energyAmount);
  bool CanConsume(float energyLevel) const { return HasInfiniteEnergy || energyLevel <= _currentLevel; }
  // Takes the amount unless the energy is infinite; callers ask CanConsume first.
  void Consume(float energyAmount);

  // Whether the robot with this store (none: always) can afford the amount;
  // when not, the main player's robot tells the game.
  static bool HasEnoughEnergy(const EnergySource* source, float amount, const Character* user);
  // HasEnoughEnergy, then the amount is taken; false leaves the level alone.
  static bool PayEnergy(EnergySource* source, float amount, const Character* user);

 protected:
  void Awake() override { _currentLevel = _maxEnergy; }

 private:
  float _maxEnergy = 1.0f;
  float _currentLevel = 1.0f;
  float _fillRateMultiplier = 1.0f;
  std::optional<float> _fillRateOverride;
};
