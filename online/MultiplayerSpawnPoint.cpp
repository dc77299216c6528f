/*
 * Builds the replicated spawn pad and shows its state. buildPad wires the object tree, Attached
 * subscribes handlers to the state's fields, and those handlers turn each change into screen
 * animations, sphere activation or section membership. Repulsions travel apart from the state, as
 * an entity event that the server limits in rate and OnEvent turns into sound and effect. The
 * construction sequence is a routine run on the pad: it dresses the robot in a copy of the pad's
 * props, waits, and undoes the change. Because robot and state can change during a wait, the
 * routines look at them again after each one.
 */
#include "online/MultiplayerSpawnPoint.h"

#include <string>

#include "arena/hazards/HazardModel.h"
#include "combat/melee/EffectTemplates.h"
#include "combat/melee/WeaponManager.h"
#include "combat/melee/WeaponType.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "input/PlayerInputController.h"
#include "levels/triggers/SectionMember.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "online/AntiSpawnCampSphere.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPointAnimator.h"
#include "robots/CharacterModel.h"
#include "story/cutscenes/ConstructionProps.h"

namespace {

// The pad: a model (a plate on the floor with the screen's post, the screen
// folded away while idle and the ring that runs over a robot being built),
// the spot where a robot stands, the construction's props and the sphere,
// off until the pad spawns. The model's voxel looks only show: robots walk
// over the plate and through the screen.
void buildPad(engine::GameObject& root, const engine::TemplateValues& v) {
  // The component is made first so that its own field values can serve as the fallbacks below: a
  // template without TimeBetweenVFXEvents, for example, leaves the 2.0 seconds of the class in
  // force.
  auto* pad = root.AddComponent<MultiplayerSpawnPoint>();
  pad->WaitBeforeDisablingSpawnCampSphere =
      v.GetInt("WaitBeforeDisablingSpawnCampSphere", pad->WaitBeforeDisablingSpawnCampSphere);
  pad->TimeBetweenVFXEvents = v.GetFloat("TimeBetweenVFXEvents", pad->TimeBetweenVFXEvents);
  pad->AntiCampingRepulseVFXTemplate =
      EffectTemplates::Resolve(v.GetString("AntiCampingRepulseVFXTemplate", "Effects/ForcefieldRepulse"));

  // Screen and ring hang under the model, so hiding the model takes them along, while the spawn
  // spot, props and sphere are children of the root and stay.
  engine::GameObject* model = engine::GameObject::Create("Model", root.transform());
  HazardModel::Add(*model, v, "Model");
  engine::GameObject* screen = engine::GameObject::Create("Screen", model->transform());
  screen->transform()->SetLocalPosition(v.GetVector3("ScreenOffset", {0.0f, 1.6f, 1.2f}));
  HazardModel::Add(*screen, v, "ScreenModel");
  HazardModel::Add(*engine::GameObject::Create("Ring", model->transform()), v, "RingModel");
  pad->ScreenAnimator = model->AddComponent<engine::Animator>(
      engine::AnimationLibrary::LoadController(v.GetString("ScreenController", "MultiplayerSpawnPointScreen")));
  model->AddComponent<MultiplayerSpawnPointAnimator>();

  engine::GameObject* spot = engine::GameObject::Create("SpawnLocation", root.transform());
  spot->transform()->SetLocalPosition(v.GetVector3("SpawnLocation", engine::Vector3::zero()));
  pad->SpawnLocation = spot->transform();

  // This is the master copy. fitConstructionProps clones the whole object for each build, so
  // controllers and animation name set here reach every robot that wears a copy.
  auto* props = engine::GameObject::Create("ConstructionProps", root.transform())->AddComponent<ConstructionProps>();
  props->UpperConstructionController =
      engine::AnimationLibrary::LoadController(v.GetString("UpperConstructionController", "MechUpper_Construction"));
  props->LowerConstructionController =
      engine::AnimationLibrary::LoadController(v.GetString("LowerConstructionController", "MechLegs_Construction"));
  props->ConstructionAnimationName = v.GetString("ConstructionAnimationName", props->ConstructionAnimationName);
  pad->ConstructionProps = props;

  engine::GameObject* sphereObject = engine::GameObject::Create("AntiSpawnCampSphere", root.transform());
  sphereObject->transform()->SetLocalPosition(v.GetVector3("SphereCentre", {0.0f, 1.0f, 0.0f}));
  auto* trigger = sphereObject->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(v.GetFloat("SphereRadius", 4.0f));
  engine::GameObject::Create("Bubble", sphereObject->transform());
  sphereObject->AddComponent<engine::Animator>(
      engine::AnimationLibrary::LoadController(v.GetString("SphereController", "AntiSpawnCampSphere")));
  auto* sphere = sphereObject->AddComponent<AntiSpawnCampSphere>();
  // Pad and sphere refer to each other: the sphere knows whose pad it guards, and the pad needs
  // its own reference to switch the sphere on and off.
  sphere->OwnerSpawnPoint = pad;
  sphere->FallPowerMultiplier = v.GetFloat("FallPowerMultiplier", sphere->FallPowerMultiplier);
  sphere->AntiCampCommentatorDelay = v.GetFloat("AntiCampCommentatorDelay", sphere->AntiCampCommentatorDelay);
  pad->AntiSpawnSphere = sphere;
  // Switched off last, once the collider, animator and settings are in place. From here on
  // onAntiCampingSphereChanged decides whether it is active.
  sphereObject->SetActive(false);
}

// The robot is still there to be built: attached and with a model.
bool standsForConstruction(const FirstPersonMover* robot) {
  // construct asks this after each wait. It then calls through GetCharacterModel() without another
  // null check, so the model test here has to stay.
  return robot != nullptr && !robot->IsDetached() && robot->GetCharacterModel() != nullptr;
}

}  // namespace

