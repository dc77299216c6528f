/*
 * Builds the escape as a template and then reacts to what the carrying robot reports. The template
 * lambda lays out route, hideout and city and wires them into the scene's fields; Awake registers
 * the scene with the cutscene manager, and Initialize hides the markers, starts the city and
 * subscribes to the pick-up event. From then on control comes from outside: the event starts music
 * and fog, and the two OnGarbageRobot methods count their calls and pass on the light fade and the
 * drop. The listener flag ties Initialize to OnDestroy, so a subscription is made once and taken
 * back once.
 */
#include "story/chapters/GarbageBotEscapeScene.h"

#include <string>
#include <vector>

#include "arena/DirectionalLightManager.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "arena/hazards/HazardModel.h"
#include "arena/props/SkyBoxManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "story/cutscenes/CutSceneManager.h"

namespace {

using Callback = GlobalEventManager::Callback;
using engine::Vector3;

// Sets the world position after parenting, so the parent's own position is not added. That is why
// callers pass sums such as hideoutAt plus an offset.
engine::Transform* point(engine::Transform* parent, const char* name, const Vector3& at) {
  engine::GameObject* made = engine::GameObject::Create(name, parent);
  made->transform()->SetPosition(at);
  return made->transform();
}

// A city building of the strip: its model, with markers at its low-z and
// high-z edges (the model's depth runs along z, its pivot mid-foot).
engine::Template cityBuilding(const char* model, float depth) {
  // The lambda keeps the bare model pointer, so the text must outlive the template; the callers
  // pass string literals. A depth of 10 gives markers at z -5 and 5.
  return engine::Template(std::string("Story/") + model,
                          [model, depth](engine::GameObject& root, const engine::TemplateValues&) {
                            root.AddComponent<PooledObject>();
                            auto* building = root.AddComponent<SpeedingBuilding>();
                            HazardModel::Add(root, std::string("models/") + model);
                            building->MinZTransform = point(root.transform(), "MinZ", Vector3(0, 0, -depth / 2));
                            building->MaxZTransform = point(root.transform(), "MaxZ", Vector3(0, 0, depth / 2));
                          });
}

}  // namespace

engine::Template GarbageBotEscapeScene::MakeTemplate() {
  return engine::Template("Story/GarbageBotEscapeScene", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* scene = root.AddComponent<GarbageBotEscapeScene>();
    scene->LightDropHash.TimeToTravel = v.GetFloat("lightDropTime", 1.5f);
    // Up out of the arena, east over the garbage room and on over the city.
    engine::GameObject* route = engine::GameObject::Create("TravelPoints", root.transform());
    scene->TravelPointsRoot = route;
    // The shaft, the containers and the camera holder are all computed from this one value, so
    // overriding hideoutPosition moves them together. The three route points below are fixed and
    // do not follow it.
    const Vector3 hideoutAt = v.GetVector3("hideoutPosition", Vector3(110.0f, 0.0f, 30.0f));
    const Vector3 points[] = {Vector3(0.0f, 16.0f, 0.0f), Vector3(45.0f, 18.0f, 8.0f), Vector3(85.0f, 16.0f, 24.0f)};
    for (const Vector3& at : points) scene->GarbageBotTravelPoints.emplace_back(point(route->transform(), "Point", at));

    engine::GameObject* building = engine::GameObject::Create("HideoutBuilding", root.transform());
    building->transform()->SetPosition(hideoutAt);
    auto* hideout = building->AddComponent<::HideoutBuilding>();
    engine::GameObject* shaft = engine::GameObject::Create("TravelPoints", building->transform());
    hideout->TravelPointsRoot = shaft;
    // With the default hideout position the robot gets (110, 12, 30) and then (110, 5, 30):
    // straight down the shaft, in list order.
    hideout->GarbageBotTravelPoints.emplace_back(point(shaft->transform(), "ShaftTop", hideoutAt + Vector3(0, 12, 0)));
    hideout->GarbageBotTravelPoints.emplace_back(point(shaft->transform(), "ShaftDrop", hideoutAt + Vector3(0, 5, 0)));
    // The room under the shaft: its animation lets the player fall in beside the first human, blows up the
    // station on the hideout's screen and shows the chapter's end.
    engine::GameObject* room = engine::GameObject::Create("UnderRoom", building->transform());
    room->transform()->SetLocalPosition(Vector3::zero());
    auto* animator = room->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("HideoutBuilding"));
    room->AddComponent<HideoutAnimationTrigger>();
    hideout->UnderRoomAnimator = animator;
    hideout->PlayerContainer = point(room->transform(), "PlayerContainer", hideoutAt + Vector3(0.8f, 0.0f, 0.0f));
    hideout->PreviousHumanContainer =
        point(room->transform(), "PreviousHumanContainer", hideoutAt + Vector3(-0.8f, 0.0f, 0.0f));
    // The holder sits 4 units along +z from the room's middle and is turned 180 degrees about y,
    // so that it faces back into the room.
    engine::Transform* holder = point(room->transform(), "CameraHolder", hideoutAt + Vector3(0.0f, 1.8f, 4.0f));
    holder->SetRotation(engine::Quaternion::Euler(10.0f, 180.0f, 0.0f));
    hideout->CameraHolder = holder;

    // Far below the route, a strip of buildings 160 m long streams past towards -z.
    engine::GameObject* city = engine::GameObject::Create("CityBuildings", root.transform());
    city->transform()->SetPosition(v.GetVector3("cityPosition", Vector3(55.0f, -60.0f, 10.0f)));
    auto* strip = city->AddComponent<SpeedingBuildingContainer>();
    strip->BuildingTravelSpeed = v.GetFloat("cityTravelSpeed", -40.0f);
    strip->PaddingBetweenBuildings = 6.0f;
    // World positions again, hence the city's own position in the sum: with the default z of 10
    // the strip runs from z -70 to 90.
    strip->BuildingMinZ = point(city->transform(), "BuildingMinZ", city->transform()->position() + Vector3(0, 0, -80));
    strip->BuildingMaxZ = point(city->transform(), "BuildingMaxZ", city->transform()->position() + Vector3(0, 0, 80));
    scene->CityBuildings = strip;
    // Sized once before the templates are assigned. Initialize later hands out the addresses of
    // these elements, so the vector must not grow afterwards.
    scene->CityBuildingPools.resize(2);
    scene->CityBuildingPools[0].Template = cityBuilding("CityBuildingTower", 10.0f);
    scene->CityBuildingPools[1].Template = cityBuilding("CityBuildingSlab", 12.0f);
    hideout->PlayerParentMoveTime = v.GetFloat("playerParentMoveTime", 0.5f);
    hideout->CameraReparentTime = v.GetFloat("cameraReparentTime", 0.5f);
    scene->HideoutBuilding = hideout;
  });
}

