/*
 * Links placed objects to a platform by a group id held as text on both sides. Each group reports
 * to the manager in Start and, in the editor, makes sure it has an id, a name and a floating
 * label. There a member resolves its id through the manager and keeps a separate preview object,
 * which repositions itself every frame. In play the level-spawned event rebuilds the manager's
 * list, then parents the matching members and builds trigger twins of their solid colliders.
 */
#include "arena/platforms/MoveGroup.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "arena/platforms/MovingPlatformCharacterPusher.h"
#include "arena/platforms/MovingPlatformManager.h"
#include "arena/platforms/PlatformMoveArea.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TransformUtils.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Guid.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateColor.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/FollowWorldPosition.h"

using engine::Vector3;

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(MoveGroup, void,
                                  ({VORNAK_FIELD(MoveGroup, DisplayName, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(MoveGroup, GroupID, IncludeInLevelEditor::Plain().Hidden())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(MoveGroupMember, void,
                                  ({VORNAK_FIELD(MoveGroupMember, MoveGroup, IncludeInLevelEditor::Plain())}), ({}))

// ---- manager ---------------------------------------------------------------------------------------

engine::Template MovingPlatformManager::MakeTemplate() {
  return engine::Template("MovingPlatformManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* manager = root.AddComponent<MovingPlatformManager>();
    auto material = std::make_shared<engine::Material>(v.GetString("PreviewMaterial.shader", "Unlit"));
    material->SetName("MoveGroupPreview");
    material->SetColor(engine::TemplateColor(v, "PreviewMaterial.color", engine::Color(0.35f, 0.8f, 1.0f, 0.4f)));
    manager->LevelEditorPreviewMaterial = std::move(material);
  });
}

void MovingPlatformManager::Awake() {
  Singleton::Awake();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::LevelSpawned,
        engine::Delegate<void()>::Bind(this, &MovingPlatformManager::setupMoveGroupsOnLevelSpawned));
    // Remembers that the listener went in, so OnDestroy takes out only what was added.
    _hasAddedListener = true;
  }
}

void MovingPlatformManager::OnDestroy() {
  if (_hasAddedListener)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(
          GlobalEvents::LevelSpawned,
          engine::Delegate<void()>::Bind(this, &MovingPlatformManager::setupMoveGroupsOnLevelSpawned));
  _hasAddedListener = false;
}

void MovingPlatformManager::OnMoveGroupCreated(MoveGroup* moveGroup) {
  if (moveGroup == nullptr) return;
  // A group whose Start runs after the level-spawned setup is already listed. OnMoveGroupDeleted
  // erases a single entry, so it relies on there being no duplicates.
  for (const engine::Ref<MoveGroup>& listed : _allMoveGroups)
    if (listed.get() == moveGroup) return;
  _allMoveGroups.emplace_back(moveGroup);
}

void MovingPlatformManager::OnMoveGroupDeleted(MoveGroup* moveGroup) {
  const auto found =
      std::find_if(_allMoveGroups.begin(), _allMoveGroups.end(),
                   [moveGroup](const engine::Ref<MoveGroup>& listed) { return listed.get() == moveGroup; });
  if (found != _allMoveGroups.end()) _allMoveGroups.erase(found);
}

// Entries whose group was destroyed read as null and are passed over. If two groups shared an id
// the one listed first would win, which is why assignIDsIfEmptyOrNew gives copies a new one.
MoveGroup* MovingPlatformManager::GetMoveGroup(const std::string& groupID) const {
  for (const engine::Ref<MoveGroup>& listed : _allMoveGroups)
    if (MoveGroup* group = listed.get(); group != nullptr && group->GroupID == groupID) return group;
  return nullptr;
}

void MovingPlatformManager::setupMoveGroupsOnLevelSpawned() {
  // In the editor members stay where they were placed and only show previews.
  if (GameModeManager::IsInLevelEditor()) return;
  // The list is rebuilt from the scene rather than trusted to hold every group, because a group
  // that has not run its Start has not reported yet. All groups must be listed before the member
  // loop, since GetMoveGroup searches this list.
  _allMoveGroups.clear();
  for (MoveGroup* group : TransformUtils::FindObjectsOfTypeAll<MoveGroup>()) _allMoveGroups.emplace_back(group);
  for (MoveGroupMember* member : TransformUtils::FindObjectsOfTypeAll<MoveGroupMember>()) {
    // Passes over members that already have their group and those of a level whose cleanup has
    // begun, which must not be drawn into the next level's groups.
    if (!member->CanParentToNewGroup()) continue;
    if (MoveGroup* group = GetMoveGroup(member->MoveGroup)) group->AddObjectAsChild(member);
  }
}

// ---- group -----------------------------------------------------------------------------------------

void MoveGroup::Start() {
  // OnEnable makes no label before this is set, so the first one waits until the name has been
  // settled below.
  _hasStarted = true;
  if (MovingPlatformManager* manager = MovingPlatformManager::Instance()) manager->OnMoveGroupCreated(this);
  if (!GameModeManager::IsInLevelEditor()) return;
  assignIDsIfEmptyOrNew();
  createEnableLetterDisaplayIfNull();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                             engine::Delegate<void()>::Bind(this, &MoveGroup::RefreshName));
    _listensInEditor = true;
  }
  RefreshName();
}

