#pragma once
// Owns the assistant robot on phones and tablets: makes it at the first
// game start in a mode where it belongs (challenges, endless, the story
// before chapter 3), shows and hides it as the lift travels between the arena
// and the upgrade room, offers a spare clone when the last one takes over
// (then waits a number of won levels per mode), keeps its saved advert record
// and tells the lift and the upgrade station whether the robot holds them.

#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "core/persistence/records/AdsSaveData.h"
#include "engine/core/Ref.h"
#include "platform/Arpu.h"

class ArpuManager : public Singleton<ArpuManager> {
 public:
  static constexpr const char* adsSaveDataName = "AdsSaveData";

  // Makes the robot under the given parent (the robot's template).
  std::function<::Arpu*(engine::Transform* parent)> arpuTemplate;
  std::shared_ptr<const ArpuData> arpuData;
  engine::Ref<::ArpuSpot> arpuSpot;
  engine::Ref<::Arpu> arpu;
  AdsSaveData adsSaveData;

  // The shipped robot: a floating body with its tablet, the camera point
  // before the tablet and the point the get-clone button follows.
  static ::Arpu* MakeShippedArpu(engine::Transform* parent);

  static bool IsValidMode();
  // In a valid mode while the robot walks to the player or shows an advert.
  static bool ShouldBlockUpgradeStation();
  // The same, or while the robot stands on the lift's floor.
  static bool ShouldBlockLift();
  void LoadData();
  void SaveData();

  void GameInitializationCompleted();
  void ArenaLiftStartedDown();
  void ArenaLiftStartedUp();
  void ArenaLiftArrivedAtArena();
  void ArenaLiftArrivedAtUpgradeRoom();
  void CloneActivated();
  void LevelDefeated();
  void ArpuFinishedShowingAd();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void listen(bool add);
  bool _listening = false;
};
