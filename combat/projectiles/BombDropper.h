#pragma once
// Rains mortar shells around a robot: a number of drops at random intervals,
// each shell thrown down and scattered sideways and forwards, with the fire
// sound on the first, every n-th and the last drop, then a call-back. On the
// server of a networked game the start is sent to the clients, which play the
// drop sounds of the same sequence.
#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Character;

class BombDropper : public engine::Behaviour {
 public:
  int BombsToDrop = 5;
  MinMaxRange TimeBetweenBombDrops{0.15f, 0.3f};
  float DropForce = 10.0f;
  MinMaxRange BombRangeWidth{-4.0f, 4.0f};
  MinMaxRange BombRangeHeight{-2.0f, 6.0f};
  int SoundEveryNDrops = 2;

  void DropBombsThen(engine::Transform* originTransform, const engine::Delegate<void()>& afterBombDropAction);
  int GetBombsLeftToDrop() const { return _bombsLeftToDrop; }
  int GetDropSoundsPlayed() const { return _dropSoundsPlayed; }
  // Where a shell starts: on the ground under the origin when a ray from 10 m
  // above it meets ground within 10 m (half a metre up), else the origin.
  static engine::Vector3 GetDropPosition(const engine::Vector3& origin);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void dropOne();
  void playDropSoundRule();

  int _bombsLeftToDrop = 0;
  float _timeToNextBombDrop = 0.0f;
  engine::Ref<engine::Transform> _originTransform;
  engine::Delegate<void()> _afterBombsAllDroppedAction;
  bool _hasAction = false;
  int _soundInNDrops = 0;
  int _dropsMade = 0;
  int _dropSoundsPlayed = 0;
  engine::Ref<Character> _ownerCharacter;
};