void MoveGroup::assignIDsIfEmptyOrNew() {
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  // A newly placed or copied group gets an identity and a name of its own.
  const bool isNew = placed == nullptr || !placed->WasLoadedFromSaveFile();
  // A group loaded from a save keeps its id, because the members saved with it refer to that id. A
  // copy would bring along the id of its source, so it gets a new one: copying M1 while M1 is the
  // only group gives a new GUID and the name M2.
  if (GroupID.empty() || isNew) {
    GroupID = engine::Guid::NewGuid();
    // The placed object's own inspector value is updated too, so that it agrees with the
    // component.
    if (placed != nullptr) placed->SetCustomInspectorStringValue("MoveGroup", "GroupID", GroupID);
  }
  if (DisplayName.empty() || isNew) {
    DisplayName = getNextAvailableDisplayName();
    if (placed != nullptr) placed->SetCustomInspectorStringValue("MoveGroup", "DisplayName", DisplayName);
  }
}

// Takes the lowest free number, so gaps are filled: beside M1 and M3 the result is M2. The group
// itself is left out of the comparison, otherwise its present name would count as taken. The loop
// ends, as N other groups can occupy at most N names.
std::string MoveGroup::getNextAvailableDisplayName() const {
  const std::vector<MoveGroup*> groups = engine::FindObjectsOfType<MoveGroup>(true);
  for (int k = 1;; ++k) {
    const std::string name = "M" + std::to_string(k);
    const bool used = std::any_of(groups.begin(), groups.end(), [this, &name](const MoveGroup* other) {
      return other != this && other->DisplayName == name;
    });
    if (!used) return name;
  }
}

void MoveGroup::createEnableLetterDisaplayIfNull() {
  // Start and OnEnable both come here, so a label that still exists is kept.
  if (_letterDisplay || LetterDisplayTemplate == nullptr) return;
  engine::GameObject* label = engine::Instantiate(*LetterDisplayTemplate, LevelEditorUI::FloatingTextsContainer());
  if (label == nullptr) return;
  auto* follower = label->GetComponent<FollowWorldTransform>();
  if (follower == nullptr) follower = label->AddComponent<FollowWorldTransform>();
  follower->SetTargetTransform(transform());
  // Has to be stored before RefreshName, which writes to the label through this reference.
  _letterDisplay = label;
  RefreshName();
}

void MoveGroup::destroyAILetterDisplay() {
  if (engine::GameObject* label = _letterDisplay.get()) engine::Destroy(label);
  // Cleared along with the destruction so that a later enable builds a new label.
  _letterDisplay = nullptr;
}

void MoveGroup::RefreshName() {
  engine::GameObject* label = _letterDisplay.get();
  // There is no label in play or while the group is disabled, and then nothing needs renaming.
  if (label == nullptr) return;
  if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->SetText(DisplayName);
}

void MoveGroup::OnEnable() {
  if (_hasStarted && GameModeManager::IsInLevelEditor()) createEnableLetterDisaplayIfNull();
}

void MoveGroup::OnDisable() { destroyAILetterDisplay(); }

