#pragma once
// The level editor's performance panel: it counts the objects, triangle
// indices and vertices of the current level's difficulty configuration and
// colours each count by the first limit it stays under.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

// One step of a count's colour scale.
struct LevelEditorPerformanceStatsLimit {
  std::int32_t MaxCount = 0;
  engine::Color LimitColor;
};

class LevelEditorPerformanceStatsPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TrisCountLabel;
  engine::Ref<engine::Text> VertsCountLabel;
  engine::Ref<engine::Text> ObjectCountLabel;
  // In ascending MaxCount.
  std::vector<LevelEditorPerformanceStatsLimit> TrisLimits;
  std::vector<LevelEditorPerformanceStatsLimit> ObjectCountLimits;

  // Called once, by the editor's screen the first time it is shown.
  void Initialize();
  void refreshCountNextUpdate() { _needsRefresh = true; }
  // The colour of the first limit above the count, else of the last limit;
  // opaque black with no limits.
  static engine::Color GetColorForLimits(const std::vector<LevelEditorPerformanceStatsLimit>& limits, int count);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void refreshCounts();

  bool _needsRefresh = false;
  bool _initialized = false;
  // Measured once per template path for the panel's life.
  std::unordered_map<std::string, int> _pathToTris;
  std::unordered_map<std::string, int> _pathToVerts;
};
