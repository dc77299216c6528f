#pragma once
// Shows the banner mesh of the active banner style whenever the arena's look
// is refreshed; a style without a mesh leaves the banner as it is.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

class ArenaBannerSwapper : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Mesh>> MeshAlternatives;
  engine::Ref<engine::MeshFilter> BannerMeshFilter;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onSettingsRefreshed();

  bool _hasAddedListener = false;
};