void MoveGroup::OnDestroy() {
  destroyAILetterDisplay();
  if (_listensInEditor)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::LevelEditorLevelChanged,
                                  engine::Delegate<void()>::Bind(this, &MoveGroup::RefreshName));
  _listensInEditor = false;
  if (MovingPlatformManager* manager = MovingPlatformManager::Instance()) manager->OnMoveGroupDeleted(this);
}

void MoveGroup::AddObjectAsChild(MoveGroupMember* moveGroupMember) {
  if (moveGroupMember == nullptr) return;
  // The parent must change before the carriers are built: the member's own twin is placed under
  // the member's parent at that moment, and under the old parent it would not travel with the
  // group.
  moveGroupMember->transform()->SetParent(transform(), true);
  moveGroupMember->OnParentedToMoveGroup(MovingPlatform.get());
}

// ---- member ----------------------------------------------------------------------------------------

void MoveGroupMember::OnParentedToMoveGroup(::MovingPlatform* movingPlatform) {
  addObjectPushersMatchingChildren(transform(), movingPlatform);
  // A further level-spawned event now skips this member, which would otherwise get a second set of
  // twins.
  _blockParentingToNewGroup = true;
}

void MoveGroupMember::AddToPlacedObject(engine::GameObject& placed, bool isSection) {
  if (isSection || placed.GetComponent<MoveGroupMember>() != nullptr) return;
  // The leading colons are needed for the class, because inside MoveGroupMember the plain name
  // MoveGroup means the string field.
  if (placed.GetComponentInChildren<::MoveGroup>(true) != nullptr) return;
  if (placed.GetComponentInChildren<::MovingPlatform>(true) != nullptr) return;
  placed.AddComponent<MoveGroupMember>();
}

void MoveGroupMember::addObjectPushersMatchingChildren(engine::Transform* parentTransform,
                                                       ::MovingPlatform* movingPlatform) {
  if (parentTransform == nullptr) return;
  std::vector<engine::Collider*> all;
  parentTransform->gameObject()->GetComponents<engine::Collider>(all);
  std::vector<engine::Collider*> solid;
  bool anyBox = false;
  for (engine::Collider* collider : all) {
    // Passing over triggers also ends the recursion. A twin made for a child lands among the
    // children still being walked, and since it holds only triggers and has no children, it gets
    // no twin of its own.
    if (collider == nullptr || collider->isTrigger()) continue;
    solid.push_back(collider);
    anyBox = anyBox || dynamic_cast<engine::BoxCollider*>(collider) != nullptr;
  }
  if (!solid.empty()) {
    engine::GameObject* twin = engine::GameObject::Create(parentTransform->gameObject()->name() + " carriers");
    engine::Transform* twinTransform = twin->transform();
    // The twin is a sibling with the same local pose, so both share one coordinate space and the
    // centres, sizes and meshes below can be copied without conversion.
    twinTransform->SetParent(parentTransform->parent(), false);
    twinTransform->SetLocalPosition(parentTransform->localPosition());
    twinTransform->SetLocalRotation(parentTransform->localRotation());
    twinTransform->SetLocalScale(parentTransform->localScale());
    auto* pusher = twin->AddComponent<MovingPlatformCharacterPusher>();
    pusher->MovingPlatform = movingPlatform;
    pusher->SetOwnerTransform(parentTransform);
    twin->AddComponent<PlatformMoveArea>()->MovingPlatform = movingPlatform;
    engine::BoxCollider* enclosing = nullptr;
    // All solid boxes on the object share one trigger box, whose extent is known only after the
    // loop below.
    if (anyBox) {
      enclosing = twin->AddComponent<engine::BoxCollider>();
      enclosing->SetIsTrigger(true);
    }
    // Stays empty until the first box sets it. Starting from zero would stretch the result to the
    // local origin.
    std::optional<std::pair<Vector3, Vector3>> bounds;
    for (engine::Collider* collider : solid) {
      if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
        const Vector3 low = box->center() - box->size() * 0.5f;
        const Vector3 high = box->center() + box->size() * 0.5f;
        if (!bounds) {
          bounds = std::make_pair(low, high);
        } else {
          bounds->first = Vector3::Min(bounds->first, low);
          bounds->second = Vector3::Max(bounds->second, high);
        }
      } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider)) {
        auto* copy = twin->AddComponent<engine::MeshCollider>();
        copy->SetIsTrigger(true);
        // Being convex, the trigger covers the hull of the mesh, so hollows in a concave shape
        // count as inside.
        copy->SetConvex(true);
        copy->SetMesh(mesh->sharedMesh());
      } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
        auto* copy = twin->AddComponent<engine::SphereCollider>();
        copy->SetIsTrigger(true);
        copy->SetCenter(sphere->center());
        copy->SetRadius(sphere->radius());
      }
    }
    // Turns the corners back into centre and size. Boxes of width 2 centred at x = 0 and x = 3
    // span -1 to 4, which gives centre 1.5 and width 5; the gap between them is covered as well.
    if (enclosing != nullptr && bounds) {
      enclosing->SetCenter((bounds->first + bounds->second) * 0.5f);
      enclosing->SetSize(bounds->second - bounds->first);
    }
  }
  // The count is read anew each pass: twins made for children land among them too.
  for (int i = 0; i < parentTransform->childCount(); ++i)
    addObjectPushersMatchingChildren(parentTransform->GetChild(i), movingPlatform);
}

