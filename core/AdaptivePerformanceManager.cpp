/*
 * Update gathers the state that the debris decision needs, and the private helpers answer the
 * header's static questions. It notes whether there is a player and where the camera focuses, and
 * shouldCreateGarbage reads both. The fire decision uses no instance state, and the wait between
 * mesh updates depends on the tuning and the owner alone. Frame rate sampling runs beside this and
 * does not feed into these answers.
 */
#include "core/AdaptivePerformanceManager.h"

#include <string>

#include "arena/PlayerCameraManager.h"
#include "core/GameVersionManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/DamageSourceType.h"

engine::Template AdaptivePerformanceManager::MakeTemplate() {
  return engine::Template("AdaptivePerformanceManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* manager = root.AddComponent<AdaptivePerformanceManager>();
    // Entries are numbered from 0 and reading stops at the first missing FrameVolume, so with 0
    // and 2 present but no 1, only entry 0 is loaded.
    for (int i = 0;; ++i) {
      const std::string key = "MinWaitBetweenChunkUpdatesForSizes." + std::to_string(i) + ".";
      if (!v.Has(key + "FrameVolume")) break;
      manager->MinWaitBetweenChunkUpdatesForSizes.push_back(
          {v.GetInt(key + "FrameVolume"), v.GetFloat(key + "MinWait")});
    }
    manager->MinWaitForChunkUpdatesFoGarbageOnFire =
        v.GetFloat("MinWaitForChunkUpdatesFoGarbageOnFire", manager->MinWaitForChunkUpdatesFoGarbageOnFire);
    manager->AlwaysGenerateGarbageInDistanceFromCameraFocus = v.GetFloat(
        "AlwaysGenerateGarbageInDistanceFromCameraFocus", manager->AlwaysGenerateGarbageInDistanceFromCameraFocus);
    manager->GenerateMinorGarbageInDistanceFromCameraFocus = v.GetFloat(
        "GenerateMinorGarbageInDistanceFromCameraFocus", manager->GenerateMinorGarbageInDistanceFromCameraFocus);
  });
}

namespace {

bool IsLivingMainPlayer(const Character* character) {
  return character != nullptr && character->IsAlive() && character->IsMainPlayer();
}

bool IsSource(int value, DamageSourceType type) { return value == static_cast<int>(type); }

}  // namespace

void AdaptivePerformanceManager::Update() {
  // Elsewhere _hasAlivePlayer keeps its initial false, which makes shouldCreateGarbage answer true
  // every time.
  if (!GameVersionManager::IsMultiplayerServerBuild() && ExperimentalBranchManager::IsExperimentalBranchBuild()) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _hasAlivePlayer = tracker != nullptr && tracker->GetPlayer() != nullptr;
    if (_hasAlivePlayer) {
      const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
      if (const engine::Camera* camera = cameras != nullptr ? cameras->GetMainCamera() : engine::Camera::main()) {
        const engine::Transform* view = camera->transform();
        // The focus lies ahead of the camera, not at it: with the default distance of 20 it is 6
        // units forward. If no camera is found, the previous focus stays in use.
        _mainCameraFocusPosition =
            view->position() + view->forward() * (0.3f * AlwaysGenerateGarbageInDistanceFromCameraFocus);
      }
    }
    sampleFrameRate();
  } else if (GameVersionManager::IsMultiplayerServerBuild()) {
    sampleFrameRate();
  }
  FPSMeasurements.OnUpdate();
  PerfTest.OnFrame(FPSMeasurements.GetFPS(), engine::Time::unscaledDeltaTime());
}

void AdaptivePerformanceManager::sampleFrameRate() {
  ++_fpsFramesInSample;
  if (engine::Time::realtimeSinceStartup() > _fpsNextMeasureTime) {
    // Doubling turns a half-second count into frames per second, so 30 frames give 60. The factor
    // belongs to FpsMeasurePeriodSeconds and has to change with it.
    const int sample = _fpsFramesInSample * 2;
    _fpsFramesInSample = 0;
    _fpsCurrentAverageFps = sample;
    _fpsNextMeasureTime += FpsMeasurePeriodSeconds;
    _performanceMetricSamples.AddFrame(sample);
  }
}

// Clears the collected history only; the running half-second count and the value behind
// GetSampledFps carry on.
void AdaptivePerformanceManager::ResetLongFrameCounts() {
  _performanceMetricSamples.Clear();
  FPSMeasurements.Clear();
}

// The owner sets the starting value, then the last entry whose FrameVolume does not exceed the
// size replaces it, even for a living owner. With entries 100 and 500, a size of 300 takes the
// wait of entry 100, while 50 keeps the starting value. Stopping at the first larger entry relies
// on the list ascending.
float AdaptivePerformanceManager::minWaitWhileOnFire(int volumeSize, const Character* owner) const {
  float wait = owner == nullptr || !owner->IsAlive() ? MinWaitForChunkUpdatesFoGarbageOnFire : -1.0f;
  for (const MinWaitBetweenChunkUpdatesForSize& entry : MinWaitBetweenChunkUpdatesForSizes) {
    if (entry.FrameVolume > volumeSize) break;
    wait = entry.MinWait;
  }
  return wait;
}

bool AdaptivePerformanceManager::shouldSetFire(bool partOfMainPlayer, const Character* damageOrigin,
                                               int damageSourceType) {
  if (IsLivingMainPlayer(damageOrigin)) {
    // These two sources light the garbage in about one hit out of four; the living main player's
    // other hits do so every time.
    if (IsSource(damageSourceType, DamageSourceType::Hammer) || IsSource(damageSourceType, DamageSourceType::Laser)) {
      return engine::Random::value() < 0.25f;
    }
    return true;
  }
  return partOfMainPlayer;
}

bool AdaptivePerformanceManager::shouldCreateGarbage(bool partPresent, bool partOfMainPlayer,
                                                     const engine::Vector3& partPosition, const Character* damageOrigin,
                                                     int damageSourceType) const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const int alive = tracker != nullptr ? tracker->GetNumCharactersAlive() : 0;
  // Any one of these conditions skips the distance test. Six or fewer living characters count as a
  // small fight, and a missing tracker counts as zero.
  if (IsLivingMainPlayer(damageOrigin) || partOfMainPlayer || alive < 7 || !_hasAlivePlayer || !partPresent) {
    return true;
  }
  const float distance = GetDistanceToCameraFocus(partPosition);
  if (distance <= AlwaysGenerateGarbageInDistanceFromCameraFocus) {
    if (GameModeManager::IsMultiplayer() && (IsSource(damageSourceType, DamageSourceType::Hammer) ||
                                             IsSource(damageSourceType, DamageSourceType::EnergyBeam) ||
                                             IsSource(damageSourceType, DamageSourceType::Laser))) {
      return engine::Random::value() > 0.5f;
    }
    return true;
  }
  // With the default distances, a part 30 units from the focus makes debris about three times in
  // four, and one at 45 makes none.
  if (distance <= GenerateMinorGarbageInDistanceFromCameraFocus) return engine::Random::value() > 0.25f;
  return false;
}
