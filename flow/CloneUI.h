#pragma once
// The clone bar of the player's HUD: one icon per clone left (a team-revival
// icon in modes where teammates revive each other), or one per mind transfer
// left in modes where the mind moves into its killer. The bar's layout places
// the icons; the bar rebuilds itself whenever one of those counts changes.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class RectTransform;
}

// Marks one icon of the clone bar.
class CloneUIIcon : public engine::Behaviour {};

class CloneUI : public engine::Behaviour {
 public:
  engine::Template CloneIconTemplate;
  engine::Template TeamRevivalTemplate;
  engine::Template TransferIconTemplate;

  // The bar with our own three icons, hidden until the HUD shows it.
  static CloneUI* Create(engine::RectTransform* parent);

  CloneUI() { RegisterMessage("OnPostStart", &CloneUI::OnPostStart); }

  void Show();
  void Hide();
  // Destroys the icons and adds one per clone (or transfer) left.
  void Rebuild();
  // The icons the last rebuild added (the destroyed ones go at the frame's end).
  const std::vector<engine::Ref<engine::GameObject>>& Icons() const { return _icons; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPostStart() { Rebuild(); }

  bool _hasAddedEventListeners = false;
  std::vector<engine::Ref<engine::GameObject>> _icons;
};
