/*
 * Start creates the template under the placeholder's own parent, copies position and rotation, and
 * scale only on request, runs the derived hook while the placeholder still exists, and destroys
 * the placeholder even when nothing was created.
 */
#include "arena/props/TemplateInstantiator.h"

#include "engine/core/Transform.h"
#include "flow/GameModeManager.h"

void TemplateInstantiator::Start() {
  if (GameModeManager::IsInLevelEditor()) return;
  engine::Transform* self = transform();
  if (Template != nullptr) {
    if (engine::GameObject* instance = engine::Instantiate(*Template, self->parent())) {
      engine::Transform* made = instance->transform();
      made->SetPosition(self->position());
      made->SetEulerAngles(self->eulerAngles());
      if (UseScale) made->SetLocalScale(self->localScale());
      OnTemplateInstantiated(*instance);
    }
  }
  engine::Destroy(gameObject());
}
