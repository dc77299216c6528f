/*
 * Runs a timed sequence of bomb drops from Update. DropBombsThen loads the counters, the origin
 * and the closing action; each Update after the due time then makes one drop, and the action runs
 * once the count is used up. Counting and sounds run wherever the component does, while shells are
 * made only on the server.
 */
#include "combat/projectiles/BombDropper.h"

#include "combat/melee/NetworkRole.h"
#include "combat/projectiles/Grenade.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/CacheManager.h"
#include "core/PhysicsManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "net/schema/events/BombDropperStartEvent.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

namespace {
constexpr float kGroundProbeHeight = 10.0f;
}  // namespace

void BombDropper::Awake() { _ownerCharacter = GetComponent<Character>(); }

engine::Vector3 BombDropper::GetDropPosition(const engine::Vector3& origin) {
  engine::RaycastHit hit;
  // The ray is as long as its start is high, so it ends at the origin and finds only ground at or
  // above it. For an origin at height 2 and ground at 5, the shell starts at 5.5; ground at 0 is
  // not reached, and the origin itself is returned.
  if (engine::Physics::Raycast(origin + engine::Vector3(0, kGroundProbeHeight, 0), engine::Vector3(0, -1, 0), hit,
                               kGroundProbeHeight, PhysicsManager::GetEnvironmentLayerMask(),
                               engine::QueryTriggerInteraction::Ignore))
    return hit.point() + engine::Vector3(0, 0.5f, 0);
  return origin;
}

void BombDropper::DropBombsThen(engine::Transform* originTransform,
                                const engine::Delegate<void()>& afterBombDropAction) {
  _bombsLeftToDrop = BombsToDrop;
  _timeToNextBombDrop = engine::Time::time() + TimeBetweenBombDrops.GetRandomValue();
  _originTransform = originTransform;
  _afterBombsAllDroppedAction = afterBombDropAction;
  _hasAction = static_cast<bool>(afterBombDropAction);
  // Restarting this count makes the first drop of each run sound; _dropSoundsPlayed keeps adding
  // up across runs.
  _dropsMade = 0;
  FirstPersonMover* robot = GetComponent<FirstPersonMover>();
  if (robot != nullptr) {
    if (CharacterModel* model = robot->GetCharacterModel()) model->PlayLegs("Jump_Prepare", 0.0f);
  }
  const Character* owner = _ownerCharacter.get();
  if (NetworkRole::IsNetworkedServer() && owner != nullptr) {
    if (BombDropperStartEvent* e = BombDropperStartEvent::Create(engine::net::GlobalTargets::AllClients)) {
      e->SetOwnerNetworkID(owner->GetNetworkID());
      e->engine::net::NetEvent::Send();
    }
  }
}

void BombDropper::Update() {
  if (engine::Time::time() <= _timeToNextBombDrop) return;
  if (_bombsLeftToDrop > 0) {
    // The count falls before the sound rule runs, because that rule recognises the last drop by a
    // count of 0.
    --_bombsLeftToDrop;
    ++_dropsMade;
    playDropSoundRule();
    if (engine::net::Network::IsServer()) dropOne();
    _timeToNextBombDrop = engine::Time::time() + TimeBetweenBombDrops.GetRandomValue();
  } else if (_bombsLeftToDrop == 0 && _hasAction) {
    // The due time was renewed after the last drop, so the action follows one interval later. The
    // state is cleared before the call, so an action that starts a new run does not have its
    // settings wiped afterwards.
    _bombsLeftToDrop = -1;
    const engine::Delegate<void()> action = _afterBombsAllDroppedAction;
    _afterBombsAllDroppedAction = {};
    _hasAction = false;
    action();
  }
}

void BombDropper::playDropSoundRule() {
  bool play = false;
  // With 5 bombs and SoundEveryNDrops at 2, drops 1, 3 and 5 sound: drop 2 lowers the counter to
  // 1, drop 3 plays and reloads it, drop 4 lowers it again, and drop 5 is the last.
  if (_bombsLeftToDrop == 0) {
    play = true;  // the last drop always sounds
  } else if (_dropsMade == 1) {
    play = true;
    _soundInNDrops = SoundEveryNDrops;
  } else if (_soundInNDrops <= 1) {
    play = true;
    _soundInNDrops = SoundEveryNDrops;
  } else {
    --_soundInNDrops;
  }
  if (!play) return;
  ++_dropSoundsPlayed;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  const engine::Transform* origin = _originTransform.get();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(library->MortarFireShort, (origin != nullptr ? origin : transform())->position());
}

void BombDropper::dropOne() {
  ProjectileManager* projectiles = ProjectileManager::Instance();
  const engine::Transform* origin = _originTransform.get();
  // Without an origin the shell is skipped, but the drop has already been counted, so the sequence
  // still finishes.
  if (projectiles == nullptr || origin == nullptr) return;
  Grenade* shell = projectiles->CreateMortarProjectile(_ownerCharacter.get());
  if (shell == nullptr) return;
  shell->transform()->SetRotation(origin->rotation());
  shell->transform()->SetPosition(GetDropPosition(origin->position()));
  // The scatter follows the dropper's own right and forward axes, not those of the origin.
  const engine::Vector3 velocity = engine::Vector3(0, -1, 0) * DropForce +
                                   transform()->right() * BombRangeWidth.GetRandomValue() +
                                   transform()->forward() * BombRangeHeight.GetRandomValue();
  shell->Throw(velocity);
}
