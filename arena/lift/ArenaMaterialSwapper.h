#pragma once
// Gives its renderer the arena's (or the upgrade room's) highlight material of
// the active arena style whenever the arena's look is refreshed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class ArenaMaterialSwapper : public engine::Behaviour {
 public:
  bool IsUpgradeRoom = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void onSettingsRefreshed();

  engine::Ref<engine::Renderer> _renderer;
  bool _hasAddedListener = false;
};
