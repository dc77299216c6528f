#pragma once
// Hands each attack its sword trail from a fixed set of lines: the line the
// attack already has, else a free one, else the first line (whose trail the
// newest attack takes over).
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "robots/SwordLineRenderer.h"

class SwordLineRenderManager : public Singleton<SwordLineRenderManager> {
 public:
  std::vector<engine::Ref<SwordLineRenderer>> Renderers;

  // The scene's set of trail lines (data/templates/SwordLineRenderManager.json):
  // "Lines" children, each a line renderer with the template's widths and
  // colours and its SwordLineRenderer.
  static engine::Template MakeTemplate();

  // The attack's line receives the blade's two edge points.
  void AddPoints(int attackID, const engine::Vector3& point1, const engine::Vector3& point2) {
    if (SwordLineRenderer* renderer = getRenderer(attackID)) renderer->AddPoints(point1, point2);
  }

 private:
  SwordLineRenderer* getRenderer(int attackID) {
    SwordLineRenderer* chosen = nullptr;
    for (const engine::Ref<SwordLineRenderer>& renderer : Renderers)
      if (renderer && renderer->AttackID == attackID) {
        chosen = renderer.get();
        break;
      }
    if (chosen == nullptr)
      for (const engine::Ref<SwordLineRenderer>& renderer : Renderers)
        if (renderer && renderer->IsFree()) {
          chosen = renderer.get();
          break;
        }
    if (chosen == nullptr && !Renderers.empty()) chosen = Renderers.front().get();
    if (chosen != nullptr) chosen->AttackID = attackID;
    return chosen;
  }
};
