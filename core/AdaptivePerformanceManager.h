#pragma once
// Keeps a phone from drowning in debris and flames: answers whether a cut
// makes flying debris, whether a hit sets the garbage on fire and how long a
// burning volume waits between mesh updates, favouring what the player causes
// or suffers and what is near the camera's focus. It samples the frame rate
// every half second. Without a manager in the scene everything is allowed and
// re-meshing is unlimited; AllowGarbage and AllowFireOnGarbage switch debris
// and burning garbage off outright (benchmarks measure the voxel work alone).

#include "core/PerformanceMetricSamples.h"
#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "flow/GameModeManager.h"
#include "platform/FPSMeasurements.h"
#include "platform/PerformanceTest.h"
#include "robots/Character.h"

#include <vector>

struct MinWaitBetweenChunkUpdatesForSize {
  int FrameVolume = 0;
  float MinWait = 0.0f;
};

class AdaptivePerformanceManager : public Singleton<AdaptivePerformanceManager> {
 public:
  static constexpr float FpsMeasurePeriodSeconds = 0.5f;
  static inline bool AllowGarbage = true;
  static inline bool AllowFireOnGarbage = true;

  // Tuning; the size list ascends by FrameVolume.
  std::vector<MinWaitBetweenChunkUpdatesForSize> MinWaitBetweenChunkUpdatesForSizes;
  float MinWaitForChunkUpdatesFoGarbageOnFire = 0.5f;
  float AlwaysGenerateGarbageInDistanceFromCameraFocus = 20.0f;
  float GenerateMinorGarbageInDistanceFromCameraFocus = 40.0f;

  // The scene's manager tuned by data/templates/AdaptivePerformanceManager.json
  // (the size list as "MinWaitBetweenChunkUpdatesForSizes": {"0": {...}, ...}).
  static engine::Template MakeTemplate();

  // Seconds between mesh updates of a burning volume (-1: no wait).
  static float GetMinWaitBetweenChunkUpdatesWhileOnFire(int volumeSize, const Character* owner) {
    const AdaptivePerformanceManager* manager = Instance();
    return manager != nullptr ? manager->minWaitWhileOnFire(volumeSize, owner) : -1.0f;
  }

  template <class Part>
  static bool ShouldSetFireToGarbageFromWeaponImpact(Part* bodyPart, const Character* damageOrigin,
                                                     int damageSourceType) {
    if (!AllowFireOnGarbage || !GameModeManager::ShouldDetachBodyParts()) return false;
    if (Instance() == nullptr) return true;
    return shouldSetFire(bodyPart != nullptr && bodyPart->IsOwnedByMainPlayer(), damageOrigin, damageSourceType);
  }

  template <class Part>
  static bool ShouldCreateGarbageFromVoxelDestruction(Part* bodyPart, const Character* damageOrigin,
                                                      int damageSourceType) {
    if (!AllowGarbage || !GameModeManager::ShouldDetachBodyParts()) return false;
    const AdaptivePerformanceManager* manager = Instance();
    if (manager == nullptr) return true;
    const bool present = bodyPart != nullptr && bodyPart->gameObject() != nullptr;
    const engine::Vector3 position = present ? bodyPart->transform()->position() : engine::Vector3::zero();
    return manager->shouldCreateGarbage(present, present && bodyPart->IsOwnedByMainPlayer(), position, damageOrigin,
                                        damageSourceType);
  }

  float GetDistanceToCameraFocus(const engine::Vector3& position) const {
    return (position - _mainCameraFocusPosition).magnitude();
  }
  PerformanceMetricSamples GetLongFrameCounts() const { return _performanceMetricSamples; }
  void ResetLongFrameCounts();
  // The measurer's frame rate and main-thread frame time.
  float GetRecentFPS() const { return static_cast<float>(FPSMeasurements.GetFPS()); }
  float GetRecentFrameTimeMs() const { return static_cast<float>(FPSMeasurements.GetMs()); }
  // The last half-second sample.
  int GetSampledFps() const { return _fpsCurrentAverageFps; }

  ::FPSMeasurements FPSMeasurements;
  // The developer tools' performance test, one for the process.
  static inline PerformanceTest PerfTest;

 protected:
  void OnEnable() override { FPSMeasurements.OnEnable(); }
  void OnDisable() override { FPSMeasurements.OnDisable(); }
  void Update() override;

 private:
  float minWaitWhileOnFire(int volumeSize, const Character* owner) const;
  static bool shouldSetFire(bool partOfMainPlayer, const Character* damageOrigin, int damageSourceType);
  bool shouldCreateGarbage(bool partPresent, bool partOfMainPlayer, const engine::Vector3& partPosition,
                           const Character* damageOrigin, int damageSourceType) const;
  void sampleFrameRate();

  engine::Vector3 _mainCameraFocusPosition;
  bool _hasAlivePlayer = false;
  int _fpsFramesInSample = 0;
  float _fpsNextMeasureTime = 0.0f;
  int _fpsCurrentAverageFps = 0;
  PerformanceMetricSamples _performanceMetricSamples;
};
