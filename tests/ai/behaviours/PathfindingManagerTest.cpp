// The path-finding mesh refresh: the bounds of the visible level objects
// (the unit box when none has bounds, one object's own bounds, their union),
// one rebuild for several requests in a frame, exactly one more rebuild for
// requests during a rebuild, nothing outside the path-finding levels, and the
// level geometry the mesh is built from (environment boxes, not triggers or
// other layers) with the level's links.
#include "ai/behaviours/PathfindingManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/controllers/AIPathfindingLink.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

using engine::Bounds;
using engine::Vector3;

namespace {

// A renderer that only has bounds.
class BoundsOnlyRenderer : public engine::Renderer {
 public:
  Bounds Box;
  Bounds bounds() const override { return Box; }
  void Collect(const engine::Camera&, engine::DrawList&) override {}
};

class PathfindingManagerTest : public engine::testing::EngineFixture {
 protected:
  // The manager is added last, when the events, the game mode and the physics it works with
  // already exist. Endless lies outside the path-finding levels, and the test of the level section
  // events depends on that.
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    manager = engine::GameObject::Create("Pathfinding")->AddComponent<PathfindingManager>();
  }
  // A null box gives an object without a renderer, which therefore has no bounds to offer.
  // Otherwise the box is copied, so the caller's value need not outlive the call.
  ObjectPlacedInLevel* Placed(const Bounds* box) {
    engine::GameObject* object = engine::GameObject::Create("Placed");
    auto* placed = object->AddComponent<ObjectPlacedInLevel>();
    if (box != nullptr) object->AddComponent<BoundsOnlyRenderer>()->Box = *box;
    return placed;
  }
  // The object is not scaled, so size is also the size in the world, centred on center.
  engine::GameObject* Box(const Vector3& center, const Vector3& size, const char* layer) {
    engine::GameObject* object = engine::GameObject::Create("Box");
    object->SetLayer(engine::LayerMask::NameToLayer(layer));
    object->transform()->SetPosition(center);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return object;
  }

  GlobalEventManager* events = nullptr;
  PathfindingManager* manager = nullptr;
};

TEST_F(PathfindingManagerTest, TheBoundsStartAsAUnitBoxThatTheFirstObjectWithBoundsReplaces) {
  const Bounds a({10, 0, 0}, {4, 2, 4});
  const Bounds b({-10, 5, 0}, {2, 2, 2});
  // Neither a placed object without bounds nor a null entry contributes anything, so the unit box
  // is what remains.
  const Bounds none = PathfindingManager::BoundsForMeshes({Placed(nullptr), nullptr});
  EXPECT_EQ(none.center(), Vector3(1, 1, 1));
  EXPECT_EQ(none.size(), Vector3(1, 1, 1));
  // The unit box spans 0.5 to 1.5 on each axis. Had it been merged in, the result would begin at x
  // 0.5 and not at 8.
  const Bounds one = PathfindingManager::BoundsForMeshes({Placed(nullptr), Placed(&a)});
  EXPECT_EQ(one.center(), a.center()) << "not the union with the unit box";
  EXPECT_EQ(one.size(), a.size());
  // On x, a spans 8 to 12 and b -11 to -9, giving -11 to 12. On y, -1 to 1 and 4 to 6 give -1 to
  // 6. On z, a is the wider and sets -2 to 2.
  const Bounds both = PathfindingManager::BoundsForMeshes({Placed(&a), Placed(&b)});
  EXPECT_EQ(both.min(), Vector3(-11, -1, -2));
  EXPECT_EQ(both.max(), Vector3(12, 6, 2));
}