const engine::Template& MultiplayerSpawnPoint::ObjectTemplate() {
  // Made on the first call and kept until the program ends, so the returned reference stays valid
  // for whoever holds it.
  static const engine::Template pad("MultiplayerSpawnPoint", buildPad);
  return pad;
}

void MultiplayerSpawnPoint::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The same template id is passed to InstantiateOnServer by
  // MultiplayerSpawnPointInstantiator::Start, which is how a level's pad comes to be built by
  // buildPad.
  matchmanagers::RegisterTemplate(NetTemplates::MultiplayerSpawnPoint,
                                  MultiplayerSpawnSpoint_Meta::Instance().typeKey(), ObjectTemplate());
}

void MultiplayerSpawnPoint::OnEnable() {
  // The registry holds raw pointers. OnDisable takes the pad out again, so the list names enabled
  // pads only, and a pad enabled a second time moves to the end.
  Registry().push_back(this);
  // Enabled again while a player chooses: the screen opens anew, once its
  // animator (on the model below) is enabled too.
  const IMultiplayerSpawnSpoint* s = state();
  if (s != nullptr && !_isDetached && IsAttachedWithState() && s->IsShowingUpgradeScreen())
    StartRoutine(reopenScreen());
}

// Waits one frame, then reads the state afresh, since the screen may have been closed meanwhile.
// The change handler is called by hand because enabling the pad changes no state field; the opened
// event therefore goes out again too.
engine::Routine MultiplayerSpawnPoint::reopenScreen() {
  co_await engine::Wait::NextFrame();
  const IMultiplayerSpawnSpoint* s = state();
  if (s != nullptr && s->IsShowingUpgradeScreen()) onIsShowingUpgradeScreenChanged();
}

