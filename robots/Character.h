#pragma once
// A robot that owns body parts. What the body parts ask of their owner lives
// here so far: whether it is alive, attached, immune, a player, the main player
// or locally controlled; its parts, armour and death; the damage reports they
// send it and the replay of hits other peers computed. The robot controllers
// fill in the rest.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkId.h"
#include "online/FireSpreadToken.h"
#include "voxels/MechBodyPartType.h"

class BaseBodyPart;
class MechBodyPart;
class ArmorPiece;
class ArmorOverride;
class AllArmorDestroyedFromEMPEvent;
class BodyPartDamageEvent;
class HammerImpactEvent;
enum class DamageSourceType : int;

class Character : public engine::Behaviour {
 public:
  bool _hasLocalControl = false;
  // The id of the robot's network entity; zero without one.
  engine::net::NetworkId NetworkID;

  virtual bool IsDetached() const { return _isDetached; }
  virtual bool IsAlive() const { return _isAlive; }
  virtual bool IsImmuneToDamage() const { return _isImmuneToDamage; }
  virtual bool IsPlayer() const { return _isPlayer; }
  virtual bool IsMainPlayer() const { return _isMainPlayer; }
  // Whether the robot has finished setting itself up (a plain robot always has).
  virtual bool IsInitialized() const { return true; }

  // The backend id of the player this robot belongs to; empty when detached
  // or when it belongs to no player.
  std::string GetPlayFabID() const { return _isDetached ? std::string() : _playFabID; }
  void SetPlayFabID(const std::string& playFabID) { _playFabID = playFabID; }

