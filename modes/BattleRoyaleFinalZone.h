#pragma once
// The shrinking final zone of a last-bot-standing match and the level object
// it is made from.
//
// A level author places one BattleRoyaleFinalZoneSpawner: its own scale is
// the size of the final area, and its fields give the border's start scale
// (relative to that size) and the closing time. When the server activates
// the final zone it makes a replicated BattleRoyaleFinalZone from the first
// spawner; every peer shrinks the border in step with the network server
// clock from the replicated start time, so a late joiner sees the same
// border as everyone else. The border's height never changes. The server
// reads the border to find the robots outside it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "levels/objects/LevelEditorFields.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/BattleRoyaleFinalZoneState.h"

class BattleRoyaleFinalZoneSpawner : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LevelObjects/BattleRoyale/BattleRoyaleFinalZoneSpawner";
  float TotalTimeToClose = 30.0f;
  float BorderStartScaleX = 10.0f;
  float BorderStartScaleZ = 10.0f;
  // The box that shows the start size while editing.
  engine::Ref<engine::Transform> BorderBoxPreview;

  // The level object (a preview box under an empty root).
  static const engine::Template& MakeTemplate();

  VORNAK_LEVEL_EDITOR_FIELDS(BattleRoyaleFinalZoneSpawner)

 protected:
  // In the level editor the preview box follows the edited start scale.
  void Update() override;
};

class BattleRoyaleFinalZone : public EntityEventListener<IBattleRoyaleFinalZoneState> {
 public:
  // The zone of the running match (the last one made), none before the final zone.
  static BattleRoyaleFinalZone* Instance() { return _instance; }

  // The child that carries the border and is scaled while closing.
  engine::Ref<engine::Transform> BorderScaleRoot;
  // The attached entity's state; null when detached (a test may set a plain one).
  IBattleRoyaleFinalZoneState* state = nullptr;

  // Registers the zone's network template (the zone with its border); once.
  static void RegisterNetworkTemplate();
  static const engine::Template& MakeTemplate();
  // Server: the zone's entity made from the level's first spawner and
  // initialised from it; none (with a warning) without a spawner or template.
  static BattleRoyaleFinalZone* CreateFromFirstSpawnerServer();

  // Server: the spawner's sizes and closing time, closing from now.
  void Initialize(const BattleRoyaleFinalZoneSpawner& spawner);

  // Whether the border is closing now: closing has begun (a start time above
  // 1), the closing time is above 0 and the match is not settled.
  static bool IsClosing(const IBattleRoyaleFinalZoneState& s, bool matchSettled) {
    return s.ClosingStartTime() > 1.0f && s.TotalTimeToClose() > 0.0f && !matchSettled;
  }
  // The border's scale at server time now, shrinking linearly from the start
  // scales to 1; closed (and 1 on all axes) once the closing time has passed.
  static engine::Vector3 BorderScale(const IBattleRoyaleFinalZoneState& s, float serverTime, bool& closed) {
    const float p = (serverTime - s.ClosingStartTime()) / s.TotalTimeToClose();
    closed = p >= 1.0f;
    if (closed) return engine::Vector3::one();
    return {(1.0f - p) * (s.BorderStartScaleX() - 1.0f) + 1.0f, 1.0f,
            (1.0f - p) * (s.BorderStartScaleZ() - 1.0f) + 1.0f};
  }
  // One closing step at that server time (every physics step on every peer).
  void UpdateBorder(float serverTime, bool matchSettled);
  bool IsClosed() const { return _isClosed; }
  // The point lies outside the border's box, seen from above: the zone's
  // own box (its size) scaled by the border.
  bool IsOutsideBorder(const engine::Vector3& point) const;

  void Attached() override;
  void Detached() override;

 protected:
  void Awake() override { _instance = this; }
  void FixedUpdate() override;
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  void onLocalScaleChanged();

  static inline BattleRoyaleFinalZone* _instance = nullptr;
  bool _isDetached = false;
  bool _isClosed = false;
  bool _hasAddedCallbacks = false;
};