void MultiplayerSpawnPoint::Attached() {
  // Undoes what Detached set, so a pad attached a second time answers sphere changes again.
  _isDetached = false;
  IMultiplayerSpawnSpoint* s = state();
  if (s == nullptr) return;
  s->Transform().Bind(transform());
  // TeamIndex is still -1 here unless it was set before attaching. When InitializeServer runs
  // later, it writes the team to the state a second time.
  if (engine::net::Network::IsServer()) {
    s->SetTeamIndex(TeamIndex);
    if (const SectionMember* member = GetComponent<SectionMember>(); member != nullptr && !member->Sections.empty())
      s->SetSectionID(member->Sections);
  }
  s->AddCallback("IsShowingUpgradeScreen",
                 engine::Delegate<void()>::Bind(this, &MultiplayerSpawnPoint::onIsShowingUpgradeScreenChanged));
  // Both sphere flags share one handler, which reads the two together, so it does not matter which
  // of them arrives first.
  s->AddCallback("IsAntiCampingSphereActive",
                 engine::Delegate<void()>::Bind(this, &MultiplayerSpawnPoint::onAntiCampingSphereChanged));
  s->AddCallback("IsAntiCampingSphereVisible",
                 engine::Delegate<void()>::Bind(this, &MultiplayerSpawnPoint::onAntiCampingSphereChanged));
  s->AddCallback("IsHidden", engine::Delegate<void()>::Bind(this, &MultiplayerSpawnPoint::onIsHiddenChanged));
  s->AddCallback("SectionID", engine::Delegate<void()>::Bind(this, &MultiplayerSpawnPoint::onSectionIDChanged));
}

// Works before and after attaching. The field is always set, and Attached copies it into the state
// later; writableState gives a state only on the server of an attached pad, and then the team is
// written at once.
void MultiplayerSpawnPoint::InitializeServer(int team, const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
  TeamIndex = team;
  transform()->SetPositionAndRotation(position, rotation);
  if (IMultiplayerSpawnSpoint* s = writableState()) s->SetTeamIndex(team);
}

// --- What every peer shows ---

void MultiplayerSpawnPoint::playScreen(const char* stateName) {
  // A request made while the screen is missing or inactive is dropped, not kept for later. That is
  // why OnEnable has to start reopenScreen for a pad whose screen should be open.
  engine::Animator* screen = ScreenAnimator.get();
  if (screen != nullptr && screen->isActiveAndEnabled()) screen->Play(stateName);
}

void MultiplayerSpawnPoint::onIsShowingUpgradeScreenChanged() {
  const IMultiplayerSpawnSpoint* s = state();
  if (s == nullptr) return;
  if (!s->IsShowingUpgradeScreen()) {
    // A screen already folded away (a pad just made, say) has nothing to close.
    const engine::Animator* screen = ScreenAnimator.get();
    // A missing screen also takes this branch, where playScreen ignores it; the null test comes
    // first to keep the state query off a null pointer.
    if (screen == nullptr || !screen->GetCurrentAnimatorStateInfo(0).IsName(IdleScreenState)) playScreen("Close");
    return;
  }
  playScreen("Open");
  // Sent even when playScreen had no active screen to open, so listeners depend on the state alone
  // and not on the animation.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::MultiplayerUpgradeScreenOpened);
}

// Applies both flags from scratch, so running it twice for one change does no harm. That happens
// on the server, where StartSpawningTeamServer and DisableSpawnCampSphereServer call it directly,
// ahead of the state's own callback.
void MultiplayerSpawnPoint::onAntiCampingSphereChanged() {
  const IMultiplayerSpawnSpoint* s = state();
  AntiSpawnCampSphere* sphere = AntiSpawnSphere.get();
  if (s == nullptr || sphere == nullptr || _isDetached) return;
  const bool active = s->IsAntiCampingSphereActive();
  const bool visible = s->IsAntiCampingSphereVisible();
  // The object is switched before its visibility is set. Active without visible gives a sphere
  // that is on but told to stay unseen; with both flags false, SetVisible is skipped.
  sphere->gameObject()->SetActive(active);
  // A sphere switched off stays as it is: it shows nothing and plays nothing.
  if (visible || active) sphere->SetVisible(visible);
}

