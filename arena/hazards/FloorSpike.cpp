/*
 * Computes a spike's height afresh from the server time elapsed since its stab began, so no error
 * builds up from frame to frame. StabUpWithStartTime wakes the object, lowers it and arms the
 * blade; Update then raises it, sinks it and puts the object to sleep. A spike without a blade
 * still moves but cuts nothing.
 */
#include "arena/hazards/FloorSpike.h"

#include "arena/FireManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/physics/BoxCollider.h"

using engine::net::Network;

BladeCutArea* FloorSpike::AddBlade(engine::GameObject& spike, float width, float height, float depth) {
  auto* volume = spike.AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize(engine::Vector3(width, height, depth));
  volume->SetCenter(engine::Vector3(0.0f, height * 0.5f, 0.0f));
  auto* cut = spike.AddComponent<BladeCutArea>();
  for (const float side : {-0.5f, 0.5f}) {
    engine::GameObject* point = engine::GameObject::Create("EdgePoint", spike.transform());
    // With a width of 4 the points sit at x -2 and 2. As children of the spike they travel with
    // it.
    point->transform()->SetLocalPosition(engine::Vector3(side * width, height, 0.0f));
    (side < 0.0f ? cut->EdgePoint1 : cut->EdgePoint2) = point->transform();
  }
  return cut;
}

void FloorSpike::Awake() {
  _bladeCutArea = GetComponent<BladeCutArea>();
  if (BladeCutArea* blade = _bladeCutArea.get())
    blade->SetFireSpreadDefinition(FireManager::GetFireSpreadDefinition(FireType));
}

bool FloorSpike::IsCutting() const {
  const BladeCutArea* blade = _bladeCutArea.get();
  return blade != nullptr && blade->IsDamageActive();
}

void FloorSpike::StabUpWithStartTime(float startTime) {
  _startTime = startTime;
  gameObject()->SetActive(true);
  engine::Transform* self = transform();
  engine::Vector3 local = self->localPosition();
  local.y = _localStartPositionY + MinY;
  self->SetLocalPosition(local);
  if (BladeCutArea* blade = _bladeCutArea.get()) blade->SetDamageActive(true);
}

void FloorSpike::Update() {
  if (!Network::IsRunning() || !Network::IsConnected()) return;
  const float elapsed = TimeManager::GetNetworkServerTime() - _startTime;
  // A start time still ahead leaves the spike lowered, so a stab can be scheduled in advance.
  if (elapsed < 0.0f) return;
  engine::Transform* self = transform();
  engine::Vector3 local = self->localPosition();
  // This case runs on to the code below, so a long frame that skips the whole descent still
  // switches the blade off.
  if (elapsed > UpTime + DownTime) {
    gameObject()->SetActive(false);  // free for reuse in its pool
  } else if (elapsed < UpTime) {
    local.y = _localStartPositionY + MinY + (elapsed / UpTime) * (MaxY - MinY);
    self->SetLocalPosition(local);
    _wasSpikingUp = true;
    return;
  } else {
    const float down = DownTime > 0.0f ? (elapsed - UpTime) / DownTime : 1.0f;  // no descent time: already down
    // With the default times and heights, 0.45 s after the start the descent is half done and the
    // offset is -0.5.
    local.y = _localStartPositionY + MaxY - down * (MaxY - MinY);
    self->SetLocalPosition(local);
  }
  // The blade cuts only while the spike rises.
  if (_wasSpikingUp)
    if (BladeCutArea* blade = _bladeCutArea.get()) blade->SetDamageActive(false);
  _wasSpikingUp = false;
}
