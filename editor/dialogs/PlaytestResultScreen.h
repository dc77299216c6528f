#pragma once
// What both playtest success screens do: they show over the won level with
// the pointer free and their "Intro" played from the start, lead back to the
// editor, or hide and let play go on in the won level.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/widgets/UIFactory.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
}  // namespace engine

class PlaytestResultScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> Animator;

  void Show();
  void Hide();
  void OnBackToLevelEditorClicked();
  void OnContinuePlayingClicked();

 protected:
  // The screen's root under the parent: a title, the two buttons and the
  // "Intro", laid out by data/ui/<layout>.json.
  template <class T>
  static T* Create(engine::RectTransform* parent, const char* name, const char* layout) {
    Parts parts = buildParts(parent, name, layout);
    T* screen = UIFactory::Make<T>(parts.root, [&](T& s) { s.Animator = parts.animator; });
    screen->bindButtons(parts);
    return screen;
  }

 private:
  struct Parts {
    engine::RectTransform* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* back = nullptr;
    engine::Button* keepPlaying = nullptr;
  };
  static Parts buildParts(engine::RectTransform* parent, const char* name, const char* layout);
  void bindButtons(const Parts& parts);
};