void MultiplayerSpawnPoint::onIsHiddenChanged() {
  const IMultiplayerSpawnSpoint* s = state();
  // Only the change to hidden plays anything. A flag that falls back to false brings nothing back.
  if (s != nullptr && s->IsHidden()) playScreen("Hide");
}

void MultiplayerSpawnPoint::onSectionIDChanged() {
  const IMultiplayerSpawnSpoint* s = state();
  if (s == nullptr) return;
  SectionMember* member = GetComponent<SectionMember>();
  // buildPad adds no SectionMember, so a pad made on a client gets one here when the first section
  // change arrives; later changes reuse it.
  if (member == nullptr) member = gameObject()->AddComponent<SectionMember>();
  member->SetSectionIDs(s->SectionID());
}

void MultiplayerSpawnPoint::OnEvent(AntiSpawnCampRepulsionEvent& evnt) {
  const engine::Vector3 at = evnt.VFXPosition();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  // Sound and effect are independent: without an audio manager or library the effect below still
  // appears.
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->ForcefieldRepulse, at);
  if (AntiCampingRepulseVFXTemplate.valid()) {
    const engine::Vector3 facing = -evnt.VFXForwardDirection();
    // A zero direction gives LookRotation nothing to look along, so the effect then stands
    // unturned.
    const engine::Quaternion rotation =
        facing.sqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(facing) : engine::Quaternion::identity();
    engine::Instantiate(AntiCampingRepulseVFXTemplate, at, rotation);
  }
}

// --- The server's sphere ---

bool MultiplayerSpawnPoint::ShouldBeImmuneToSpawnCampShield(const FirstPersonMover* robot) const {
  // Follows a chain from robot to entity, to controlling connection, to player info, to team; a
  // gap anywhere means no immunity. While the pad spawns team 1, a player of team 1 passes and one
  // of team 2 is pushed. A free pad holds -1, which matches nobody.
  if (robot == nullptr || robot->IsDetached()) return false;
  const engine::net::NetEntity* robotEntity = robot->entity();
  const engine::net::NetConnection* controller = robotEntity != nullptr ? robotEntity->controller() : nullptr;
  if (controller == nullptr) return false;
  const IPlayerInfoState* player = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(controller);
  return player != nullptr && IsCurrentlySpawningTeamIndex(player->TeamIndex());
}

void MultiplayerSpawnPoint::CreateVFXEvent(const engine::Vector3& position, const engine::Vector3& repulseDirection) {
  if (!engine::net::Network::IsServer() || !IsAttachedWithState()) return;
  const float now = engine::Time::time();
  // The last time starts at minus infinity, so the first push always gets through. With an
  // interval of 2.0, pushes at 10.0, 11.5 and 12.0 seconds send the first and the third, as 12.0 -
  // 10.0 is not less than 2.0.
  if (now - _timeOfLastVFXEvent < TimeBetweenVFXEvents) return;
  _timeOfLastVFXEvent = now;
  if (AntiSpawnCampRepulsionEvent* evnt = AntiSpawnCampRepulsionEvent::Create(entity())) {
    evnt->SetProperties(position, repulseDirection);
    evnt->Send();
  }
}

// --- Construction ---

void MultiplayerSpawnPoint::PlayConstructionSequenceForPlayer(FirstPersonMover* player) {
  if (player == nullptr) return;
  float wait = 1.0f;
  engine::Animator* screen = ScreenAnimator.get();
  // Constructing starts only from the idle pose, so a screen that is open or still closing is not
  // interrupted and the longer wait of 1.0 stands.
  if (screen != nullptr && screen->isActiveAndEnabled() &&
      screen->GetCurrentAnimatorStateInfo(0).IsName(IdleScreenState)) {
    screen->Play("Constructing");
    wait = 0.5f;
  }
  // Input goes off before the wait, on each peer that plays the sequence, so the robot cannot be
  // walked off the pad before it shows.
  if (PlayerInputController* input = player->GetPlayerInputController()) input->SetEnabled(false);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->ActivateClone);
  // The plain pointer becomes an engine::Ref in the routine's own parameter, which is what lets
  // construct notice after a wait that the robot is gone.
  StartRoutine(construct(player, wait));
}

