/*
 * Keeps the link's end node at the edited end values, once at start and then each frame in the
 * level editor, hides both markers outside it, and reports the link's two ends in world space.
 */
#include "ai/controllers/AIPathfindingLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(AIPathfindingLink, void,
                                  ({VORNAK_FIELD(AIPathfindingLink, EndX, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(AIPathfindingLink, EndY, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(AIPathfindingLink, EndZ, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(AIPathfindingLink, OneWay, IncludeInLevelEditor::Plain())}),
                                  ({}))

engine::Vector3 AIPathfindingLink::GetStartPosition() const { return transform()->position(); }

engine::Vector3 AIPathfindingLink::GetEndPosition() const {
  // The node's own position wins. Without a node the end values are taken as a point local to the
  // link: a link at (10, 0, 0) with no rotation or scale and the default values ends at (10, 0,
  // 4).
  if (const engine::Transform* end = EndNode.get()) return end->position();
  return transform()->TransformPoint(engine::Vector3(EndX, EndY, EndZ));
}

void AIPathfindingLink::placeEndNode() {
  // The position is local to the node's parent.
  if (engine::Transform* end = EndNode.get()) end->SetLocalPosition(engine::Vector3(EndX, EndY, EndZ));
}

void AIPathfindingLink::Start() {
  if (!GameFlowManager::IsInEditorMode()) {
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    if (const engine::Transform* end = EndNode.get())
      if (auto* renderer = end->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  }
  placeEndNode();
}

void AIPathfindingLink::Update() {
  if (GameFlowManager::IsInEditorMode()) placeEndNode();
}
