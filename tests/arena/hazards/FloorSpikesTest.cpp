// Floor spikes: a stab's rise, cut and descent on the server clock, the trap's
// sequence and its lock, the spike plane's sweep over its grid, and the
// placed spike plane raising spikes in its two areas only.
#include <gtest/gtest.h>

#include "arena/FloorSpikeManager.h"
#include "arena/hazards/FloorSpike.h"
#include "arena/hazards/FloorSpikePanel.h"
#include "arena/hazards/FloorSpikePlane.h"
#include "arena/hazards/HazardTemplates.h"
#include "core/CacheManager.h"
#include "core/TimeManager.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arena/ArenaTestScene.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// Stab tests build a lone spike with Spike() and start it at a time read from ServerNow(); trap
// and plane tests let a panel or plane do the starting. In both cases frames are advanced by
// step() and stepSeconds(), and the result is read from heights, blade state and active flags.
// SetUp provides the one manager, whose pool the plane tests count, so its spikes must outlast a
// whole sweep. Values are set on a component after it is added and before the next step, which
// lets it work with them.
class FloorSpikesTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    // The registration step is added before the network is restarted, so the session the tests run
    // in has started with the panel's type in place.
    NetworkInternal_User::AddSetupStep(&FloorSpikePanel::RegisterWith);
    network.Stop(engine);
    ASSERT_TRUE(network.Start(engine));
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    spikes = engine::GameObject::Create("Spikes")->AddComponent<FloorSpikeManager>();
    spikes->FloorSpikePool.Template =
        engine::Template("Spike", [](engine::GameObject& root, const engine::TemplateValues&) {
          root.AddComponent<BladeCutArea>();
          auto* spike = root.AddComponent<FloorSpike>();
          spike->UpTime = 5.0f;  // long stabs: none is reused during a test
          spike->DownTime = 5.0f;
        });
  }
  // Makes a spike outside the manager's pool, with a travel of 1.5 from -1 to 0.5, so pool counts
  // are not affected by it.
  FloorSpike* Spike(float upTime, float downTime) {
    engine::GameObject* object = engine::GameObject::Create("Spike");
    object->AddComponent<BladeCutArea>();
    auto* spike = object->AddComponent<FloorSpike>();
    spike->MinY = -1.0f;
    spike->MaxY = 0.5f;
    spike->UpTime = upTime;
    spike->DownTime = downTime;
    return spike;
  }
  float ServerNow() { return TimeManager::GetNetworkServerTime(); }

  FloorSpikeManager* spikes = nullptr;
};

TEST_F(FloorSpikesTest, AStabRisesCuttingThenSinksWithoutCuttingAndSwitchesOff) {
  FloorSpike* spike = Spike(0.2f, 0.5f);
  step();
  const float start = ServerNow();
  // A start time equal to the current clock is progress 0, so the spike must stand at MinY with
  // its blade on before another frame runs.
  spike->StabUpWithStartTime(start);
  EXPECT_FLOAT_EQ(spike->transform()->localPosition().y, -1.0f);
  EXPECT_TRUE(spike->IsCutting());
  stepSeconds(0.1);
  // Progress is measured from the clock, as whole frames need not add up to exactly 0.1 s. At 0.1
  // of 0.2 s it is 0.5, which puts the spike at -1 + 0.5 x 1.5 = -0.25.
  const float rising = (ServerNow() - start) / 0.2f;
  EXPECT_NEAR(spike->transform()->localPosition().y, -1.0f + rising * 1.5f, 1e-3f);
  EXPECT_TRUE(spike->IsCutting());
  // About 0.3 s after the start: the 0.2 s rise is over and 0.1 s of the 0.5 s descent has passed.
  stepSeconds(0.2);  // descending
  EXPECT_FALSE(spike->IsCutting()) << "only a rising spike cuts";
  EXPECT_LT(spike->transform()->localPosition().y, 0.5f);
  EXPECT_TRUE(spike->gameObject()->activeSelf());
  // Brings the total to about 0.75 s, just past the 0.2 + 0.5 = 0.7 s a stab lasts.
  stepSeconds(0.45);
  EXPECT_FALSE(spike->gameObject()->activeSelf()) << "off after up and down time";
}

TEST_F(FloorSpikesTest, AStabStartingLaterWaitsLoweredWithItsBladeOn) {
  FloorSpike* spike = Spike(0.2f, 0.5f);
  step();
  // The start lies 1 s ahead and only 0.5 s is stepped, so the rise has not begun when the height
  // is checked.
  spike->StabUpWithStartTime(ServerNow() + 1.0f);
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(spike->transform()->localPosition().y, -1.0f);
  EXPECT_TRUE(spike->IsCutting());
}