DropdownOptionList MoveGroupMember::GetDropdownOptions(const std::string&) {
  DropdownOptionList options;
  options.push_back(std::make_shared<DropdownStringOptionData>("None", ""));
  if (const MovingPlatformManager* manager = MovingPlatformManager::Instance())
    for (const engine::Ref<::MoveGroup>& listed : manager->GetAllMoveGroups())
      if (const ::MoveGroup* group = listed.get())
        options.push_back(std::make_shared<DropdownStringOptionData>(group->DisplayName, group->GroupID));
  return options;
}

bool MoveGroupMember::ShouldShowDropdownOptions(const std::string&) {
  const MovingPlatformManager* manager = MovingPlatformManager::Instance();
  return manager != nullptr && manager->HasAnyMoveGroups();
}

void MoveGroupMember::Start() {
  if (GameModeManager::IsInLevelEditor()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      placed->AddValueChangedListener(ObjectPlacedInLevel::FieldNameCallback::Bind(
          this, [this](const std::string&) { refreshMoveGroupPreview(); }));
    // The group may run its Start after this one and would not be found yet, so the first preview
    // waits for Update.
    _waitingToRefreshPreview = true;
    return;
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Once cleanup starts the member is barred from new groups, even if it still exists when the
    // next level is spawned.
    events->AddEventListener(GlobalEvents::LevelCleanupStarted,
                             engine::Delegate<void()>::Bind(this, &MoveGroupMember::onLevelCleanupStarted));
    _listensToCleanup = true;
  }
}

void MoveGroupMember::Update() {
  if (!_waitingToRefreshPreview) return;
  _waitingToRefreshPreview = false;
  if (gameObject()->activeInHierarchy()) refreshMoveGroupPreview();
}

void MoveGroupMember::OnEnable() {
  // Can come before the groups have reported; the lookup then finds nothing and the refresh
  // pending from Start makes up for it.
  if (GameModeManager::IsInLevelEditor()) refreshMoveGroupPreview();
}

void MoveGroupMember::OnDisable() { destroyPreview(); }

void MoveGroupMember::OnDestroy() {
  destroyPreview();
  if (_listensToCleanup)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::LevelCleanupStarted,
                                  engine::Delegate<void()>::Bind(this, &MoveGroupMember::onLevelCleanupStarted));
  _listensToCleanup = false;
}

void MoveGroupMember::destroyPreview() {
  // The preview is an object of its own, not a child of the member, so it would outlive the member
  // if it were not destroyed here.
  if (MoveGroupMemberPreview* preview = _editorPreviewObject.get()) engine::Destroy(preview->gameObject());
  _editorPreviewObject = nullptr;
}