TEST_F(PathfindingManagerTest, RequestsInOneFrameGiveOneRebuildAndRequestsDuringOneGiveExactlyOneMore) {
  manager->RefreshMeshOnNextFrame();
  manager->RefreshMeshOnNextFrame();
  step();
  EXPECT_EQ(manager->GetRebuildCount(), 1);
  // Nothing is placed in this test, so the bounds come from the unit box, whose sides go from 1 to
  // 3.
  EXPECT_EQ(manager->GetNavMesh().forcedBoundsSize, Vector3(3, 3, 3)) << "the unit box grown by the walkable height";
  step(3);
  // Fatal, because a rebuild still running here would absorb the next request and upset every
  // count below.
  ASSERT_FALSE(manager->IsRefreshing());

  // A rebuild runs over frames; two more requests while it runs give one more.
  manager->StartRoutine(manager->RefreshMesh());
  // The routine runs up to its first wait as soon as it is started, so the manager is already
  // refreshing before any step.
  ASSERT_TRUE(manager->IsRefreshing());
  manager->StartRoutine(manager->RefreshMesh());
  manager->StartRoutine(manager->RefreshMesh());
  // The first rebuild and the one just started make 2. The two overlapping requests have not been
  // counted yet and later give one rebuild between them.
  EXPECT_EQ(manager->GetRebuildCount(), 2);
  // Six frames cover the rest of the running rebuild and the whole of the one that follows it.
  step(6);
  EXPECT_EQ(manager->GetRebuildCount(), 3);
  EXPECT_FALSE(manager->IsRefreshing());
}

TEST_F(PathfindingManagerTest, ALevelSectionShownOutsideThePathFindingLevelsRequestsNothing) {
  events->Dispatch(GlobalEvents::SectionMadeVisible);
  events->Dispatch(GlobalEvents::LevelEditorElevatorDoorsFullyOpened);
  // A request is carried out on a later frame, so the count of 0 means something only after a few
  // steps.
  step(3);
  EXPECT_EQ(manager->GetRebuildCount(), 0);
}

TEST_F(PathfindingManagerTest, TheMeshIsBuiltFromEnvironmentBoxesAndJoinsFloorsByTheLevelsLinks) {
  // Both floors have their top at y 0 and leave a gap of 10 m between x -5 and 5, which only the
  // link can bridge.
  Box({-15, -0.5f, 0}, {20, 1, 20}, "Environment");  // x -25..-5
  Box({15, -0.5f, 0}, {20, 1, 20}, "Environment");   // x 5..25
  // Stands between the start at x -20 and the link at x -6 and is as deep as the floor. If it
  // counted, there would be no way round it and no path at all. The trigger box at x -10 works the
  // same way.
  Box({-15, 1.5f, 0}, {1, 3, 20}, "Default");        // not level geometry: does not block
  engine::GameObject* trigger = Box({-10, 1.5f, 0}, {1, 3, 20}, "Environment");
  trigger->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  engine::GameObject* linkObject = engine::GameObject::Create("Link");
  linkObject->transform()->SetPosition({-6, 0, 0});
  auto* link = linkObject->AddComponent<AIPathfindingLink>();
  link->EndX = 12.0f;
  link->EndZ = 0.0f;
  link->OneWay = true;

  engine::navigation::NavMesh& mesh = manager->GetNavMesh();
  // No placed objects exist to derive bounds from, so they are set by hand: x -30 to 30, y -3 to
  // 5, z -15 to 15. Bounds and links must both be in place before ScanNow.
  mesh.forcedBoundsCenter = {0, 1, 0};
  mesh.forcedBoundsSize = {60, 8, 30};
  mesh.SetLinks(manager->CollectLinks());
  // An index into the collected links leads back to the component it came from, which is how a
  // path can be matched to its link.
  EXPECT_EQ(manager->GetLink(0), link);
  mesh.ScanNow();
  std::vector<engine::navigation::PathCorner> path;
  ASSERT_TRUE(mesh.FindPath({-20, 0, 0}, {20, 0, 0}, path)) << "across the link";
  // Four corners are the start, the two ends of the link and the goal. A detour on either floor
  // would add more.
  EXPECT_LE(path.size(), 4u) << "straight over the floor: the other-layer wall and the trigger do not count";
  EXPECT_FALSE(mesh.FindPath({20, 0, 0}, {-20, 0, 0}, path)) << "the link is one way";
}

}  // namespace