TEST_F(FloorSpikesTest, ATrapFiresItsSpikesInSequenceAndLocksItselfButNotAfterTheWin) {
  auto* spawner = engine::GameObject::Create("TrapSpawner")->AddComponent<SpikeTrapSpawner>();
  // The spawner is moved before the first step, because the panel is expected to appear at the
  // spawner's position.
  spawner->transform()->SetPosition(Vector3(3, 0, 3));
  step();
  auto* panel = engine::FindObjectOfType<FloorSpikePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform()->position(), Vector3(3, 0, 3));
  ASSERT_EQ(panel->Spikes.size(), 4u);
  panel->WaitBetweenSpikes = 0.25f;
  panel->WaitBeforeNextActivation = 2.0f;

  Character* robot = Player(Vector3(3, 0, 3));
  robot->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  engine::Collider* feet = robot->gameObject()->AddComponent<engine::BoxCollider>();
  step();
  const float fired = ServerNow();
  // The trigger is entered by calling the handler directly, so each attempt happens at a chosen
  // moment on the clock.
  LifecycleAccess::OnTriggerEnter(*panel, *feet);
  EXPECT_NEAR(panel->state()->SpikeUpStartTime(), fired, 1e-3f);
  step();
  EXPECT_TRUE(panel->Spikes[0]->gameObject()->activeSelf());
  // With 0.25 s between spikes, the fourth has its turn about 3 x 0.25 = 0.75 s after the first,
  // far beyond the single frame stepped here.
  EXPECT_TRUE(panel->Spikes[3]->IsCutting()) << "waiting lowered for its turn";
  EXPECT_FLOAT_EQ(panel->Spikes[3]->transform()->localPosition().y, panel->Spikes[3]->MinY);

  stepSeconds(2.0);
  LifecycleAccess::OnTriggerEnter(*panel, *feet);
  EXPECT_NEAR(panel->state()->SpikeUpStartTime(), fired, 1e-3f) << "locked for 2 + 4 x 0.25 s";
  // Now about 3.1 s after firing, past the 3 s lock, so the refusal that follows can only come
  // from the won round.
  stepSeconds(1.1);
  flow->SetHasWonRound(true);
  LifecycleAccess::OnTriggerEnter(*panel, *feet);
  EXPECT_NEAR(panel->state()->SpikeUpStartTime(), fired, 1e-3f) << "never after the win";
  // The same entry works once the flag is cleared, which proves that the lock had really run out.
  flow->SetHasWonRound(false);
  LifecycleAccess::OnTriggerEnter(*panel, *feet);
  EXPECT_GT(panel->state()->SpikeUpStartTime(), fired + 3.0f);
}

TEST_F(FloorSpikesTest, APlaneSweepsAllItsRowsFromTheFirstInTheTraverseTimeEvenBelowARowAFrame) {
  engine::GameObject* object = engine::GameObject::Create("Plane");
  object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(22, 1, 4));  // 20 rows of 2 points
  auto* plane = object->AddComponent<FloorSpikePlane>();
  engine::GameObject* marked = engine::GameObject::Create("Area");
  marked->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 2, 40));
  // The area is larger than the plane's own box, so it filters out no grid point and the full
  // count can be expected.
  plane->SpikeAreas.emplace_back(marked->AddComponent<FloorSpikeArea>());
  plane->SpikePosOffsetX = 1.0f;
  plane->SpikePosOffsetZ = 1.0f;
  plane->TimeBetweenWaves = 0.5f;
  plane->ChanceForSpike = 1.0f;
  // Twenty rows in one second is one row every three frames, so progress of less than a row has to
  // add up between frames instead of being lost.
  plane->TimeToTraverseArena = 1.0f;  // a third of a row per frame at 60 frames a second
  step();
  ASSERT_EQ(plane->GetSpikePositions().size(), 20u);
  EXPECT_EQ(plane->GetSpikePositions()[0].size(), 2u);
  stepSeconds(0.5);
  ASSERT_TRUE(plane->IsWaveActive());
  EXPECT_EQ(spikes->FloorSpikePool.GetNumActiveObjects(), 2) << "the first row fires with the wave";
  // 62 frames are just over the one second of the sweep. Stepping much further could start another
  // wave and spoil both checks.
  step(62);
  EXPECT_FALSE(plane->IsWaveActive()) << "the sweep ends in about the traverse time";
  EXPECT_EQ(spikes->FloorSpikePool.GetNumActiveObjects(), 40) << "every point of every row spiked";
}

TEST_F(FloorSpikesTest, APlacedSpikePlaneSweepsWavesOverItsTwoAreasOnly) {
  HazardTemplates::RegisterAll();
  const engine::Template* found = engine::Template::Find(HazardTemplates::SpikePlane);
  ASSERT_NE(found, nullptr);
  engine::GameObject* object = engine::Instantiate(*found, Vector3(0, 0.5f, 0), engine::Quaternion::identity());
  auto* plane = object->GetComponent<FloorSpikePlane>();
  ASSERT_NE(plane, nullptr);
  ASSERT_EQ(plane->SpikeAreas.size(), 2u);
  plane->ChanceForSpike = 1.0f;
  plane->TimeBetweenWaves = 0.1f;
  step();
  // Without this count an empty grid would raise no spikes, and the loop over them would have
  // nothing to check.
  std::size_t points = 0;
  for (const auto& row : plane->GetSpikePositions()) points += row.size();
  ASSERT_GT(points, 0u) << "the areas reach down to the height spikes rise from";
  stepSeconds(0.1 + static_cast<double>(plane->TimeToTraverseArena) + 0.1);
  ASSERT_GT(spikes->FloorSpikePool.GetNumActiveObjects(), 0);
  // Every spike stands inside one of the two areas, none in the gap between them.
  for (const engine::Ref<engine::Transform>& spike : spikes->FloorSpikePool.GetAllInstantiatedObjects()) {
    const engine::Transform* child = spike.get();
    // The pool's list can hold empty references and spikes that are switched off; only standing
    // spikes count.
    if (child == nullptr || !child->gameObject()->activeSelf()) continue;
    const Vector3 at = child->position();
    bool inside = false;
    for (const engine::Ref<FloorSpikeArea>& area : plane->SpikeAreas) {
      const engine::Bounds bounds = area->GetComponent<engine::BoxCollider>()->bounds();
      // Height is left out, since spikes start below the floor and only their place on the ground
      // matters. With the chance at 1, a grid point in the gap would show up here.
      inside = inside ||
               (at.x >= bounds.min().x && at.x <= bounds.max().x && at.z >= bounds.min().z && at.z <= bounds.max().z);
    }
    EXPECT_TRUE(inside) << at.x << ", " << at.z;
  }
}

}  // namespace
