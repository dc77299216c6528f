#pragma once
// Makes a level enemy spawner's robot a stealth enemy: it starts unaware,
// patrols its route, looks and listens for the player and switches its
// combat AI on only once it has noticed the player (or whoever hurt it). The
// ranges and the route are set in the level editor, which previews a range
// as a sphere while it is edited.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class Transform;
}

class LevelEnemySpawnerStealthEnabler : public engine::Behaviour,
                                        public IHasLevelEditorFields,
                                        public ICustomHideFields {
 public:
  bool UseStealthGameAI = false;
  // Seeing the player nearer than this switches combat on at once; a sound
  // nearer is investigated at once, one nearer than twice this is noticed.
  float InstantActivationRange = 30.0f;
  // The player is seen only nearer than this.
  float SightRange = 120.0f;
  std::string PatrolRouteName;

  // The level editor's range preview (a sphere made from this template).
  static inline const engine::Template* EnemyMoveRangePreviewTemplate = nullptr;

  // Every field but UseStealthGameAI is hidden while stealth is off.
  bool ShouldHideField(const std::string& fieldName) override;
  engine::Transform* RangePreview() const { return _rangePreviewSphere.get(); }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEnemySpawnerStealthEnabler)

 protected:
  void Start() override;

 private:
  void onValueChanged(const std::string& fieldName);
  void showRangePreview(float radius);

  engine::Ref<engine::Transform> _rangePreviewSphere;
};
