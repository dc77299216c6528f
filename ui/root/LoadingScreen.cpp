/*
 * Builds both loading covers and turns a level load's object counts into a bar fill. The expected
 * order is Show, StartLoadingObjects, then StartStartingObjects, with the remaining counts falling
 * as objects are made and started. Update checks the state each frame and writes the finished
 * fraction to the bar's Progress, which the bar's own Update passes on to its image.
 * TryHideLoadingScreen ends the sequence, at once or after a delay.
 */
#include "ui/root/LoadingScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "levels/objects/DelayLoadingScreenHiding.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

LoadingScreen* LoadingScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("LoadingScreen", parent);
  UIFactory::Panel("Cover", root);
  UIFactory::Label("Label", root, "Loading")->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::ApplyLayout(*root, "loading_screen");
  return UIFactory::Make<LoadingScreen>(root, [](LoadingScreen&) {});
}

void LoadingBar::Update() {
  // The comparison is with the last drawn value, so small steps add up: after 0.5 is drawn, 0.5004
  // is skipped and 0.5012 is drawn. The start value of -1 makes the first Update draw even a
  // Progress of 0.
  if (std::fabs(Progress - _lastAmount) < 0.001f) return;
  if (FillImage) FillImage->SetFillAmount(Progress);
  _lastAmount = Progress;
}

ChapterLoadingScreen* ChapterLoadingScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ChapterLoadingScreen", parent);
  UIFactory::Panel("Cover", root);
  engine::Text* details = UIFactory::Label("LoadingDetailsText", root);
  UIFactory::Label("Label", root, "Loading")->gameObject()->AddComponent<LocalizedTextField>();
  engine::RectTransform* barRect = UIFactory::Panel("LoadingBar", root)->rectTransform();
  engine::Image* fill = UIFactory::Panel("Fill", barRect);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  auto* bar = UIFactory::Make<::LoadingBar>(barRect, [&](::LoadingBar& b) { b.FillImage = fill; });
  UIFactory::ApplyLayout(*root, "chapter_loading_screen");
  return UIFactory::Make<ChapterLoadingScreen>(root, [&](ChapterLoadingScreen& s) {
    s.LoadingDetailsText = details;
    s.LoadingBar = bar;
  });
}

void ChapterLoadingScreen::Show() {
  _screenState = ChapterLoadingScreenState::NOT_STARTED;
  _objectsToInstantiateRemaining = 0;
  _objectstoAwakenRemaining = 0;
  // A new load starts from empty totals (old totals would fill the bar wrongly).
  _objectsToInstantiateTotal = 0;
  _objectsToAwakenTotal = 0;
  if (LoadingBar) LoadingBar->Progress = 0.0f;
  gameObject()->SetActive(true);
}

void ChapterLoadingScreen::StartLoadingObjects(int totalObjects) {
  _objectsToInstantiateRemaining = totalObjects;
  // The number to start is taken as equal to the number to make until StartStartingObjects gives
  // its own, so making the objects fills the bar no further than half.
  _objectstoAwakenRemaining = totalObjects;
  _objectsToInstantiateTotal = totalObjects;
  _objectsToAwakenTotal = totalObjects;
  _screenState = ChapterLoadingScreenState::LOADING_OBJECTS;
}

void ChapterLoadingScreen::StartStartingObjects(int totalObjects) {
  _objectsToAwakenTotal = totalObjects;
  _objectstoAwakenRemaining = totalObjects;
  _screenState = ChapterLoadingScreenState::STARTING_OBJECTS;
}

void ChapterLoadingScreen::Update() {
  switch (_screenState) {
    case ChapterLoadingScreenState::LOADING_OBJECTS:
      // DONE here only stops the bar updates of this phase; StartStartingObjects moves the state
      // on again.
      if (_objectsToInstantiateRemaining <= 0) {
        _screenState = ChapterLoadingScreenState::DONE;
      } else {
        updateBar();
      }
      break;
    case ChapterLoadingScreenState::STARTING_OBJECTS: updateBar(); break;
    default: break;
  }
}

void ChapterLoadingScreen::updateBar() {
  if (!LoadingBar) return;
  // With 10 objects, 5 made and none started, the result is (20 - 5 - 10) / 20 = 0.25. With all
  // made and 5 started it is (20 - 0 - 5) / 20 = 0.75.
  const int total = _objectsToInstantiateTotal + _objectsToAwakenTotal;
  // Nothing to load counts as fully loaded.
  LoadingBar->Progress = total == 0
                             ? 1.0f
                             : static_cast<float>(total - _objectsToInstantiateRemaining - _objectstoAwakenRemaining) /
                                   static_cast<float>(total);
}

void ChapterLoadingScreen::TryHideLoadingScreen() {
  if (!gameObject()->activeSelf()) return;
  if (const DelayLoadingScreenHiding* delay = engine::FindObjectOfType<DelayLoadingScreenHiding>()) {
    StartRoutine(hideAfter(delay->DelaySeconds));
    return;
  }
  Hide();
}

engine::Routine ChapterLoadingScreen::hideAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  Hide();
}
