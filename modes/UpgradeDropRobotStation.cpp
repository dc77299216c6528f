#include "modes/UpgradeDropRobotStation.h"

#include "arena/hazards/AutomatedLaserBlast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/levels/LevelManager.h"

using engine::net::Network;

void UpgradeDropRobotStation::OnEnable() {
  if (BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance()) drops->AddUpgradeDrop(this);
}

void UpgradeDropRobotStation::OnDisable() {
  if (BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance())
    drops->RemoveUpgradeDrop(this);
}

void UpgradeDropRobotStation::OnTriggeredByAutoLaserArea() {
  if (!Network::IsServer() || _isExploding || IsSpent || IsUpgrading) return;
  _isExploding = true;
  UpgradeDropRobotStationLaserTarget* target = LaserTarget.get();
  const LevelManager* levels = LevelManager::Instance();
  if (target == nullptr || levels == nullptr) return;
  if (AutomatedLaserBlastSource* source = levels->GetClosestAutomatedLaserSource(target->transform()->position()))
    source->CreateLaserBlast(target);
}

void UpgradeDropRobotStation::OnAutoLaserExplodedThis() {
  if (Network::IsServer()) {
    if (_timeToDestroy < 0.0f) _timeToDestroy = engine::Time::time() + kDestroyAfterExplosionWait;
    return;
  }
  if (engine::Transform* falling = FallingRoot.get()) falling->gameObject()->SetActive(false);
}

void UpgradeDropRobotStation::Update() {
  if (_timeToDestroy >= 0.0f && engine::Time::time() >= _timeToDestroy) {
    _timeToDestroy = -1.0f;
    engine::Destroy(gameObject());
  }
}
