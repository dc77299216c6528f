/*
 * Builds the saw blade object templates, moves networked blades, and holds the spawner and the
 * simpler cutting and throwing volumes. On the server a spawner instantiates a blade, fills in its
 * SawBladeState and then destroys itself; in the level editor it stays and keeps its path preview
 * current. Each peer's blade derives its pose from that state and the server clock in Update, so
 * no positions are sent per frame. Update also decides which cutting half is active and, once a
 * stop has been requested, disables the blade at its start, which is what lets OnTriggerEnter
 * fling bodies.
 */
#include "arena/SawBlade.h"

#include "arena/JumpPad.h"
#include "arena/MovingPlatform.h"
#include "arena/hazards/HazardModel.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "levels/triggers/SectionMember.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"

using engine::Vector3;
using engine::net::Network;

// Lower bounds for the values a level author can enter. MoveTime starts at 1, so the zero move
// time that Update treats as "stay put" does not come from this field.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SawBladeSpawner, void,
                                  ({VORNAK_FIELD(SawBladeSpawner, TravelDistance, IncludeInLevelEditor::AtLeast(0.0f)),
                                    VORNAK_FIELD(SawBladeSpawner, MoveTime, IncludeInLevelEditor::AtLeast(1.0f)),
                                    VORNAK_FIELD(SawBladeSpawner, OffsetFraction,
                                                 IncludeInLevelEditor::AtLeast(0.0f))}),
                                  ({}))

namespace {

// The bool exists only for its initializer, which queues RegisterWith during static
// initialization, before any session needs the templates.
const bool kRegistersSawBladeTemplates = [] {
  NetworkInternal_User::AddSetupStep(&SawBlade::RegisterWith);
  return true;
}();

}  // namespace

// ---- the blade -------------------------------------------------------------------------------------

namespace {

// One blade of a kind: a spinning disc whose front edge cuts on the way out and
// back edge on the way back. The mind-space blade glows in the mind's colours;
// the story's ceiling blade hangs from a holder arm.
void buildBlade(engine::GameObject& root, const engine::TemplateValues& v, SawBlade::Kind kind) {
  auto* saw = root.AddComponent<SawBlade>();
  auto* trigger = root.AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  const float radius = v.GetFloat("Radius", 1.5f);
  trigger->SetRadius(radius);
  engine::GameObject* model = engine::GameObject::Create("Blade", root.transform());
  auto* rotator = model->AddComponent<Rotator>();
  // Only the model child gets the Rotator. The root keeps its orientation, so the cutting volumes
  // below stay aligned with the path.
  rotator->RotationSpeed = Vector3(v.GetFloat("SpinSpeed", 720.0f), 0.0f, 0.0f);
  saw->BladeRotator = rotator;
  HazardModel::Add(*model, v);
  // The cutting halves of the disc, ahead of and behind its hub along the path
  // (they do not spin with the model: each edge is the rim's leading line).
  for (const char* edge : {"FrontEdge", "BackEdge"}) {
    const float side = std::string_view(edge) == "FrontEdge" ? 1.0f : -1.0f;
    engine::GameObject* area = engine::GameObject::Create(edge, root.transform());
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // Each box covers one half of the disc. With radius 1.5 the size is (0.2, 3, 1.5) and the
    // centre lies at z 0.75 or -0.75, so the front box spans z 0 to 1.5 and the back one -1.5 to
    // 0.
    volume->SetSize(Vector3(v.GetFloat("Thickness", 0.2f), 2.0f * radius, radius));
    volume->SetCenter(Vector3(0.0f, 0.0f, side * radius * 0.5f));
    auto* cut = area->AddComponent<BladeCutArea>();
    // Damage is on for both halves from the start; SawBlade::Update picks the one that cuts by
    // activating its object and deactivating the other.
    cut->SetDamageActive(true);
    (side > 0.0f ? saw->FrontBladeArea : saw->BackBladeArea) = cut;
    // The two points mark the top and bottom of the outer face, at (0, 1.5, 1.5) and (0, -1.5,
    // 1.5) for a front edge of radius 1.5. The positive height comes first and becomes EdgePoint1.
    for (const float height : {radius, -radius}) {
      engine::GameObject* point = engine::GameObject::Create("EdgePoint", area->transform());
      point->transform()->SetLocalPosition(Vector3(0.0f, height, side * radius));
      (height > 0.0f ? cut->EdgePoint1 : cut->EdgePoint2) = point->transform();
    }
  }
  if (kind == SawBlade::Kind::MindSpace) engine::GameObject::Create("MindSpaceGlow", model->transform());
  if (kind == SawBlade::Kind::CeilingHolder) {
    engine::GameObject* holder = engine::GameObject::Create("CeilingHolder", root.transform());
    // Half the holder's length is added to the radius, so a centred arm starts at the rim: radius
    // 1.5 and length 2 give y 2.5, spanning 1.5 to 3.5. Its parent is the root, so it travels with
    // the blade without spinning.
    holder->transform()->SetLocalPosition(Vector3(0.0f, radius + v.GetFloat("HolderLength", 2.0f) * 0.5f, 0.0f));
    HazardModel::Add(*holder, v, "HolderModel");
  }
}

}  // namespace

