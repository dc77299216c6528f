#pragma once
// Move groups make placed level objects travel with a moving platform: a
// group marker comes with the platform, and other objects pick the group in
// their member component's dropdown. In the editor each member shows a copy
// of itself where the platform's end would take it; when the level is
// spawned for play every member goes under its group, with a trigger twin
// beside each of its solid colliders that pushes robots and carries garbage.

#include <string>

#include "arena/MovingPlatform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

class MoveGroupMember;
class MoveGroupMemberPreview;

class MoveGroup : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // "M" and a number, shown in the editor.
  std::string DisplayName;
  // A random GUID text: the group's identity.
  std::string GroupID;
  const engine::Template* LetterDisplayTemplate = nullptr;
  engine::Ref<::MovingPlatform> MovingPlatform;

  // Puts the member under this group keeping its world pose, with carriers
  // for its hierarchy; the member joins no other group afterwards.
  void AddObjectAsChild(MoveGroupMember* moveGroupMember);
  void RefreshName();
  engine::GameObject* GetLetterDisplay() const { return _letterDisplay.get(); }

  VORNAK_LEVEL_EDITOR_FIELDS(MoveGroup)

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void assignIDsIfEmptyOrNew();
  std::string getNextAvailableDisplayName() const;
  void createEnableLetterDisaplayIfNull();
  void destroyAILetterDisplay();

  engine::Ref<engine::GameObject> _letterDisplay;
  bool _listensInEditor = false;
  bool _hasStarted = false;
};

class MoveGroupMember : public engine::Behaviour, public IDropdownOptions, public IHasLevelEditorFields {
 public:
  // The chosen group's GroupID; empty for none.
  std::string MoveGroup;

  void OnParentedToMoveGroup(::MovingPlatform* movingPlatform);
  bool CanParentToNewGroup() const { return !_blockParentingToNewGroup; }
  MoveGroupMemberPreview* GetEditorPreview() const { return _editorPreviewObject.get(); }

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string& fieldName) override;
  bool HasDropDownForValue(const std::string&) override { return true; }

  // Gives a newly placed level object its member component, unless it is a
  // section, a move group's marker or a moving platform (those travel by
  // themselves) or has one already.
  static void AddToPlacedObject(engine::GameObject& placed, bool isSection);

  // Carriers beside every solid collider of the hierarchy, recursively.
  static void addObjectPushersMatchingChildren(engine::Transform* parentTransform, ::MovingPlatform* movingPlatform);

  VORNAK_LEVEL_EDITOR_FIELDS(MoveGroupMember)

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void refreshMoveGroupPreview();
  void destroyPreview();
  void onLevelCleanupStarted() { _blockParentingToNewGroup = true; }

  bool _blockParentingToNewGroup = false;
  engine::Ref<MoveGroupMemberPreview> _editorPreviewObject;
  bool _listensToCleanup = false;
  bool _waitingToRefreshPreview = false;
};

// The editor's copy of a member drawn where the platform's end takes it.
class MoveGroupMemberPreview : public engine::Behaviour {
 public:
  void Initialize(engine::Transform* originalTransform, ::MoveGroup* moveGroup);
  bool IsMoveGroup(const std::string& moveGroupID) const;

 protected:
  void Update() override;

 private:
  void cloneRenderers(const engine::Transform* source, engine::Transform* target) const;

  engine::Ref<engine::Transform> _originalTransform;
  engine::Ref<::MoveGroup> _moveGroupOwner;
  // Game time at which the renderers are copied; -1 once done.
  float _timeToCopyRenderer = -1.0f;
};
