#pragma once
// A pillar of the station level that carries the nearest enemy up and lets
// it loose at the top with a jetpack burst, then sinks back.

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "levels/objects/LevelEditorFields.h"

class Character;
class TwoPositionMover;

class DramaticPillar : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  engine::Ref<TwoPositionMover> PillarMover;
  engine::Ref<engine::ParticleSystem> ReleaseParticleSystem;
  // The quick variant's move, for a scene already seen.
  TweenHash AlreadySeenOverrideHash;

  DramaticPillar();
  // Called from the level's animation.
  void GrabNearestEnemyAndStartMoving();
  void GrabNearestEnemyAndStartMovingQuickly();

  Character* GetCharacterOnPillar() const { return _characterOnPillar.get(); }

 private:
  void grab(const TweenHash* overrideHash);
  void onReachedTop();
  engine::Routine moveBackAfter(float wait);

  engine::Ref<Character> _characterOnPillar;

  VORNAK_LEVEL_EDITOR_FIELDS(DramaticPillar)
};
