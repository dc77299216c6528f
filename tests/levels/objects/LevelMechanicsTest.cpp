// The mechanics objects of levels: the elevator and its doors, the block that
// shatters, patrol routes, the gravity override, the hazard hit-area switch,
// and the components that show parts only in the editor or only in play.

#include "levels/objects/LevelMechanics.h"

#include <gtest/gtest.h>

#include "ai/behaviours/StealthAIManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/objects/PatrolWayPoint.h"
#include "levels/objects/VisibilityComponents.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/levels/LevelRobotsFixture.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

using engine::Vector3;

namespace {

// Runs level mechanics over simulated time and checks what they leave in the scene. Elevator
// builds a short ride whose fields are set before its first update, and CountEvents with Count
// follow what is sent over the event bus. The tests mix steps, which let updates and timers run,
// with direct calls and events, whose effects are checked at once. Several of the components act
// on state shared by the whole game, such as gravity, the hit areas or the screenshot flag, so the
// order of enabling and disabling them matters.
class LevelMechanicsTest : public LevelRobotsFixture {
 protected:
  // The values make the ride easy to follow: it rises by 10 in one second and stays at the top.
  // The box is 4 wide, so a robot at the origin is aboard and one at x = 5 is not.
  LevelEditorElevator* Elevator(bool startClosed = false) {
    engine::GameObject* object = engine::GameObject::Create("Elevator");
    object->AddComponent<engine::BoxCollider>()->SetSize(Vector3{4, 4, 4});
    auto* elevator = object->AddComponent<LevelEditorElevator>();
    elevator->TravelY = 10.0f;
    elevator->TimeToTravel = 1.0f;
    elevator->StopAtEnd = true;
    elevator->StartWithDoorsClosed = startClosed;
    return elevator;
  }
  // Returns an index for Count. The callback holds its own share of the counter, so the counter
  // lives as long as the listener, and adding more counters to the list does not move it.
  int CountEvents(const char* name) {
    auto counter = std::make_shared<int>(0);
    counters.push_back(counter);
    events->AddEventListener(name, GlobalEventManager::Callback([counter] { ++*counter; }));
    return static_cast<int>(counters.size()) - 1;
  }
  int Count(int index) const { return *counters[static_cast<std::size_t>(index)]; }
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(LevelMechanicsTest, AnElevatorWithNobodyOfThePlayersTeamAliveNeverLeaves) {
  LevelEditorElevator* elevator = Elevator();
  Robot(Vector3::zero(), false, false);  // an enemy aboard
  FirstPersonMover* dead = Robot(Vector3::zero());
  // Both riders fail in different ways: the first is alive but an enemy, the second is on the
  // player's team but dead.
  dead->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(3);
  EXPECT_FALSE(elevator->IsMoving());
  EXPECT_FALSE(elevator->IsAtEndPosition());
  // Exact equality is right here, because an elevator that never left has not had its position
  // changed.
  EXPECT_EQ(elevator->transform()->position(), Vector3::zero());
}

TEST_F(LevelMechanicsTest, TheElevatorCarriesTheTeamAndClosesTwoSecondsAfterTheLastOneLeftEvenIfTheyCameBack) {
  LevelEditorElevator* elevator = Elevator();
  FirstPersonMover* player = Robot(Vector3{5, 0, 0});
  step();
  EXPECT_TRUE(elevator->AreDoorsOpen());
  // The player stands outside the box, so a full second passes without a departure.
  stepSeconds(1);
  EXPECT_FALSE(elevator->IsMoving()) << "waits for the whole team";
  // With the whole team inside, the doors close and the ride begins.
  MoveTo(player, Vector3::zero());
  step(2);
  EXPECT_TRUE(elevator->IsMoving());
  EXPECT_FALSE(elevator->AreDoorsOpen());
  // A little longer than the ride of one second, so the elevator has arrived.
  stepSeconds(1.2);
  ASSERT_TRUE(elevator->IsAtEndPosition());
  EXPECT_TRUE(elevator->AreDoorsOpen());
  EXPECT_NEAR(elevator->transform()->position().y, 10.0f, 1e-4f);

  // Nobody inside at the top: the timer starts; coming back in does not clear it.
  step();
  // DoorTimer is a point on the engine's clock, not a remaining time. It is kept here so that
  // later steps can be measured against the first timer.
  const float closesAt = elevator->DoorTimer();
  ASSERT_GT(closesAt, 0.0f);
  stepSeconds(1);
  // The player is back inside for half a second while the timer runs, from about 1 to 1.5 seconds
  // after it started.
  MoveTo(player, Vector3{0, 10, 0});
  stepSeconds(0.5);
  EXPECT_TRUE(elevator->AreDoorsOpen());
  // If leaving again started a new two seconds, the doors would close about 3.5 seconds after the
  // first timer began. The checks around closesAt, 0.05 before and 0.05 after it, rule that out.
  MoveTo(player, Vector3{20, 10, 0});
  while (engine::Time::time() < closesAt - 0.05f) step();
  EXPECT_TRUE(elevator->AreDoorsOpen());
  stepSeconds(0.1);
  EXPECT_FALSE(elevator->AreDoorsOpen()) << "closed by the first timer";

  // Back in: the doors open at once.
  MoveTo(player, Vector3{0, 10, 0});
  // The timer closes the doors but does not lock them: a team member inside opens them again
  // without any further wait.
  step(2);
  EXPECT_TRUE(elevator->AreDoorsOpen());
}

TEST_F(LevelMechanicsTest, EachDoorOpeningTellsTheBusOneAndAHalfSecondsLater) {
  LevelEditorElevator* elevator = Elevator(true);
  const int opened = CountEvents(GlobalEvents::LevelEditorElevatorDoorsFullyOpened);
  step();
  // The openings are at 0 and 0.5 seconds, so their events are due at 1.5 and 2. The first count
  // is taken at 1.55 and the second at 2.05. The second call finds the doors already open and
  // still sends its own event.
  elevator->OpenDoors();
  stepSeconds(0.5);
  elevator->OpenDoors();
  stepSeconds(1.05);
  EXPECT_EQ(Count(opened), 1);
  stepSeconds(0.5);
  EXPECT_EQ(Count(opened), 2);
}

TEST_F(LevelMechanicsTest, AZoneListedForTheDoorsOpensThemAndIsRemembered) {
  auto* zone = engine::GameObject::Create("Zone")->AddComponent<LevelEditorBaseTrigger>();
  zone->ZoneID = "doors";
  LevelEditorElevator* elevator = Elevator(true);
  // The field holds a comma-separated list, and the zone's name is its second entry, so a
  // comparison with the whole string would not match.
  elevator->OpenDoorsTrigger = "other,doors";
  step();
  EXPECT_FALSE(elevator->AreDoorsOpen());
  // The doors open within this call, as no step follows before the check.
  zone->triggerAllReceiversAndEnemies(false);
  EXPECT_TRUE(elevator->AreDoorsOpen());
  EXPECT_EQ(CutSceneManager::GetLastObjectOpenedFromTrigger(), elevator->transform());
  EXPECT_TRUE(elevator->IsOptionSelected("doors", "OpenDoorsTrigger"));
  // Part of a name does not count as selected: "door" is not an entry, although "doors" contains
  // it.
  EXPECT_FALSE(elevator->IsOptionSelected("door", "OpenDoorsTrigger"));
}

TEST_F(LevelMechanicsTest, ADamagedPartShattersTheWholeBlockOnce) {
  engine::GameObject* object = engine::GameObject::Create("Block", levelRoot);
  object->AddComponent<ObjectPlacedInLevel>();
  auto* block = object->AddComponent<LevelEditorDestructibleBlock>();
  std::vector<MindSpaceBodyPart*> parts;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("Piece", object->transform());
    piece->AddComponent<engine::BoxCollider>();
    parts.push_back(piece->AddComponent<MindSpaceBodyPart>());
    // The block is told about its parts before the first step.
    block->BodyParts.emplace_back(parts.back());
  }
  engine::GameObject* cube = engine::GameObject::Create("Solid", object->transform());
  block->ColliderCube = cube;
  const int destroyed = CountEvents(GlobalEvents::DestructibleBlockDestroyed);
  EXPECT_FALSE(block->ShouldHideField("ExplosionForce"));
  step();
  // Raises the damage event of the middle part alone. All three parts come loose, the solid cube
  // is switched off, and the bus hears of one destroyed block, not of one per part.
  parts[1]->BodyPartDamaged.Invoke(7, Vector3{0, 0, 1}, nullptr, DamageSourceType::None);
  EXPECT_TRUE(block->IsDestroyed());
  for (const MindSpaceBodyPart* part : parts) EXPECT_TRUE(part->IsDisconnectedFromBody());
  EXPECT_FALSE(cube->activeSelf());
  EXPECT_EQ(Count(destroyed), 1);
  // An index that no block has gives null.
  EXPECT_EQ(LevelEditorDestructibleBlock::FindWithUniqueIndex(-5), nullptr);
}

TEST_F(LevelMechanicsTest, RoutesLoopBackFromThePointMarkedToLoop) {
  engine::GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
  // No step follows the creation, so points must be known to their route as soon as they exist.
  // Their order on the route is the order of creation.
  auto point = [](const char* route) {
    auto* p = engine::GameObject::Create("Point")->AddComponent<PatrolWayPoint>();
    p->RouteName = route;
    return p;
  };
  PatrolWayPoint* a = point("r");
  // Stands between the two first points of the route, so a lookup that ignored the route's name
  // would return it.
  point("other");
  PatrolWayPoint* b = point("r");
  PatrolWayPoint* c = point("r");
  c->LoopBackToStart = true;
  // The argument says whether looping may be followed. With it C leads back to A, and A's previous
  // point is C; without it the route simply ends on both sides.
  EXPECT_EQ(c->GetNextWaypoint(true), a);
  EXPECT_EQ(c->GetNextWaypoint(false), nullptr);
  EXPECT_EQ(a->GetPreviousWaypoint(true), c);
  EXPECT_EQ(a->GetPreviousWaypoint(false), nullptr);
  EXPECT_EQ(a->GetNextWaypoint(true), b);
  EXPECT_EQ(b->GetLastEndPoint(), c);

  c->LoopBackToStart = false;
  // With the loop now in the middle the route is A, B, A, and C is left over. Looking back from A
  // asks whether the last point loops, and C does not, so there is no previous point.
  b->LoopBackToStart = true;
  EXPECT_EQ(b->GetNextWaypoint(true), a);
  EXPECT_EQ(a->GetNextWaypoint(true), b) << "walking forward from A never reaches C";
  EXPECT_EQ(a->GetPreviousWaypoint(true), nullptr) << "the last point does not loop";
  // A point whose name was never set belongs to no route.
  EXPECT_FALSE(engine::GameObject::Create("Unnamed")->AddComponent<PatrolWayPoint>()->HasPatrolRouteName());
}

TEST_F(LevelMechanicsTest, TheEditorShowsABarTowardsTheNextPoint) {
  SetMode(GameMode::LevelEditor);
  engine::GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
  // Its builder adds nothing, since the test only looks at the bar's position and scale.
  engine::Template bar("Bar", [](engine::GameObject&, const engine::TemplateValues&) {});
  auto point = [&bar](const Vector3& at) {
    auto* p = engine::GameObject::Create("Point")->AddComponent<PatrolWayPoint>();
    p->RouteName = "r";
    p->NextPatrolWayPointCubeTemplate = &bar;
    p->transform()->SetPosition(at);
    return p;
  };
  PatrolWayPoint* a = point(Vector3{0, 0, 0});
  PatrolWayPoint* b = point(Vector3{0, 0, 6});
  step();
  ASSERT_NE(a->RoutePreview(), nullptr);
  EXPECT_EQ(b->RoutePreview(), nullptr) << "the last point has no next";
  // The bar lies halfway between the points, (0 + 6) / 2 = 3, and is stretched along z to their
  // distance of 6.
  EXPECT_EQ(a->RoutePreview()->transform()->position(), (Vector3{0, 0, 3}));
  EXPECT_FLOAT_EQ(a->RoutePreview()->transform()->localScale().z, 6.0f);
  // Removed at once, so the next step already finds A as the last point and takes its bar away.
  engine::DestroyImmediate(b->gameObject());
  step();
  EXPECT_EQ(a->RoutePreview(), nullptr);
}

TEST_F(LevelMechanicsTest, GarbageGravityOverridesWhileEnabledAndAnyDisableRestoresTheDefault) {
  auto* physics = engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  // The override's values are factors of the size of the default's y. A positive GarbageGravityY
  // therefore pulls upwards, whatever the sign of the default.
  const Vector3 normal = physics->GetDefaultGravity();
  auto* sideways = engine::GameObject::Create("Sideways")->AddComponent<SetGarbageGravity>();
  sideways->OverrideGravity = true;
  sideways->GarbageGravityX = 1;
  sideways->GarbageGravityY = 0;
  step();
  EXPECT_EQ(engine::Physics::gravity(), (Vector3{std::fabs(normal.y), 0, 0}));
  auto* upwards = engine::GameObject::Create("Up")->AddComponent<SetGarbageGravity>();
  upwards->OverrideGravity = true;
  upwards->GarbageGravityY = 0.5f;
  step();
  EXPECT_EQ(engine::Physics::gravity(), (Vector3{0, std::fabs(normal.y) * 0.5f, 0})) << "the last applied wins";
  // Takes effect immediately, without a step. The other override is still enabled but does not
  // apply itself again.
  sideways->SetEnabled(false);
  EXPECT_EQ(engine::Physics::gravity(), normal) << "one disable restores the default over the other override";

  engine::GameObject::Create("Plain")->AddComponent<SetGarbageGravity>();
  // Switching the override off and on does not win here: once Plain's first frame has run, the
  // default is in force.
  upwards->SetEnabled(false);
  upwards->SetEnabled(true);
  step();
  EXPECT_EQ(engine::Physics::gravity(), normal) << "without the flag the first frame restores the default";
}

TEST_F(LevelMechanicsTest, AHazardsHitAreaIsFoundByItsObjectsIndexWhileItsReferenceIsEnabled) {
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  engine::GameObject* object = engine::GameObject::Create("Saw", levelRoot);
  auto* placed = object->AddComponent<ObjectPlacedInLevel>();
  placed->UniqueIndex = 42;
  engine::GameObject* areaObject = engine::GameObject::Create("Area", object->transform());
  auto* area = areaObject->AddComponent<MeleeImpactArea>();
  // The reference is added while the object is inactive, so its fields are filled before it is
  // first enabled. Activation then registers it with the area already known, which the lookup
  // shows without a step.
  object->SetActive(false);
  auto* reference = object->AddComponent<MeleeImpactAreaReference>();
  reference->ImpactArea = area;
  reference->DisableDamage = true;
  object->SetActive(true);
  EXPECT_EQ(levels->GetNonMovingMeleeImpactAreaWithID(42), area);
  step();
  // DisableDamage switches the area's object off on the first frame; before that the area could
  // already be found by its index.
  EXPECT_FALSE(areaObject->activeSelf()) << "damage switched off";
  reference->SetEnabled(false);
  EXPECT_EQ(levels->GetNonMovingMeleeImpactAreaWithID(42), nullptr);
  // The list is static and shared by the whole process, so a reference that stayed in it after
  // being disabled would be seen by later tests.
  EXPECT_TRUE(MeleeImpactAreaReference::meleeImpactAreaReferences().empty());
}

TEST_F(LevelMechanicsTest, ScalesAreBadlyProportionedPastTheRatioOrWithAZeroAxis) {
  struct Case {
    Vector3 scale;
    bool bad;
  };
  // The largest axis is compared with the smallest, whatever their order: 5 / 1 and 1 / 0.2 are
  // both 5 and exceed 4. 8 / 2 is exactly 4 and still allowed. A zero axis counts as bad without
  // regard to the ratio.
  for (const Case& c : {Case{{1, 1, 5}, true}, Case{{1, 0.2f, 1}, true}, Case{{2, 2, 8}, false}, Case{{0, 1, 1}, true},
                        Case{{1, 1, 1}, false}}) {
    EXPECT_EQ(DisableForScaleRatios::IsBadlyProportioned(c.scale, 4), c.bad)
        << c.scale.x << " " << c.scale.y << " " << c.scale.z;
  }
}

TEST_F(LevelMechanicsTest, PartsHiddenInTheEditorShowInPlayWhileSwitchedPartsHideInBoth) {
  // Each mode gets its own objects, because the components are configured before their first step
  // and the mode has to be set by then.
  for (const GameMode mode : {GameMode::LevelEditor, GameMode::Adventure}) {
    SetMode(mode);
    engine::GameObject* object = engine::GameObject::Create("Object");
    engine::GameObject* editorOnly = engine::GameObject::Create("EditorHidden", object->transform());
    engine::GameObject* switched = engine::GameObject::Create("Switched", object->transform());
    auto* inEditor = object->AddComponent<HidePartsInLevelEditor>();
    inEditor->HideInLevelEditor = true;
    inEditor->PartsToHide.emplace_back(editorOnly->transform());
    auto* toggle = object->AddComponent<ToggleVisibilityFromLevelEditor>();
    toggle->HideParts = true;
    toggle->PartsToHide.emplace_back(switched->transform());
    // An empty slot in the list must be skipped without stopping the update.
    toggle->PartsToHide.emplace_back(nullptr);
    engine::GameObject* shown = engine::GameObject::Create("EditorRenderer");
    shown->AddComponent<engine::MeshRenderer>();
    shown->AddComponent<ShowRendererOnlyInLevelEditor>();
    step();
    const bool editor = mode == GameMode::LevelEditor;
    EXPECT_EQ(editorOnly->activeSelf(), !editor);
    EXPECT_FALSE(switched->activeSelf());
    const auto* renderer = shown->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->enabled(), editor);
  }
  // The loop ended in Adventure, where this object would be switched off. The flag alone keeps it
  // visible.
  LevelEditorScreenshotManager::_isScreenshotting = true;
  engine::GameObject* pictured = engine::GameObject::Create("Pictured");
  pictured->AddComponent<ShowRendererOnlyInLevelEditor>()->DisableGameObject = true;
  step();
  // The flag is static, so it is cleared before the check and does not carry over into other
  // tests.
  LevelEditorScreenshotManager::_isScreenshotting = false;
  EXPECT_TRUE(pictured->activeSelf()) << "visible while the editor takes its pictures";
}

}  // namespace
