#include "arena/hazards/FloorSpike.h"

#include "arena/FireManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"

using engine::net::Network;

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
  if (elapsed < 0.0f) return;
  engine::Transform* self = transform();
  engine::Vector3 local = self->localPosition();
  if (elapsed > UpTime + DownTime) {
    gameObject()->SetActive(false);  // free for reuse in its pool
  } else if (elapsed < UpTime) {
    local.y = _localStartPositionY + MinY + (elapsed / UpTime) * (MaxY - MinY);
    self->SetLocalPosition(local);
    _wasSpikingUp = true;
    return;
  } else {
    const float down = DownTime > 0.0f ? (elapsed - UpTime) / DownTime : 1.0f;  // no descent time: already down
    local.y = _localStartPositionY + MaxY - down * (MaxY - MinY);
    self->SetLocalPosition(local);
  }
  // The blade cuts only while the spike rises.
  if (_wasSpikingUp)
    if (BladeCutArea* blade = _bladeCutArea.get()) blade->SetDamageActive(false);
  _wasSpikingUp = false;
}
