#pragma once
// The trigger behind every melee hit: sword, spear and claw blades, hammers,
// arrows, the feet's shatter probes and level hazards. While its damage is on
// it collects the body parts that touch it, and every physics step it decides
// in a fixed order whether the contact is stopped by a shield or a sword
// block, breaks armour, or damages the touched parts; then it tells the
// attacker, the struck robots, the sound and its listeners. How a part is
// damaged (cut, stab, crack) is the subclasses' (blade, hammer, laser).
//
// One swing or shot is one attack: switching the damage on draws a fresh
// attack id. A touched part is evaluated in the step of its contact and for
// two more steps unless the contact is refreshed.
#include <string_view>
#include <vector>

#include "combat/melee/WeaponType.h"
#include "core/audio/AudioLibrary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/FireType.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class BaseBodyPart;
class Character;
class FirstPersonMover;
class SwordBlockArea;
struct FireSpreadDefinition;

class MeleeImpactArea : public engine::Behaviour {
 public:
  // Designer-set.
  ::DamageSourceType DamageSourceType = ::DamageSourceType::None;
  bool StartEnabled = false;
  bool IsEnvironmentBlade = false;
  int DontCutPiecesAbove = -1;
  bool OnlyDamageOncePerAttackID = false;
  bool DontCutAfterDeflection = false;
  bool IgnoreArmor = false;
  WeaponType BypassBlockAreaForType = WeaponType::None;
  // Raised once for every body part this area damages.
  engine::Event<BaseBodyPart*> DamagedBodyPart;

  MeleeImpactArea();

  // Switching on starts a new attack (a fresh attack id); every switch
  // forgets the contacts and the remembered block area, and the collider is
  // enabled exactly while damage is on.
  virtual void SetDamageActive(bool value);
  bool IsDamageActive() const { return _isDamageActive; }

  FirstPersonMover* Owner() const { return _owner.get(); }
  // The wielder: immune to its own area and credited with its damage.
  void SetOwner(FirstPersonMover* owner);
  void SetDamageOrigin(Character* damageOrigin);
  Character* GetDamageOrigin() const { return _damageOrigin.get(); }
  void AddImmuneCharacter(Character* character);
  void RemoveImmuneCharacter(Character* character);
  void ClearImmuneCharacters() { _immuneCharacters.clear(); }
  bool IsImmune(const Character* character) const;

  void SetIsEMPDamage(bool value, float empStunDuration);
  bool IsEMPDamage() const { return _isEMPDamage; }
  void SetFireSpreadDefinition(const FireSpreadDefinition* fireSpreadDefinition) {
    _fireSpreadDefinition = fireSpreadDefinition;
  }
  const FireSpreadDefinition* GetFireSpreadDefinition() const { return _fireSpreadDefinition; }
  void SetDamageTypeOverride(::DamageSourceType damageSourceType) { _overrideDamageSourceType = damageSourceType; }
  void SetArmorCollisionCallback(engine::Delegate<void()> callback) { _armorCollisionCallback = callback; }
  // The override when it is not None, else DamageSourceType.
  ::DamageSourceType GetDamageSourceType() const;
  FireType GetFireType() const;
  int GetAttackID() const { return _attackID; }

  // No damage evaluation for that many seconds of game time (contacts are still collected).
  void TemporarilyDisableCutting(float timeToWait);
  // Forgets the touched parts and their step counts (not the inside-trigger list).
  void ClearBodyPartsTouched();

  // The first hit of an attack always sounds; later hits of the same attack
  // sound once per struck robot. True when a sound played.
  virtual bool TryPlayImpactSoundForAttackID(int attackID, BaseBodyPart* bodyPartHit, Character* limbOwner);
  virtual engine::Vector3 GetImpactDirection(BaseBodyPart* bodyPart);
  virtual const AudioLibrary::Clips* GetPrimaryImpactSounds(BaseBodyPart* bodyPartHit);
  virtual const AudioLibrary::Clips* GetSecondaryImpactSounds();
  virtual bool DidHitAreaIntersectWithBlockAreaLastFrame(SwordBlockArea* blockArea);
  virtual void OnBodyPartDamageEvaluationStarted() {}
  virtual void OnBodyPartDamageEvaluationEnded() {}