// All three templates are built on the first call, whichever kind is asked for, and live until the
// program ends, so callers may keep the reference.
const engine::Template& SawBlade::ObjectTemplate(Kind kind) {
  static const engine::Template plain(
      "Hazards/SawBlade",
      [](engine::GameObject& root, const engine::TemplateValues& v) { buildBlade(root, v, Kind::Plain); });
  static const engine::Template mindSpace(
      "Hazards/SawBladeMindSpace",
      [](engine::GameObject& root, const engine::TemplateValues& v) { buildBlade(root, v, Kind::MindSpace); });
  static const engine::Template ceiling(
      "Hazards/SawBladeWithCeilingHolder",
      [](engine::GameObject& root, const engine::TemplateValues& v) { buildBlade(root, v, Kind::CeilingHolder); });
  switch (kind) {
    case Kind::MindSpace: return mindSpace;
    case Kind::CeilingHolder: return ceiling;
    case Kind::Plain: break;
  }
  return plain;
}

// The three templates share one state type key, so the spawner can treat whichever blade it
// creates as having a SawBladeState.
void SawBlade::RegisterWith(engine::net::NetSession& session) {
  const auto key = SawBladeState_Meta::Instance().typeKey();
  engine::net::RegisterObjectTemplate(session, NetTemplates::SawBlade, key, ObjectTemplate(Kind::Plain));
  engine::net::RegisterObjectTemplate(session, NetTemplates::SawBladeMindSpace, key, ObjectTemplate(Kind::MindSpace));
  engine::net::RegisterObjectTemplate(session, NetTemplates::SawBladeWithCeilingHolder, key,
                                      ObjectTemplate(Kind::CeilingHolder));
}

void SawBlade::Attached() {
  _isDetached = false;
  SawBladeState* s = state();
  if (s == nullptr) return;
  // The server publishes the sections of a member already on the object; other peers receive them
  // through the SectionID callback below.
  if (Network::IsServer())
    if (const SectionMember* member = GetComponent<SectionMember>(); member != nullptr && !member->Sections.empty())
      s->SetSectionID(member->Sections);
  // These four fields determine the placed pose. MoveTime and StartServerTime need no callback
  // because Update reads them afresh each frame.
  for (const char* name : {"StartPosition", "EndPosition", "StartOffsetFraction", "Rotation"})
    s->AddCallback(name, engine::Delegate<void()>::Bind(this, &SawBlade::UpdateTransformFromState));
  s->AddCallback("SectionID", engine::Delegate<void()>::Bind(this, &SawBlade::onSectionIDChanged));
}

// Adds the SectionMember on demand, since a peer's copy of the blade may not carry one when the
// replicated sections arrive.
void SawBlade::onSectionIDChanged() {
  const SawBladeState* s = state();
  if (s == nullptr) return;
  SectionMember* member = GetComponent<SectionMember>();
  if (member == nullptr) member = gameObject()->AddComponent<SectionMember>();
  member->SetSectionIDs(s->SectionID());
}

// Gives the blade its resting pose. For a blade without a move time this is the only positioning
// it gets, as Update returns before touching the transform.
void SawBlade::UpdateTransformFromState() {
  const SawBladeState* s = state();
  if (s == nullptr) return;
  transform()->SetPosition(GetStartingPosition(*s));
  transform()->SetEulerAngles(s->Rotation());
}

