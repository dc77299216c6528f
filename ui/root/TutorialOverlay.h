#pragma once
// A card that explains something new (an ability just bought): it pauses the
// game until its button, cancel or pause closes it. TutorialPages turns its
// pages one by one and closes the card after the last.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class TutorialOverlay : public engine::Behaviour {
 public:
  // A card with a title, a text and its OK button, from data/ui/<layout>.json.
  static TutorialOverlay* Create(engine::RectTransform* parent, const std::string& name, const std::string& layout);

  // Shows the card, focuses its button, pauses the game.
  void Show();
  // Hides without unpausing (start-up).
  void Hide() { gameObject()->SetActive(false); }
  void OnOKClicked();

 protected:
  void Update() override;
};

class TutorialPages : public engine::Behaviour {
 public:
  engine::Ref<TutorialOverlay> tutorialOverlay;
  std::vector<engine::Ref<engine::GameObject>> pages;
  int currentPage = 0;

  void ShowNextPage();
  void ShowPage(int index);
  void HidePage(int index);

 protected:
  void OnEnable() override;
};
