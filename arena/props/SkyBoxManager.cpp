/*
 * Skies are loaded into an indexed list, from which a level's light settings pick one and send it
 * to the global render settings together with ambient light and fog. The list has to be filled
 * before a refresh, since the tunable copies are cloned from it on first use. The chapter methods
 * change only some of the same global settings and leave the rest as the last caller set them.
 */
#include "arena/props/SkyBoxManager.h"

#include <string>
#include <vector>

#include "editor/workspace/LevelLightSettings.h"
#include "engine/Log.h"
#include "engine/core/Template.h"
#include "engine/render/RenderSettings.h"

using engine::RenderSettings;

namespace {

constexpr const char* kSkyColors[] = {"_Color", "_Tint", "_SkyTint", "_GroundColor", "_Color1", "_Color2", "_Color3"};
constexpr const char* kSkyFloats[] = {
    "_SunSize", "_SunSizeConvergence", "_AtmosphereThickness", "_Exposure", "_Exponent1", "_Exponent2", "_Intensity"};
constexpr int kMostShippedSkies = 16;

}  // namespace

void SkyBoxManager::ReadShippedSkyboxes() {
  LevelConfigurableSkyboxes.clear();
  for (int i = 0; i < kMostShippedSkies; ++i) {
    // The builder is empty because only the template's values are read here; no object is made
    // from it.
    const engine::Template resource("arena/skies/Sky" + std::to_string(i),
                                    [](engine::GameObject&, const engine::TemplateValues&) {});
    const engine::TemplateValues& values = resource.values();
    // Stopping at the first gap keeps list index and file number equal: with Sky0, Sky1 and Sky3
    // present, only the first two load.
    if (values.empty()) break;
    auto sky = std::make_shared<engine::Material>("Unlit");
    sky->SetName(values.GetString("Name", "Sky" + std::to_string(i)));
    for (const char* name : kSkyColors) {
      const std::vector<double> c = values.GetNumbers(std::string("Colors.") + name);
      // Three numbers give an opaque colour and four include alpha. A list of another length
      // leaves the material's own colour.
      if (c.size() != 3 && c.size() != 4) continue;
      sky->SetColor(name, engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                        c.size() == 4 ? static_cast<float>(c[3]) : 1.0f));
    }
    for (const char* name : kSkyFloats) {
      const std::string key = std::string("Floats.") + name;
      // Tested first so that an absent number keeps the material's own value.
      if (values.Has(key)) sky->SetFloat(name, values.GetFloat(key));
    }
    LevelConfigurableSkyboxes.push_back(std::move(sky));
  }
}

// Returns null only when no skies are loaded. With 4 skies, index 7 or -1 logs a warning and gives
// sky 0.
std::shared_ptr<engine::Material> SkyBoxManager::skyboxAt(int index) const {
  if (LevelConfigurableSkyboxes.empty()) return nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= LevelConfigurableSkyboxes.size()) {
    engine::Debug::LogWarning("SkyBoxManager: sky {} is not one of the {} skies; the first is used", index,
                              LevelConfigurableSkyboxes.size());
    index = 0;
  }
  return LevelConfigurableSkyboxes[static_cast<std::size_t>(index)];
}

// Clones on first use and returns the caller's member by reference. If the list is empty the
// member stays null and the next call tries again, so callers test it. Once made, a clone is kept
// even if the list is read again.
std::shared_ptr<engine::Material>& SkyBoxManager::copyOf(std::shared_ptr<engine::Material>& copy, int index) {
  if (!copy)
    if (const std::shared_ptr<engine::Material> shared = skyboxAt(index)) copy = shared->Clone();
  return copy;
}

void SkyBoxManager::RefreshSkyboxAmbientLightAndFog(const LevelLightSettings& settings) {
  if (settings.AmbientUsesSkybox) {
    RenderSettings::SetAmbientMode(engine::AmbientMode::Skybox);
  } else {
    RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
    RenderSettings::SetAmbientLight(settings.AmbientColor);
  }

  std::shared_ptr<engine::Material> sky;
  if (settings.SkyboxIndex == kGradientSkyboxIndex) {
    sky = copyOf(_gradientSkybox, kGradientSkyboxIndex);
    // Each tuned value is written on every refresh, so nothing from the previous level remains in
    // the copy.
    if (sky) {
      sky->SetColor("_Color1", settings.SkyColor);
      sky->SetColor("_Color2", settings.HorizonColor);
      sky->SetColor("_Color3", settings.GroundColor);
      sky->SetFloat("_Exponent1", settings.SkyTopExponent);
      sky->SetFloat("_Exponent2", settings.SkyBottomExponent);
      sky->SetFloat("_Intensity", settings.SkyIntensity);
    }
  } else if (settings.SkyboxIndex == kProceduralSkyboxIndex) {
    sky = copyOf(_customSkybox, kProceduralSkyboxIndex);
    if (sky) {
      sky->SetFloat("_SunSize", settings.SunSize);
      sky->SetFloat("_SunSizeConvergence", settings.SunSizeConvergence);
      sky->SetFloat("_AtmosphereThickness", settings.AtmosphereThickness);
      sky->SetColor("_SkyTint", settings.SkyTint);
      sky->SetColor("_GroundColor", settings.GroundTint);
      sky->SetFloat("_Exposure", settings.SkyExposure);
    }
  } else {
    // Other skies are the shared materials themselves and must not be written to.
    sky = skyboxAt(settings.SkyboxIndex);
  }
  // Compares pointers, not colours. Two levels in a row with the gradient sky skip SetSkybox, yet
  // the new colours show because they went into the material already in use.
  if (sky != _currentSkybox) {
    _currentSkybox = sky;
    RenderSettings::SetSkybox(sky);
  }

  RenderSettings::SetFog(settings.FogEnabled);
  RenderSettings::SetFogEndDistance(settings.FogEndDistance);
  RenderSettings::SetFogStartDistance(settings.FogStartDistance);
  RenderSettings::SetFogColor(settings.FogColor);
}

void SkyBoxManager::SetSkyboxToChapter3Indoors() {
  RenderSettings::SetAmbientMode(engine::AmbientMode::Skybox);
  RenderSettings::SetSkybox(skyboxAt(0));
}

// Sets only the ambient light; sky and fog stay as they were.
void SkyBoxManager::SetChapter3IntroSkybox() {
  RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
  RenderSettings::SetAmbientLight(Chapter3AmbientColor);
}

// Moves only the distances. Whether fog is on, and its colour, still come from earlier settings,
// and the next refresh overwrites these distances.
void SkyBoxManager::SetChapter2EscapeFog() {
  RenderSettings::SetFogEndDistance(Chapter2FogEndDistance);
  RenderSettings::SetFogStartDistance(Chapter2FogStartDistance);
}
