#pragma once
// Keeps the level's move groups and, when a level is spawned for play, puts
// every member under its group (with the carriers that make it act like a
// part of the platform).

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

class MoveGroup;

class MovingPlatformManager : public Singleton<MovingPlatformManager> {
 public:
  // Drawn on the editor's previews of where members end up.
  std::shared_ptr<engine::Material> LevelEditorPreviewMaterial;

  // The scene's manager with its preview material (data/templates/MovingPlatformManager.json).
  static engine::Template MakeTemplate();

  void OnMoveGroupCreated(MoveGroup* moveGroup);
  void OnMoveGroupDeleted(MoveGroup* moveGroup);
  const std::vector<engine::Ref<MoveGroup>>& GetAllMoveGroups() const { return _allMoveGroups; }
  bool HasAnyMoveGroups() const { return !_allMoveGroups.empty(); }
  // The first listed group still alive with that id, or none.
  MoveGroup* GetMoveGroup(const std::string& groupID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void setupMoveGroupsOnLevelSpawned();

  std::vector<engine::Ref<MoveGroup>> _allMoveGroups;
  bool _hasAddedListener = false;
};
