/*
 * Builds the spike manager and its spike from templates, and runs spike waves as routines spread
 * over time. CreateSpikeWave starts a routine on the scene's manager; the routine steps forward,
 * probes for walls and ground, and takes a spike from the pool for each ground hit. A travelling
 * effect from the attack manager accompanies the wave and is handed back when it ends.
 */
#include "arena/FloorSpikeManager.h"

#include <vector>

#include "arena/hazards/FloorSpike.h"
#include "arena/hazards/HazardModel.h"
#include "combat/melee/AttackManager.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using engine::Vector3;

namespace {

// Accepts exactly two numbers, smallest first, as in 1.0 and 1.5; any other count keeps the
// fallback.
MinMaxRange rangeOf(const engine::TemplateValues& v, const char* key, const MinMaxRange& fallback) {
  const std::vector<double> n = v.GetNumbers(key);
  if (n.size() != 2) return fallback;
  return {static_cast<float>(n[0]), static_cast<float>(n[1])};
}

}  // namespace

engine::Template FloorSpikeManager::MakeTemplate() {
  return engine::Template("Hazards/FloorSpikeManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* manager = root.AddComponent<FloorSpikeManager>();
    manager->MaxSpikesPerWave = v.GetInt("MaxSpikesPerWave", manager->MaxSpikesPerWave);
    manager->WaitBetweenSpikes = v.GetFloat("WaitBetweenSpikes", manager->WaitBetweenSpikes);
    manager->DistanceBetweenSpikes = rangeOf(v, "DistanceBetweenSpikes", manager->DistanceBetweenSpikes);
    manager->WaveHorizontalOffset = rangeOf(v, "WaveHorizontalOffset", manager->WaveHorizontalOffset);
    manager->FloorSpikePool.Template = SpikeTemplate();
  });
}

const engine::Template& FloorSpikeManager::SpikeTemplate() {
  // Built on the first call and shared from then on, so every caller gets the same template.
  static const engine::Template spike(
      "Hazards/FloorSpike", [](engine::GameObject& root, const engine::TemplateValues& v) {
        FloorSpike::AddBlade(root, v.GetFloat("Width", 0.4f), v.GetFloat("Height", 1.0f), v.GetFloat("Width", 0.4f));
        HazardModel::Add(root, v);
        auto* blade = root.AddComponent<FloorSpike>();
        blade->MinY = v.GetFloat("MinY", blade->MinY);
        blade->MaxY = v.GetFloat("MaxY", blade->MaxY);
        blade->UpTime = v.GetFloat("UpTime", blade->UpTime);
        blade->DownTime = v.GetFloat("DownTime", blade->DownTime);
        blade->FireType = static_cast<::FireType>(v.GetInt("FireType", static_cast<int>(blade->FireType)));
      });
  return spike;
}

FloorSpike* FloorSpikeManager::CreateFloorSpikeAt(const Vector3& position, const Vector3& forwardDirection) {
  engine::Transform* made = FloorSpikePool.InstantiateNewObject();
  if (made == nullptr) return nullptr;
  FloorSpike* spike = made->gameObject()->GetComponent<FloorSpike>();
  if (spike == nullptr) {
    // An object without the spike component goes back to the pool, or it would stay out unused.
    FloorSpikePool.DestroyObject(made->gameObject());
    return nullptr;
  }
  made->SetPosition(position);
  // A zero direction has no rotation to look along, so the spike keeps the one it came with.
  if (forwardDirection.sqrMagnitude() > 0.0f)
    made->SetRotation(engine::Quaternion::LookRotation(forwardDirection, Vector3::up()));
  // Must follow SetPosition, because the local height is read from the new position.
  spike->SetLocalStartPositionY(made->localPosition().y);
  spike->StabUpWithStartTime(TimeManager::GetNetworkServerTime());
  return spike;
}

void FloorSpikeManager::CreateSpikeWave(const Vector3& start, const Vector3& direction, const Vector3& rightDirection) {
  FloorSpikeManager* manager = Instance();
  if (manager == nullptr) return;
  ++_wavesStarted;
  manager->StartRoutine(manager->createSpikesInLineFrom(start, direction, rightDirection));
}

// The vectors are taken by value because the routine outlives the call that started it; references
// to the caller's vectors could dangle after the first wait.
engine::Routine FloorSpikeManager::createSpikesInLineFrom(Vector3 start, Vector3 direction, Vector3 rightDirection) {
  Vector3 wave = start;
  AttackManager* attacks = AttackManager::Instance();
  engine::Transform* effect = attacks != nullptr ? attacks->CreateEnergySpikeTravelVFX(start) : nullptr;
  if (AudioManager* audio = AudioManager::Instance())
    if (const AudioLibrary* library = AudioLibrary::Instance())
      if (effect != nullptr) audio->PlayClipAtTransform(library->HammerSpikeSlamImpact, effect, 0.0f, false, 2.0f);
  const int mask = PhysicsManager::GetEnvironmentLayerMask();
  for (int i = 0; i < MaxSpikesPerWave; ++i) {
    // The step comes before the probe, so no spike rises at the start point itself. With spacing
    // 1.0 to 1.5, eight steps along a unit direction cover 8 to 12 units.
    wave += direction * DistanceBetweenSpikes.GetRandomValue();
    if (effect != nullptr) effect->SetPosition(wave + Vector3(0, 2, 0) - direction * 2.0f);
    // A wall ahead ends the wave.
    if (engine::Physics::Raycast(wave + Vector3(0, 3, 0), direction, DistanceBetweenSpikes.Max, mask)) {
      co_await engine::Wait::Seconds(0.2f);
      break;
    }
    engine::RaycastHit ground;
    // The sideways offset goes into the probe only, not into the wave, so the offsets never add up
    // and the line stays straight.
    const Vector3 above = wave + Vector3(0, 10, 0) + rightDirection * WaveHorizontalOffset.GetRandomValue();
    // The ray starts 10 above the wave and is 20 long, so it finds ground up to 10 below the
    // current height. A miss is a pit: no spike is made, the height stays, and the wave goes on.
    if (engine::Physics::Raycast(above, Vector3::down(), ground, 20.0f, mask)) {
      CreateFloorSpikeAt(ground.point(), direction);
      wave.y = ground.point().y;  // the wave follows the ground's height
    }
    co_await engine::Wait::Seconds(WaitBetweenSpikes);
  }
  // Reached both after the last step and after a wall, so the effect returns to its pool either
  // way.
  if (effect != nullptr && attacks != nullptr) attacks->EnergySpikeTravelVFXPool.DestroyObject(effect->gameObject());
}