void SawBlade::Update() {
  if (!Network::IsRunning() || !Network::IsConnected() || _isDetached) return;
  const engine::net::NetEntity* blade = entity();
  const SawBladeState* s = state();
  if (blade == nullptr || !blade->IsAttached() || s == nullptr) return;
  const float moveTime = s->MoveTime();
  // Without a usable move time the blade neither moves nor switches edges, and it never reaches
  // the stop below.
  if (moveTime == 0.0f || std::isnan(moveTime)) return;
  // Odd legs run backwards. With MoveTime 4, offset fraction 0.5 and 3 seconds elapsed including
  // the frame delta, t is 2 + 3 = 5; floor(5 / 4) is 1, so the blade is 1 second into its way
  // back, a quarter of the path from the end.
  const Placement at =
      GetPlacementForTime(*s, TimeManager::GetNetworkServerTime(), MovingPlatform::NetworkFrameDuration());
  transform()->SetPosition(at.position);
  const bool movingOut = !at.movingBack;
  if (BladeCutArea* front = FrontBladeArea.get()) front->gameObject()->SetActive(movingOut);
  if (BladeCutArea* back = BackBladeArea.get()) back->gameObject()->SetActive(!movingOut);
  // Just past its start after a trip back: a won level's blade stops here.
  if (_hasMoved && movingOut && !_wasMovingTowardsEnd && _shouldStopWhenReturnedToStart) {
    if (Rotator* rotator = BladeRotator.get()) rotator->SetEnabled(false);
    for (BladeCutArea* area : {FrontBladeArea.get(), BackBladeArea.get()})
      if (area != nullptr) area->SetDamageActive(false);
    _hasStopped = true;
    // Disabling ends the movement, and together with _hasStopped it satisfies IsStopped and the
    // gate in OnTriggerEnter. _hasStopped tells this apart from a blade disabled for another
    // reason.
    SetEnabled(false);
  }
  _wasMovingTowardsEnd = movingOut;
  _hasMoved = true;
}

void SawBlade::OnTriggerEnter(engine::Collider& other) {
  if (enabled() || !_hasStopped) return;  // a moving blade cuts; only a stopped one flings
  if (other.GetComponent<IgnoreAsPlayerTrigger>() != nullptr) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  const Vector3 d = other.transform()->position() - transform()->position();
  const float length = d.magnitude();
  const float n = length <= 1e-5f ? 0.0f : 1.0f;  // |d / |d||
  // The horizontal offset keeps its length until the normalization, so lift matters less the
  // farther out the body is. An offset of (3, 1, 4) becomes (3, 0.3, 4) and a velocity of about
  // (9, 0.9, 12); a body straight above goes straight up at 15, and one at the same point gets
  // zero velocity.
  Vector3 direction(d.x, 0.3f * n, d.z);
  direction = direction.magnitude() <= 1e-5f ? Vector3::zero() : direction.normalized();
  body->SetVelocity(direction * 15.0f);
}

// ---- the spawner -----------------------------------------------------------------------------------

Vector3 SawBladeSpawner::GetEndPositionWorld() const {
  // The distance runs along the spawner's local z axis, so its rotation and scale affect the end
  // point. With the flag off and no target transform, the end is the spawner itself and the path
  // has no length.
  if (UseTravelDistanceValue) return transform()->TransformPoint(Vector3(0, 0, TravelDistance));
  return MoveToTransform ? MoveToTransform->position() : transform()->position();
}