  // A collider met the trigger (the engine's contact, or a cast that stands
  // for one).
  void HandleTriggerEnter(engine::Collider& other);

  // What the pipeline holds now (for the block areas, tools and tests).
  const std::vector<engine::Ref<BaseBodyPart>>& GetBodyPartsTouched() const { return _bodyPartsTouched; }
  const std::vector<int>& GetFramesSinceBodyPartTouched() const { return _framesSinceBodyPartTouched; }
  SwordBlockArea* GetPotentialBlockAreaCollision() const { return _potentialBlockAreaCollision.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Whether a client may compute damage to a living robot for this area.
  virtual bool canClientCalculateDamage() const { return true; }
  virtual bool wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character* attacker);
  virtual bool tryDamageBodyPart(BaseBodyPart* bodyPart);
  virtual void onHitAnything() {}
  virtual void onPlaySoundForBodyPart(engine::Transform* /*bodyPartTransform*/) {}
  virtual void onStruckOpponent(Character* /*limbOwner*/) {}
  virtual void onTriggerEnter(engine::Collider& other);
  virtual void onArmorDestroyedForCharacter(Character* /*bodyPartOwner*/, const engine::Vector3& /*impactDirection*/,
                                            BaseBodyPart* /*bodyPart*/) {}

  // The hit pipeline of one physics step (the base FixedUpdate).
  void runHitPipeline();
  // Breaks the part's armour and, outside a single-player game, tells the peers.
  void destroyArmorForBodyPartAndDispatchMultiplayerEvent(BaseBodyPart* bodyPart,
                                                          const engine::Vector3& impactDirection,
                                                          bool sendFallingFromHammer);
  // The damage origin when it is a humanoid robot, else none.
  FirstPersonMover* getAttackingMover() const;
  engine::Collider* getCollider() const { return _collider.get(); }
  // Whether the level editor is the current game mode (asked only when the flow exists).
  static bool isInEditorMode();

  engine::Ref<FirstPersonMover> _owner;
  bool _isDamageActive = false;
  static constexpr std::size_t kTouchedPartsReserved = 16;
  static constexpr std::size_t kStruckRobotsReserved = 16;  // robots one step of a swing strikes
  std::vector<engine::Ref<BaseBodyPart>> _bodyPartsTouched;
  std::vector<int> _framesSinceBodyPartTouched;
  // Parallel to _bodyPartsTouched: the parts as plain keys, for finding a
  // part without asking every handle whether its object lives.
  std::vector<const BaseBodyPart*> _bodyPartsTouchedKeys;
  std::vector<engine::Ref<BaseBodyPart>> _bodyPartsInsideTrigger;
  bool _objectIsInsideTriggerUpdateIsActiveFlag = false;
  int _attackID = -1;
  float _cuttingDisabledUntilTime = -1.0f;
  std::vector<engine::Ref<Character>> _immuneCharacters;
  engine::Ref<Character> _damageOrigin;
  const FireSpreadDefinition* _fireSpreadDefinition = nullptr;
  bool _isEMPDamage = false;
  float _empStunDuration = 0.0f;
  engine::Delegate<void()> _armorCollisionCallback;
  int _lastAttackIDPlayedSoundFor = -1;
  // Compared only, never reached through: plain pointers keep the walk cheap.
  std::vector<const Character*> _playedSoundForTheseLimbOwners;
  ::DamageSourceType _overrideDamageSourceType = ::DamageSourceType::None;
  engine::Ref<SwordBlockArea> _potentialBlockAreaCollision;
  int _framesSinceBlockAreaTouched = 0;
  engine::Ref<engine::Collider> _collider;

 private:
  void touchBodyPart(BaseBodyPart* bodyPart);
  engine::Routine insideTriggerUpdate();
  void ageContacts();

  // Kept between steps to reuse their storage: the robots struck in the
  // current step, and the touched parts as they stand at its start (null
  // for parts gone since).
  std::vector<Character*> _struckThisStep;
  std::vector<BaseBodyPart*> _touchedThisStep;
};