engine::Routine MultiplayerSpawnPoint::construct(engine::Ref<FirstPersonMover> robot, float wait) {
  co_await engine::Wait::Seconds(wait);
  if (!standsForConstruction(robot.get())) co_return;
  robot->GetCharacterModel()->ShowAllHiddenBodyPartsAndArmor();
  // Unequipped first, so the weapon it held while hidden is taken up again and shows.
  robot->SetEquippedWeaponType(WeaponType::None, false);
  // The order of this list is the priority: a robot with bow and spear takes the bow. One with
  // none of the four stays at None.
  for (const WeaponType weapon : {WeaponType::Sword, WeaponType::Bow, WeaponType::Hammer, WeaponType::Spear})
    if (robot->HasWeapon(weapon)) {
      robot->SetEquippedWeaponType(weapon, false);
      break;
    }
  CharacterModel* model = robot->GetCharacterModel();
  // Has to come before OverrideAnimationControllers; the other way round it would replace the
  // construction's upper animator.
  if (const WeaponManager* weapons = WeaponManager::Instance())
    model->SetUpperAnimator(weapons->GetDefaultUpperBodyAnimator());
  // A robot built twice at once (the build asked for again before the first
  // ended) plays the construction again in the props it already wears: fitting
  // a second pair would take the construction's controllers for its own.
  ::ConstructionProps* props = model->ConstructionProps.get();
  if (props == nullptr && (props = fitConstructionProps(*model)) != nullptr)
    props->OverrideAnimationControllers(robot.get());
  // Without props on the pad there is no animation, but the robot, already shown and armed, still
  // waits out the three seconds before its input returns.
  if (props != nullptr) {
    model->PlayUpper(props->ConstructionAnimationName, 0.0f);
    model->PlayLegs(props->ConstructionAnimationName, 0.0f);
    robot->PlayCameraAnimation(props->ConstructionAnimationName);
  }
  co_await engine::Wait::Seconds(3.0f);
  if (!standsForConstruction(robot.get())) co_return;
  // Fetched again because the pointer from before the wait may no longer be the robot's model.
  model = robot->GetCharacterModel();
  // When two builds overlap, the one that ends first restores the animators and removes the props.
  // The other finds none here and goes straight on to the input.
  if ((props = model->ConstructionProps.get()) != nullptr) {
    props->RestoreLegsAnimator();
    props->RestoreUpperAnimator();
    // Cut short after three seconds, the construction leaves the arms raised
    // and the head bowed; the robot's own animations do not move them all back.
    props->RestorePoseBeforeConstruction();
    model->DestroyConstructionProps();
    // Cleared so that the next build sees no props and fits a fresh copy instead of reusing one
    // that was given up for destruction.
    model->ConstructionProps = nullptr;
  }
  const engine::net::NetEntity* robotEntity = robot->entity();
  // Every peer that ran the sequence switched input off, but only the one in control of the robot
  // hands it back.
  if (robotEntity != nullptr && robotEntity->HasControl()) robot->EnablePlayerInput();
  if (engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer())
    if (IFirstPersonMoverState* s = robot->GetState()) s->SetHasConstructionFinished(true);
}

::ConstructionProps* MultiplayerSpawnPoint::fitConstructionProps(CharacterModel& model) const {
  ::ConstructionProps* original = ConstructionProps.get();
  if (original == nullptr) return nullptr;
  // The copy hangs under the model, at its origin and unturned, so it moves with the robot. The
  // model keeps the reference, which is how construct finds the copy again after its wait.
  engine::GameObject* copy = engine::Instantiate(*original->gameObject(), model.transform());
  copy->transform()->SetLocalPosition(engine::Vector3::zero());
  copy->transform()->SetLocalRotation(engine::Quaternion::identity());
  model.ConstructionProps = copy->GetComponent<::ConstructionProps>();
  return model.ConstructionProps.get();
}
