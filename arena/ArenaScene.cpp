#include "arena/ArenaScene.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "arena/DirectionalLightManager.h"
#include "arena/PlayerCameraManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"

using engine::Color;
using engine::Vector3;
using Json = nlohmann::json;

namespace {

const Json kNone = Json::object();

const Json& section(const Json& json, const char* key) {
  const auto at = json.find(key);
  return at != json.end() && at->is_object() ? *at : kNone;
}

float number(const Json& json, const char* key, float fallback) {
  const auto at = json.find(key);
  return at != json.end() && at->is_number() ? at->get<float>() : fallback;
}

Vector3 vector3(const Json& json, const char* key, const Vector3& fallback) {
  const auto at = json.find(key);
  if (at == json.end() || !at->is_array() || at->size() != 3) return fallback;
  for (const Json& item : *at)
    if (!item.is_number()) return fallback;
  return Vector3((*at)[0].get<float>(), (*at)[1].get<float>(), (*at)[2].get<float>());
}

Color color(const Json& json, const char* key, const Color& fallback) {
  const auto at = json.find(key);
  if (at == json.end() || !at->is_array() || (at->size() != 3 && at->size() != 4)) return fallback;
  for (const Json& item : *at)
    if (!item.is_number()) return fallback;
  return Color((*at)[0].get<float>(), (*at)[1].get<float>(), (*at)[2].get<float>(),
               at->size() == 4 ? (*at)[3].get<float>() : 1.0f);
}

// Makes an object whose component wakes only after `configure` has set its fields.
template <class T, class F>
T* Make(const char* name, F configure) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  configure(*component);
  object->SetActive(true);
  return component;
}

// The player robots' cameras: templates, shakes, the main camera and the
// colour-grading strips the levels pick by index.
void BuildPlayerCameras() {
  Make<PlayerCameraManager>("PlayerCameraManager",
                            [](PlayerCameraManager& cameras) { cameras.ReadShippedLutTextures(); });
}

// The arena's sun, whose shadows the lift fades below the arena floor.
void BuildSun(const Json& sun) {
  engine::GameObject* lightObject = engine::GameObject::Create("ArenaSun");
  lightObject->transform()->SetLocalEulerAngles(vector3(sun, "Rotation", Vector3(50.0f, -30.0f, 0.0f)));
  auto* light = lightObject->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(color(sun, "Color", Color(1.0f, 0.96f, 0.9f, 1.0f)));
  light->SetIntensity(number(sun, "Intensity", 1.0f));
  light->SetShadows(engine::LightShadows::Soft);
  light->SetShadowStrength(number(sun, "ShadowStrength", 0.8f));
  auto* tweener = lightObject->AddComponent<TweenMover>();
  Make<DirectionalLightManager>("DirectionalLightManager", [&](DirectionalLightManager& manager) {
    manager.DirectionalLight = light;
    manager.DirectionalLightTweener = tweener;
  });
}

}  // namespace

bool ArenaScene::Build(std::string_view json, std::string_view source, std::string& error) {
  Json document = Json::parse(json, nullptr, false);
  const bool readable = !document.is_discarded() && document.is_object();
  if (!readable) {
    error = std::string(source) + ": not a JSON object; the arena is built bare";
    document = Json::object();
  }
  BuildPlayerCameras();
  BuildSun(section(document, "Sun"));
  return readable;
}

void ArenaScene::BuildShipped() {
  std::string text;
  try {
    text = engine::Resources::LoadText(kResourcePath);
  } catch (const std::exception& e) {
    engine::Debug::LogError("The arena's dressing cannot be read: {}", e.what());
  }
  std::string error;
  if (!Build(text, kResourcePath, error)) engine::Debug::LogError("The arena's dressing cannot be built: {}", error);
}
