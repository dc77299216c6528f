#pragma once
// The level's automated lasers: the pool of beams and their ids, the zones
// that call them down, and the three server events by which clients show
// the same beams (created, fired, dismissed). The server decides every shot;
// in single player no event is sent.

#include <vector>

#include "core/NetGlobalEventListenerSingleton.h"
#include "core/PooledTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "net/schema/events/GlobalEventListener.h"

class AutomatedLaserBlast;
class AutomatedLaserTrigger;
class Character;
class UpgradeDropRobotStationLaserTarget;

class AutomatedLaserManager : public NetGlobalEventListenerSingleton<AutomatedLaserManager> {
 public:
  float TimeToActivateLaser = 2.0f;
  PooledTemplate AutomatedLaserBlastPool;

  // Whether an active beam targets the robot (false without a manager).
  static bool IsTargetedByLaser(const Character* character);
  bool IsInsideTriggerZone(const Character* character) const;
  AutomatedLaserBlast* CreateAutomatedLaserBlast(const engine::Vector3& position, Character* target, bool abortOnExit,
                                                 int laserBlastSeverID);
  AutomatedLaserBlast* CreateAutomatedLaserBlast(const engine::Vector3& position,
                                                 UpgradeDropRobotStationLaserTarget* target);
  // Server: the beam goes back to the pool on every peer.
  void DismissAutomatedLaserBlast(int laserBlastServerID);
  void SendActivateLaserEvent(int laserBlastServerID);
  int GetNextLaserBlastServerID() { return ++_lastLaserBlastID; }
  void RegisterTriggerZone(AutomatedLaserTrigger* zone);
  void UnRegisterTriggerZone(const AutomatedLaserTrigger* zone);
  // The active beam with that id, or none (station beams carry -1 and never match).
  AutomatedLaserBlast* FindActiveBlast(int laserBlastServerID) const;
  void ReturnToPool(AutomatedLaserBlast* blast);

  // Clients: from the server only.
  void OnEvent(CreateAutomatedLaserBlastEvent& evnt) override;
  void OnEvent(ActivateAutomatedLaserBlastEvent& evnt) override;
  // Every peer; on the server only its own.
  void OnEvent(DismissAutomatedLaserBlastEvent& evnt) override;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<AutomatedLaserTrigger>> _triggerZones;
  int _lastLaserBlastID = 0;
};
