/*
 * Builds the template for the scene's sword trails: a root object with the manager, and below it
 * child objects that each hold a line renderer and the SwordLineRenderer that feeds it.
 */
#include "robots/SwordLineRenderManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateColor.h"
#include "engine/render/LineRenderer.h"

engine::Template SwordLineRenderManager::MakeTemplate() {
  return engine::Template("SwordLineRenderManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* manager = root.AddComponent<SwordLineRenderManager>();
    const int lines = v.GetInt("Lines", 8);
    for (int i = 0; i < lines; ++i) {
      engine::GameObject* object = engine::GameObject::Create("SwordLine" + std::to_string(i), root.transform());
      auto* line = object->AddComponent<engine::LineRenderer>();
      // The trail's points are recorded in world coordinates, so the line must not read them as
      // offsets from its parent.
      line->SetUseWorldSpace(true);
      line->SetStartWidth(v.GetFloat("StartWidth", 0.05f));
      line->SetEndWidth(v.GetFloat("EndWidth", 0.05f));
      line->SetStartColor(engine::TemplateColor(v, "StartColor", engine::Color(1.0f, 1.0f, 1.0f, 0.6f)));
      line->SetEndColor(engine::TemplateColor(v, "EndColor", engine::Color(1.0f, 1.0f, 1.0f, 0.1f)));
      // Added after the line renderer because its Awake looks that component up on the same
      // object.
      manager->Renderers.emplace_back(object->AddComponent<SwordLineRenderer>());
    }
  });
}
