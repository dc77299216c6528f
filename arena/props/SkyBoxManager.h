#pragma once
// Applies a level's ambient light, sky and fog. The two skies a level can
// tune (the procedural sky, index 1, and the gradient sky, index 3) are
// copied once per scene and every level writes its colours into the copies,
// so the shared sky materials never change. Two story chapters set skies
// and fog of their own.

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

class LevelLightSettings;

class SkyBoxManager : public Singleton<SkyBoxManager> {
 public:
  engine::Color Chapter3AmbientColor{0.12f, 0.1f, 0.16f, 1.0f};
  float Chapter2FogEndDistance = 120.0f;
  float Chapter2FogStartDistance = 10.0f;
  std::vector<std::shared_ptr<engine::Material>> LevelConfigurableSkyboxes;

  static constexpr int kProceduralSkyboxIndex = 1;
  static constexpr int kGradientSkyboxIndex = 3;

  void Initialize() { _currentSkybox = nullptr; }
  // The configurable skies from data/templates/arena/skies/ (Sky0, Sky1, ...
  // in index order, up to the first missing file): each an unlit material
  // named by its "Name", with the colours under "Colors" and the numbers
  // under "Floats" that the sky pass and the level's tuning read.
  void ReadShippedSkyboxes();
  void RefreshSkyboxAmbientLightAndFog(const LevelLightSettings& settings);
  void SetSkyboxToChapter3Indoors();
  void SetChapter3IntroSkybox();
  void SetChapter2EscapeFog();

  const std::shared_ptr<engine::Material>& GetCurrentSkybox() const { return _currentSkybox; }

 private:
  // The configurable sky at the index, or element 0 when there is none.
  std::shared_ptr<engine::Material> skyboxAt(int index) const;
  std::shared_ptr<engine::Material>& copyOf(std::shared_ptr<engine::Material>& copy, int index);

  std::shared_ptr<engine::Material> _customSkybox;
  std::shared_ptr<engine::Material> _gradientSkybox;
  std::shared_ptr<engine::Material> _currentSkybox;
};
