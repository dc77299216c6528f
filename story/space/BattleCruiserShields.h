#pragma once
// A battle cruiser's energy shield: a power from 0 to 1 that takes the hits
// of missiles, lasers, gatling bullets and rams. Emptied below 0 it shatters,
// and still counts as up for half a second (it keeps its colliders and stays
// the active shield, so hits in that grace reach nothing behind it); it
// regenerates once a cooldown has passed since it was last damaged. A backup
// shield starts empty behind the primary, charges on its own and takes the
// hits while the primary is down. The main player's primary shield shows the
// gauge outside cutscenes.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class BattleCruiserController;
class BattleCruiserShieldUI;

namespace engine {
class Animator;
class Collider;
class Renderer;
}  // namespace engine

class BattleCruiserShields : public engine::Behaviour {
 public:
  static constexpr float ShieldLossGraceSeconds = 0.5f;
  static constexpr float MissileShieldDamage = 100.0f;
  static constexpr float RammingShieldDamage = 0.5f;

  float ShieldRegenPerSec = 0.2f;
  float ShieldDamagePerSecFromLaser = 0.6f;
  float ShieldRegenCooldown = 4.0f;
  float ShieldRegenCooldownPlayer = 3.0f;
  engine::Ref<engine::Renderer> ShieldRenderer;
  engine::Ref<engine::Animator> ShieldAnimator;
  const engine::Template* ShieldUITemplate = nullptr;
  bool IsBackupShield = false;
  engine::Ref<BattleCruiserShields> PrimaryShields;

  void Initialize(BattleCruiserController* owner);
  // Power above 0, or lost less than half a second ago.
  bool HasShieldPower() const;
  float GetShieldPower() const { return _shieldPower; }
  // Stores the power as given (no clamping) and refreshes the look.
  void SetShieldPower(float power);
  void DealDamageToShield(float amount);
  void DealShieldDamageFromLaser(float multiplier);
  void DealDamageFromRamming() { DealDamageToShield(RammingShieldDamage); }
  void TakeDamageFromMissile();
  // Owner missing, or not attached and alive.
  bool OwnerHasDied() const;
  BattleCruiserController* GetOwner() const { return _owner.get(); }
  BattleCruiserShieldUI* GetShieldUI() const { return _shieldUI.get(); }
  bool AreCollidersActive() const { return _isCollidersActive; }
  // The material's "_AllPower" as last set (also without a renderer).
  float GetAllPowerLook() const { return _allPowerLook; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void tryCreateShieldUI();
  void destroyShieldUI();
  void refreshShieldVisuals();
  void setAllPower(float value);
  void setCollidersActive(bool active);
  float regenCooldown() const;
  bool isGraceOver() const;
  void onCutsceneEntered() { destroyShieldUI(); }
  void onCutsceneExited() { tryCreateShieldUI(); }
  // A cruiser the player boards becomes his after its model was made: the
  // gauge comes when the player takes the controls (outside cutscenes).
  void onPlayerInputEnabled();

  float _shieldPower = 1.0f;
  float _timeOfShieldLoss = -1000.0f;
  float _timeOfShieldDamage = 0.0f;
  engine::Ref<BattleCruiserController> _owner;
  engine::Ref<BattleCruiserShieldUI> _shieldUI;
  bool _hasAddedEventListeners = false;
  bool _isCollidersActive = true;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  float _allPowerLook = 0.8f;
};