  // Called after damage examined a part for loose pieces. While alive: keeps
  // the origin, and on the first hit of an attack slows time near the player,
  // shakes the camera, calls the damaged listeners and tells the game
  // ("CharacterDamaged"). The cached body-part lists are dropped in every case.
  virtual void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart,
                                  const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                  const engine::Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                                  Character* damageOrigin, DamageSourceType damageSourceType);
  using DamagedListener = engine::Delegate<void(const std::vector<BaseBodyPart*>&)>;
  void AddDamagedListener(const DamagedListener& listener) { _damagedListeners.push_back(listener); }
  bool WasDamagedByAttackID(int attackID) const { return _damagedByAttackIDs.count(attackID) != 0; }
  Character* GetLastDamagedByCharacter() const { return _lastDamagedByCharacter.get(); }

  // A hit another peer computed: the named part replays it.
  void ProcessDamageEvent(const BodyPartDamageEvent& damageEvent);
  // A hammer blow another peer computed: the hit effect on the attack's first
  // blow, the part's replayed crack, then the knock-back along the blow.
  void ProcessHammerImpactEvent(const HammerImpactEvent& hammerImpactEvent);

  // The robot's rigid body velocity (zero without a body).
  virtual void SetVelocity(const engine::Vector3& velocity);
  virtual void AddVelocity(const engine::Vector3& velocity);
  virtual engine::Vector3 GetVelocity() const;

  // Speed of a robot sent falling, per unit of power.
  float KickedVelocityMagnitude = 0.0f;
  // Knocks the robot over: remembers who kicked it and sets its velocity to
  // the normalised (direction + up x verticalForceAddition) times
  // KickedVelocityMagnitude x powerMultiplier (zero when that sum is shorter
  // than 0.00001).
  virtual void SendFalling(const engine::Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                           float verticalForceAddition, Character* characterWhoKickedUs);
  Character* GetCharacterWhoKickedUs() const { return _characterWhoKickedUsServer.get(); }

  // A body part of this robot is an artificial root (set by the part at start).
  void SetHasArtificialBodyPartRoot() { _hasArtificialBodyPartRoot = true; }
  bool HasArtificialBodyPartRoot() const { return _hasArtificialBodyPartRoot; }
  // A repaired part has every voxel back.
  virtual void OnBodyPartFullyRepaired(MechBodyPart* /*part*/) {}

  // The voxel (resp. all) body parts on this robot and below it, depth first,
  // not descending into a child that is a robot of its own. Both lists are
  // cached and dropped on every damage report (ClearBodyPartCaches).
  const std::vector<MechBodyPart*>& GetAllBodyParts();
  const std::vector<BaseBodyPart*>& GetAllBaseBodyParts();
  void ClearBodyPartCaches();
  // The first voxel body part with that id, or none.
  MechBodyPart* GetBodyPart(const MechBodyPartID& partID);

  // Death: the killer, source and attack id are kept; every death listener is
  // called once and the list emptied.
  virtual void onDeath(Character* killer, DamageSourceType damageSourceType, int attackID);
  void AddDeathListener(const engine::Delegate<void()>& deathListener);
  void RemoveDeathListener(const engine::Delegate<void()>& deathListener);
  // True while alive, or when less than `duration` seconds have passed since death.
  bool HasBeenDeadLessThan(float duration) const;
  Character* GetKiller() const { return _killer.get(); }

  // Armour worn by this robot (placed and broken by ArmorManager and ArmorPiece).
  void TrackArmorPiece(ArmorPiece* armorPiece);
  // Forgets the piece and remembers that the robot lost armour.
  void OnArmorPieceDestroyed(ArmorPiece* armorPiece);
  bool HasLostAnyArmor() const { return _hasLostAnyArmor; }
  std::set<MechBodyPartType> GetBodyPartTypesCoveredByArmor() const;
  std::vector<ArmorPiece*> GetArmorPiecesShieldingPart(MechBodyPartType shieldingBodyPart) const;
  // The armour templates that apply to this robot: its ArmorOverride's, else
  // none; a humanoid robot's model falls back to the armour manager's defaults.
  virtual std::vector<ArmorPiece*> GetArmorTemplatesUsed() const;
  // The armour override of the robot's model: on a humanoid robot the one on
  // its model beneath it, else the one on the robot itself; none without.
  ArmorOverride* GetArmorOverride() const;
  virtual void PlayArmorShatteredAnimation(const engine::Vector3& /*impactDirection*/) {}
  virtual void OnAttemptedToAddArmorPieces() {}
  // Every armoured part sheds its armour without sound or effect.
  void DestroyAllArmor(const engine::Vector3& impactDirection);
  void ProcessDestroyArmorEvent(const std::string& bodyPartName, MechBodyPartType bodyPartType,
                                const engine::Vector3& impactDirection);
  void ProcessDestroyAllArmorFromEMPEvent(const AllArmorDestroyedFromEMPEvent& allArmorDestroyedEvent);
  // On death every worn piece breaks, thrown away from the killer.
  void DestroyArmorOnDeath(const Character* killer);

  // Fire the server spread on this robot: each part takes its new burning voxels.
  void ProcessFireSpreadEvent(const FireSpreadToken::PartMap& bodyPartOnFireDictionary);
  int GetKilledByAttackID() const { return _killedByAttackID; }

  void SetAlive(bool alive) { _isAlive = alive; }
  void SetDetached(bool detached) { _isDetached = detached; }
  void SetImmuneToDamage(bool immune) { _isImmuneToDamage = immune; }
  void SetIsPlayer(bool player) { _isPlayer = player; }
  void SetIsMainPlayer(bool mainPlayer) { _isMainPlayer = mainPlayer; }
  // Whether the robot is speaking a line (its speech animator reads it).
  void SetIsSpeaking(bool speaking) { _isSpeaking = speaking; }
  bool IsSpeaking() const { return _isSpeaking; }
  // Whether the robot fights the player, and whether its AI controller is on.
  void SetIsEnemyOfPlayer(bool enemy) { _isEnemyOfPlayer = enemy; }
  bool IsEnemyOfPlayer() const { return _isEnemyOfPlayer; }
  void SetAIControllerEnabled(bool enabled) { _aiControllerEnabled = enabled; }
  bool IsAIControllerEnabled() const { return _aiControllerEnabled; }

 private:
  bool _isDetached = false;
  bool _isAlive = true;
  bool _isImmuneToDamage = false;
  bool _isPlayer = false;
  bool _isMainPlayer = false;
  bool _isSpeaking = false;
  bool _isEnemyOfPlayer = false;
  bool _aiControllerEnabled = false;

  engine::Ref<Character> _killer;
  DamageSourceType _killedByDamageSourceType{};
  int _killedByAttackID = -1;
  float _timeOfDeath = 0.0f;
  std::vector<engine::Delegate<void()>> _deathListeners;
  std::vector<MechBodyPart*> _allBodyParts;
  std::vector<BaseBodyPart*> _allBaseBodyParts;
  bool _bodyPartCachesValid = false;
  std::vector<engine::Ref<ArmorPiece>> _armorPieces;
  bool _hasLostAnyArmor = false;
  engine::Ref<Character> _lastDamagedByCharacter;
  std::set<int> _damagedByAttackIDs;
  std::vector<DamagedListener> _damagedListeners;
  bool _hasArtificialBodyPartRoot = false;
  std::string _playFabID;
  engine::Ref<Character> _characterWhoKickedUsServer;
};