void MoveGroupMember::refreshMoveGroupPreview() {
  // First drops a preview that belongs to another group or to one that is gone. destroyPreview
  // clears the reference, so a switch from one group to another goes on to build the new preview
  // in the same call, while a preview that still fits is kept.
  if (const MoveGroupMemberPreview* preview = _editorPreviewObject.get())
    if (MoveGroup.empty() || !preview->IsMoveGroup(MoveGroup)) destroyPreview();
  if (MoveGroup.empty() || _editorPreviewObject) return;
  const MovingPlatformManager* manager = MovingPlatformManager::Instance();
  ::MoveGroup* group = manager != nullptr ? manager->GetMoveGroup(MoveGroup) : nullptr;
  if (group == nullptr) return;
  engine::GameObject* object = engine::GameObject::Create(gameObject()->name() + " preview");
  auto* preview = object->AddComponent<MoveGroupMemberPreview>();
  preview->Initialize(transform(), group);
  _editorPreviewObject = preview;
}

// ---- preview ---------------------------------------------------------------------------------------

void MoveGroupMemberPreview::Initialize(engine::Transform* originalTransform, ::MoveGroup* moveGroup) {
  _originalTransform = originalTransform;
  _moveGroupOwner = moveGroup;
  // Until this time the preview follows the member but draws nothing: created at 10.0, it copies
  // the renderers in the first Update at or after 10.2.
  _timeToCopyRenderer = engine::Time::time() + 0.2f;
}

bool MoveGroupMemberPreview::IsMoveGroup(const std::string& moveGroupID) const {
  const ::MoveGroup* group = _moveGroupOwner.get();
  // A destroyed group matches no id, which makes the member discard this preview.
  return group != nullptr && group->GroupID == moveGroupID;
}

// Mirrors the hierarchy below the source with renderers and meshes only, so the copy has no
// colliders or behaviours. An object with neither still gets an empty counterpart, because its
// descendants need its transform in the chain. The pose of the topmost object is left to Update.
void MoveGroupMemberPreview::cloneRenderers(const engine::Transform* source, engine::Transform* target) const {
  const MovingPlatformManager* manager = MovingPlatformManager::Instance();
  if (source->gameObject()->GetComponent<engine::MeshRenderer>() != nullptr) {
    auto* renderer = target->gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetReceiveShadows(false);
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    if (manager != nullptr) renderer->SetSharedMaterial(manager->LevelEditorPreviewMaterial);
  }
  if (const auto* filter = source->gameObject()->GetComponent<engine::MeshFilter>())
    target->gameObject()->AddComponent<engine::MeshFilter>()->SetSharedMesh(filter->sharedMeshPtr());
  for (int i = 0; i < source->childCount(); ++i) {
    const engine::Transform* child = source->GetChild(i);
    engine::GameObject* copy = engine::GameObject::Create(child->gameObject()->name());
    copy->transform()->SetParent(target, true);
    // The local pose is written after parenting, replacing whatever pose the parenting kept.
    copy->transform()->SetLocalPosition(child->localPosition());
    copy->transform()->SetLocalEulerAngles(child->localEulerAngles());
    copy->transform()->SetLocalScale(child->localScale());
    cloneRenderers(child, copy->transform());
  }
}

void MoveGroupMemberPreview::Update() {
  const engine::Transform* source = _originalTransform.get();
  const ::MoveGroup* group = _moveGroupOwner.get();
  const ::MovingPlatform* platform = group != nullptr ? group->MovingPlatform.get() : nullptr;
  const engine::Transform* end = platform != nullptr ? platform->EndLocationPreview.get() : nullptr;
  // A missing group or platform also leaves the end null, so this one test covers the whole chain
  // and the group can be used without a check below.
  if (source == nullptr || end == nullptr) {
    engine::Destroy(gameObject());
    return;
  }
  if (_timeToCopyRenderer >= 0.0f && engine::Time::time() >= _timeToCopyRenderer) {
    // A negative time marks the copy as done; without it the renderers would be cloned again each
    // frame.
    _timeToCopyRenderer = -1.0f;
    cloneRenderers(source, transform());
  }
  engine::Transform* self = transform();
  // Keeps the member's offset from the group, measured from the platform's end: with the group at
  // x = 2, the member at 5 and the end at 12, the preview stands at 15.
  self->SetPosition(end->position() - group->transform()->position() + source->position());
  self->SetEulerAngles(source->eulerAngles());
  self->SetLocalScale(source->localScale());
}
