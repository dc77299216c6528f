/*
 * Builds and fills one row of the endless high scores: the level reached, in its tier's colour,
 * and the rank with the human's name. Create makes the labels and the animator, and Populate
 * writes the texts. PlayPlayerIntro hides the labels and sets a time, after which Update shows
 * them with the intro animation.
 */
#include "flow/progression/EndlessHighScoreDisplay.h"

#include <string>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/progression/EndlessModeManager.h"
#include "ui/widgets/UIFactory.h"

EndlessHighScoreDisplay* EndlessHighScoreDisplay::Create(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect(name, parent);
  engine::Text* level = UIFactory::Label("LevelReachedLabel", root);
  engine::Text* human = UIFactory::Label("HumanNameLabel", root);
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "endless_high_score_row");
  return UIFactory::Make<EndlessHighScoreDisplay>(root, [&](EndlessHighScoreDisplay& d) {
    d.LevelReachedLabel = level;
    d.HumanNameLabel = human;
    d.Animator = animator;
  });
}

void EndlessHighScoreDisplay::Populate(int rank, const HighScoreData& highScoreData) {
  // A negative time means no intro is waiting, so refilling a row cancels a pending one.
  _timeToAnimateIn = -1.0f;
  if (LevelReachedLabel) {
    LevelReachedLabel->SetText(std::to_string(highScoreData.LevelReached));
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    // The argument is one less than the level shown: a score of level 8 passes 7. Without a tier
    // row the label keeps its colour.
    if (const EndlessTierDescription* row =
            tiers != nullptr ? tiers->GetNextLevelDifficultyTierDescription(highScoreData.LevelReached - 1) : nullptr)
      LevelReachedLabel->SetColor(row->TextColor);
  }
  if (HumanNameLabel) {
    const std::string name = highScoreData.HumanFacts != nullptr ? highScoreData.HumanFacts->GetFullName() : " ";
    HumanNameLabel->SetText(std::to_string(rank) + ". " + name);
  }
}

// Only the label objects are switched off; the row stays active so that Update can bring them
// back.
void EndlessHighScoreDisplay::PlayPlayerIntro() {
  if (LevelReachedLabel) LevelReachedLabel->gameObject()->SetActive(false);
  if (HumanNameLabel) HumanNameLabel->gameObject()->SetActive(false);
  _timeToAnimateIn = engine::Time::time() + WaitBeforeShowingPlayerName;
}

void EndlessHighScoreDisplay::Update() {
  if (_timeToAnimateIn <= 0.0f || engine::Time::time() <= _timeToAnimateIn) return;
  // Cleared first, so the intro plays once per request.
  _timeToAnimateIn = -1.0f;
  if (LevelReachedLabel) LevelReachedLabel->gameObject()->SetActive(true);
  if (HumanNameLabel) HumanNameLabel->gameObject()->SetActive(true);
  if (Animator && Animator->gameObject()->activeInHierarchy()) Animator->Play("Intro");
}
