/*
 * Builds the clone banner once, hidden, and on each Show fills in its two labels and plays its
 * intro from the start. No timer here hides it again.
 */
#include "streaming/TwitchCloneCreatedUI.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

TwitchCloneCreatedUI* TwitchCloneCreatedUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchCloneCreatedUI", parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  engine::Text* created = UIFactory::Label("CloneCreatedLabel", panel);
  engine::Text* name = UIFactory::Label("UsernameLabel", panel);
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("TwitchCloneCreatedUI"));
  UIFactory::ApplyLayout(*root, "clone_created");
  return UIFactory::Make<TwitchCloneCreatedUI>(root, [&](TwitchCloneCreatedUI& ui) {
    ui.UsernameLabel = name;
    ui.CloneCreatedLabel = created;
  });
}

// The texts are set before the animation starts, so the intro never opens with the previous
// viewer's name.
void TwitchCloneCreatedUI::Show(const std::string& username, int numClones, int maxClones) {
  gameObject()->SetActive(true);
  if (UsernameLabel) UsernameLabel->SetText(LocalizationManager::GetTranslatedString("by") + " " + username);
  if (CloneCreatedLabel) {
    // With 3 clones of 10 the untranslated text reads "CLONE CREATED! (3/10)".
    CloneCreatedLabel->SetText(LocalizationManager::GetTranslatedString("CLONE CREATED!") + " (" +
                               std::to_string(numClones) + "/" + std::to_string(maxClones) + ")");
  }
  // Start time 0 rewinds the intro, so a second clone arriving while the banner is up plays it
  // again in full.
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("Intro", 0, 0.0f);
}
