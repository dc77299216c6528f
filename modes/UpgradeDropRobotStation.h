#pragma once
// A last-bot-standing upgrade-drop station and the manager that lists the
// stations standing. What is here so far is what the arena's automated
// lasers ask of them: the falling part and the aim point, whether it is
// detached from the network, and the two laser calls (a station outside the
// play area explodes under a laser and is removed).

#include <algorithm>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class UpgradeDropRobotStationLaserTarget;

class UpgradeDropRobotStation : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> FallingRoot;
  engine::Ref<UpgradeDropRobotStationLaserTarget> LaserTarget;
  bool IsSpent = false;
  bool IsUpgrading = false;
  // Seconds between the laser's explosion and the station's removal (server).
  static constexpr float kDestroyAfterExplosionWait = 1.0f;

  bool IsDetached() const { return _isDetached; }
  void SetDetached(bool detached) { _isDetached = detached; }
  bool IsExploding() const { return _isExploding; }

  // Server: starts exploding (the nearest laser source aims a beam at the
  // station) unless it is already exploding, spent or upgrading.
  void OnTriggeredByAutoLaserArea();
  // Server: removed after a wait. Client: the falling part is hidden.
  void OnAutoLaserExplodedThis();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool _isDetached = false;
  bool _isExploding = false;
  float _timeToDestroy = -1.0f;
};

// The stations currently standing in a last-bot-standing match.
class BattleRoyaleUpgradeDropManager : public Singleton<BattleRoyaleUpgradeDropManager> {
 public:
  const std::vector<engine::Ref<UpgradeDropRobotStation>>& GetAllUpgradeDrops() const { return _drops; }
  void AddUpgradeDrop(UpgradeDropRobotStation* station) {
    if (std::none_of(_drops.begin(), _drops.end(), [station](const auto& d) { return d.get() == station; }))
      _drops.emplace_back(station);
  }
  void RemoveUpgradeDrop(const UpgradeDropRobotStation* station) {
    std::erase_if(_drops, [station](const auto& d) { return !d || d.get() == station; });
  }

 private:
  std::vector<engine::Ref<UpgradeDropRobotStation>> _drops;
};