void GarbageBotEscapeScene::Awake() { CutSceneManager::SetGarbageBotEscapeScene(this); }

void GarbageBotEscapeScene::Initialize() {
  // Switching off the parent hides the markers, while the route still reads positions from their
  // transforms.
  if (engine::GameObject* markers = TravelPointsRoot.get()) markers->SetActive(false);
  // The argument true takes in lasers on inactive children too, so one that is switched on later
  // does not come up enabled.
  for (AutomatedLaserTrigger* laser : gameObject()->GetComponentsInChildren<AutomatedLaserTrigger>(true))
    laser->SetEnabled(false);
  // The strip is filled only while it is empty, so a second call neither adds buildings twice nor
  // restarts the scrolling.
  if (SpeedingBuildingContainer* city = CityBuildings.get(); city != nullptr && city->GetBuildings().empty()) {
    std::vector<PooledTemplate*> pools;
    for (PooledTemplate& pool : CityBuildingPools) pools.push_back(&pool);
    city->Initialize(pools);
    city->StartScrolling();
  }
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without an event manager the flag stays false, and a later call can still subscribe. Once it
  // is true, further calls stop here, which keeps the handler from running twice for one pick-up.
  if (events == nullptr || _hasAddedEventListeners) return;
  events->AddEventListener(GlobalEvents::EscapeBotPickedUpPlayer,
                           Callback::Bind(this, &GarbageBotEscapeScene::onEscapeBotPickedUpPlayer));
  _hasAddedEventListeners = true;
}

// The callback is bound to the same object and method as in Initialize, which is how the manager
// can match it. Leaving it registered would let the event call into a destroyed scene.
void GarbageBotEscapeScene::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::EscapeBotPickedUpPlayer,
                                Callback::Bind(this, &GarbageBotEscapeScene::onEscapeBotPickedUpPlayer));
  _hasAddedEventListeners = false;
}

// Music needs both the manager and the library; the fog is set on its own, so it comes on even
// when the music cannot.
void GarbageBotEscapeScene::onEscapeBotPickedUpPlayer() {
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayMusicClip(library->Chapter2GarbageChaseMusic, true, true);
  if (SkyBoxManager* skies = SkyBoxManager::Instance()) skies->SetChapter2EscapeFog();
}

// The arrival is counted even when there is no light manager to fade.
void GarbageBotEscapeScene::OnGarbageRobotArrivedAtHideoutEntrance() {
  ++_timesArrivedAtHideoutEntrance;
  if (DirectionalLightManager* lights = DirectionalLightManager::Instance())
    lights->TweenArenaLightIntensityTo(0.0f, LightDropHash);
}

void GarbageBotEscapeScene::OnGarbageRobotDroppedPlayer() {
  ++_timesPlayerDropped;
  // The member HideoutBuilding hides the class of the same name inside this scope, so the type
  // needs the leading colons.
  if (::HideoutBuilding* hideout = HideoutBuilding.get()) hideout->OnPlayerDroppedByGarbageBot();
}
