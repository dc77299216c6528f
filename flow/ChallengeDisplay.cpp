/*
 * Builds one entry of the challenge list and fills it from a definition. Create assembles the
 * objects, applies the layout and connects the play button; Populate stores the definition and
 * co-op flags, then updates texts, picture and reward. The button handler reads those stored
 * values, so Populate has to run before a click can start the intended challenge. Completion swaps
 * the reward panel for the completed label.
 */
#include "flow/ChallengeDisplay.h"

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "engine/ui/LayoutElement.h"
#include "flow/progression/ChallengeManager.h"
#include "platform/GameplayAchievementManager.h"
#include "platform/achievements/AchievementKinds.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The picture resource "ui/challenges/X" is the file "ui/challenges/X.png".
std::shared_ptr<engine::Sprite> loadPicture(const std::string& name) {
  // An empty name gives a null sprite without trying to load a file called just ".png".
  return name.empty() ? nullptr : engine::Sprite::LoadFromResource(name + ".png");
}

// The robot model the challenge's completion achievement unlocks, or none.
const CharacterModelCustomizationEntry* unlockedModel(const std::string& challengeID) {
  // Goes from challenge ID to achievement, then from achievement ID to model. The result is null
  // when a manager is absent or a lookup finds nothing, so callers test it before use.
  const GameplayAchievementManager* achievements = GameplayAchievementManager::Instance();
  MultiplayerCharacterCustomizationManager* models = MultiplayerCharacterCustomizationManager::Instance();
  if (achievements == nullptr || models == nullptr) return nullptr;
  const GameplayAchievement* achievement = achievements->GetCompleteChallengeAchievement(challengeID);
  return achievement != nullptr ? models->GetCharacterModelUnlockedByAchievement(achievement->AchievementID) : nullptr;
}

}  // namespace

ChallengeDisplay* ChallengeDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("ChallengeDisplay", parent);
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::Image* background = UIFactory::Panel("Background", root);
  engine::Image* image = UIFactory::Panel("Image", root);
  engine::Text* name = UIFactory::Label("NameLabel", root);
  engine::Text* description = UIFactory::Label("DescriptionLabel", root);
  engine::Text* completed =
      UIFactory::Label("CompletedLabel", root, LocalizationManager::GetTranslatedString("Completed"));
  engine::Image* rewardPanel = UIFactory::Panel("RewardPanel", root);
  // A child of the panel, not of the root, so the layout file has to address it as
  // "RewardPanel/RewardLabel".
  engine::Text* reward = UIFactory::Label("RewardLabel", rewardPanel->rectTransform());
  engine::Button* play = UIFactory::MakeButton("PlayButton", root, LocalizationManager::GetTranslatedString("Play"));
  // A completed entry's backdrop turns green.
  auto* swapper = background->gameObject()->AddComponent<UIColorSwapper>();
  swapper->ImageToColor = background;
  // One variant, at index 0, which is the index Populate selects for a completed challenge.
  swapper->ColorVariants = {engine::Color(0.16f, 0.36f, 0.2f, 0.85f)};
  // Applied after the children are created, because the layout finds its elements by their path
  // below the root.
  UIFactory::ApplyLayout(*root, "challenge_display");
  ChallengeDisplay* display = UIFactory::Make<ChallengeDisplay>(root, [&](ChallengeDisplay& d) {
    d.NameLabel = name;
    d.DescriptionLabel = description;
    d.Image = image;
    // The game object is kept here, and for the reward panel below, because Populate just switches
    // these two on and off.
    d.CompletedLabel = completed->gameObject();
    d.RewardPanel = rewardPanel->gameObject();
    d.RewardLabel = reward;
    d.PlayButton = play;
    d.CompleteColorSwappers = {swapper};
  });
  // Connected last because the delegate is bound to the finished display.
  play->onClick.AddListener(engine::Delegate<void()>::Bind(display, &ChallengeDisplay::OnPlayButtonClicked));
  return display;
}

void ChallengeDisplay::Populate(const ChallengeDefinition& definition, bool isCoop, bool isPrivateCoop) {
  // Kept as a copy, since the play button needs it long after this call and the caller's
  // definition may be gone by then.
  _definition = definition;
  _isCoop = isCoop;
  _isPrivateCoop = isPrivateCoop;
  if (NameLabel) NameLabel->SetText(LocalizationManager::GetTranslatedString(definition.ChallengeName));
  if (DescriptionLabel)
    DescriptionLabel->SetText(LocalizationManager::GetTranslatedString(definition.ChallengeDescription));
  showPicture();
  const ChallengeManager* challenges = ChallengeManager::Instance();
  // Without a challenge manager the entry counts as not completed and shows its reward.
  const bool completed = challenges != nullptr && challenges->HasCompletedChallenge(definition.ChallengeID);
  if (CompletedLabel) CompletedLabel->SetActive(completed);
  if (completed)
    for (const engine::Ref<UIColorSwapper>& swapper : CompleteColorSwappers)
      if (swapper) swapper->SetColorIndex(0);
  showReward(completed);
}

void ChallengeDisplay::showPicture() {
  if (!Image) return;
  if (_isCoop) {
    // Co-op entries show the robot model their completion unlocks; without
    // one the picture stays as it is.
    if (const CharacterModelCustomizationEntry* model = unlockedModel(_definition.ChallengeID))
      Image->SetSprite(model->ImageSprite);
    return;
  }
  // Single-player entries take the picture named in the definition; an empty name sets a null
  // sprite, replacing whatever was shown.
  Image->SetSprite(loadPicture(_definition.ImageSprite));
}

void ChallengeDisplay::showReward(bool completed) {
  if (RewardPanel) RewardPanel->SetActive(!completed);
  // A completed entry has its reward panel switched off above, so the label's text does not matter
  // and is left alone.
  if (completed || !RewardLabel) return;
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const UpgradeDescription* upgrade =
      upgrades != nullptr ? upgrades->GetUpgradeUnlockedByChallenge(_definition.ChallengeID) : nullptr;
  // An upgrade unlocked by the challenge takes precedence in both modes. Failing that, single
  // player shows the trophy text, and co-op shows the unlocked model's name followed by "skin",
  // such as "Knight skin". A co-op challenge with neither leaves the label as it was.
  if (upgrade != nullptr) {
    RewardLabel->SetText(LocalizationManager::GetTranslatedString(upgrade->UpgradeName));
  } else if (!_isCoop) {
    RewardLabel->SetText(LocalizationManager::GetTranslatedString("A nice trophy!"));
    RewardLabel->SetColor(TrophyRewardTextColor);
  } else if (const CharacterModelCustomizationEntry* model = unlockedModel(_definition.ChallengeID)) {
    RewardLabel->SetText(LocalizationManager::GetTranslatedString(model->Name) + " " +
                         LocalizationManager::GetTranslatedString("skin"));
  }
}

void ChallengeDisplay::OnPlayButtonClicked() {
  ChallengeManager* challenges = ChallengeManager::Instance();
  if (challenges == nullptr) return;
  // The private flag counts just for co-op; a single-player entry ignores it. Single player hands
  // over the whole definition, while both co-op calls pass the ID alone.
  if (!_isCoop) {
    // A saved run of the challenge continues where it stopped.
    challenges->StartChallenge(_definition, false);
  } else if (_isPrivateCoop) {
    challenges->CreatePrivateCoopChallenge(_definition.ChallengeID);
  } else {
    challenges->JoinPublicCoopChallenge(_definition.ChallengeID);
  }
}