void SawBladeSpawner::Start() {
  // Returning before the Destroy below keeps the spawner alive in the editor, where Update
  // maintains the preview.
  if (GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  if (Network::IsRunning() && Network::IsServer()) {
    // The ceiling variant wins when both flags are set.
    const auto which = IsStoryModeCeilingSawblade ? NetTemplates::SawBladeWithCeilingHolder
                       : IsMindSpaceSawblade      ? NetTemplates::SawBladeMindSpace
                                                  : NetTemplates::SawBlade;
    if (engine::net::NetEntity* created = Network::Instantiate(which, transform()->position())) {
      engine::GameObject* object = created->gameObject();
      auto* s = dynamic_cast<SawBladeState*>(created->state());
      if (object != nullptr && s != nullptr) {
        object->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
        s->SetStartPosition(transform()->position());
        s->SetRotation(transform()->localEulerAngles());
        s->SetEndPosition(GetEndPositionWorld());
        s->SetMoveTime(MoveTime);
        s->SetStartOffsetFraction(OffsetFraction);
        // The offset is applied as time already travelled, so the clock starts now. With MoveTime
        // 4 and fraction 0.25, t begins at 1 second, a quarter of the way out, which agrees with
        // GetStartingPosition.
        s->SetStartServerTime(TimeManager::GetNetworkServerTime());
        if (const SectionMember* member = GetComponent<SectionMember>()) {
          s->SetSectionID(member->Sections);
          member->CopyTo(*object);
        }
        if (SawBlade* blade = object->GetComponent<SawBlade>()) {
          // Must come after the state is filled and before the markers are placed, because they
          // start from the blade's position.
          blade->UpdateTransformFromState();
          blade->SetDisableStopAtEndOfLevel(!StopAtEndOfLevel);
          placeHazardMarkers(blade->transform()->position(), s->EndPosition());
        }
      }
    }
  }
  // Outside the editor this runs on clients too, whether or not a blade was created. The markers
  // hang from the spawner's parent, so they outlive it.
  engine::Destroy(gameObject());
}

// Places one marker per full 10 units, counted from the start, plus one at the end. A distance of
// 25 gives markers at 0, 10 and 25; anything below 10, zero included, gives just the end marker.
void SawBladeSpawner::placeHazardMarkers(const Vector3& from, const Vector3& to) const {
  const float distance = Vector3::Distance(from, to);
  const Vector3 direction = distance <= 1e-5f ? Vector3::zero() : (to - from) / distance;
  const int markers = static_cast<int>(std::floor(distance / 10.0f));
  engine::Transform* parent = transform()->parent();
  auto place = [parent](const Vector3& at) {
    engine::GameObject* marker = engine::GameObject::Create("SawBladeHazard", parent);
    marker->AddComponent<LevelHazard>();
    marker->transform()->SetPosition(at);
  };
  for (int i = 0; i < markers; ++i) place(from + direction * (10.0f * static_cast<float>(i)));
  place(to);
}

void SawBladeSpawner::Update() {
  // The remembered distance starts at -1, below the editor's minimum of 0, so the first editor
  // frame refreshes the preview even if nothing was edited.
  if (!GameModeManager::IsInLevelEditor() || TravelDistance == _lastObservedTravelDistance) return;
  if (engine::Transform* end = MoveToTransform.get()) end->SetPosition(GetEndPositionWorld());
  if (engine::Transform* cube = PathCube.get()) {
    Vector3 scale = cube->localScale();
    scale.z = TravelDistance;
    cube->SetLocalScale(scale);
    // Scaling stretches the cube both ways from its centre, so it is moved out by half: a unit
    // cube at distance 10 is centred on z 5 and covers 0 to 10.
    cube->SetLocalPosition(Vector3(0, 0, TravelDistance * 0.5f));
  }
  _lastObservedTravelDistance = TravelDistance;
}

// ---- shredders and repulsors -----------------------------------------------------------------------

void ShredderBlade::Start() {
  // Nothing here switches the areas off again; empty references are skipped.
  for (const engine::Ref<BladeCutArea>& area : BladeCutAreas)
    if (BladeCutArea* blade = area.get()) blade->SetDamageActive(true);
}

void RepulseRigidBodyOnTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.GetComponent<IgnoreAsPlayerTrigger>() != nullptr) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr || body->isKinematic()) return;
  const float h = HorizontalVelocity.GetRandomValue();
  const float v = VerticalVelocity.GetRandomValue();
  Vector3 offset = other.transform()->position() - transform()->position();
  offset.y = 0.0f;
  const float length = offset.magnitude();
  const Vector3 flat = length <= 1e-5f ? Vector3::zero() : offset / length;
  // Replaces the body's velocity instead of adding to it. An offset of (3, 2, 4) flattens to (0.6,
  // 0, 0.8), so h 5 and v 10 give (3, 10, 4). A body directly above or below has no horizontal
  // direction and gets the vertical part alone.
  body->SetVelocity(Vector3(flat.x * h, v, flat.z * h));
}
