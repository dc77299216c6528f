/*
 * Builds and fills a paged achievement screen with tabs and a completion bar. Create lays out the
 * objects once. Show activates the screen and lets populateUI choose a starting page, which
 * SetPageIndex builds from scratch, just as it does for a tab press. The entries live only as
 * children of the container and are destroyed on a page change and on Hide, so pointers from
 * Entries do not outlive the page. SetPageIndex also clears the "new" marks it presents, which is
 * why populateUI reads them before calling it.
 */
#include "platform/AchievementProgressUI.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/DelegateScheduler.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/SynchTransformPosition.h"
#include "engine/Format.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "platform/GameplayAchievementManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

namespace {
// Upper limit on the pages reachable by tab; populateUI hides the tabs that have no achievements
// behind them.
constexpr int kTabs = 6;
// The page's rows, from the centre of the entries' container.
constexpr float kFirstRowY = 185.0f;
constexpr float kRowPitch = 124.0f;

// Walks from the last child to the first, because each destroyed child leaves the parent at once
// and a forward walk would skip siblings. A null parent is accepted, so callers can pass an unset
// Ref.
void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(parent->GetChild(i)->gameObject());
}
}  // namespace

// --- one entry ---------------------------------------------------------------------

AchievementUIEntry* AchievementUIEntry::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("AchievementUIEntry", parent);
  engine::Image* background = UIFactory::Panel("Background", root);
  engine::Image* image = UIFactory::Panel("AchievementImage", root);
  engine::Text* name = UIFactory::Label("NameLabel", root);
  engine::Text* description = UIFactory::Label("DescriptionLabel", root);
  engine::Text* progress = UIFactory::Label("ProgressLabel", root);
  engine::RectTransform* reward = UIFactory::Rect("RewardRoot", root);
  engine::Text* rewardLabel = UIFactory::Label("RewardLabel", reward);
  // The layout has to be applied before the swappers are filled below: they read the background's
  // and the name's current colours as the complete look.
  UIFactory::ApplyLayout(*root, "achievement_entry");
  // Colour 0 is the incomplete look; a complete entry keeps the layout's colours.
  auto* backgroundSwapper = background->gameObject()->AddComponent<UIColorSwapper>();
  backgroundSwapper->ColorVariants = {engine::Color(0.09f, 0.11f, 0.14f, 1.0f), background->color()};
  backgroundSwapper->ImageToColor = background;
  auto* nameSwapper = name->gameObject()->AddComponent<UIColorSwapper>();
  nameSwapper->ColorVariants = {engine::Color(0.62f, 0.66f, 0.7f, 1.0f), name->color()};
  nameSwapper->TextToColor = name;
  // One material serves all entries; it is made on the first call and kept for the life of the
  // program.
  static const auto grey = std::make_shared<engine::Material>("UI/Grayscale");
  return UIFactory::Make<AchievementUIEntry>(root, [&](AchievementUIEntry& e) {
    e.GrayScaleSpriteMaterial = grey;
    e.ColorSwappers = {backgroundSwapper, nameSwapper};
    e.NameLabel = name;
    e.DescriptionLabel = description;
    e.AchievementImage = image;
    e.ProgressLabel = progress;
    e.RewardRoot = reward->gameObject();
    e.RewardLabel = rewardLabel;
  });
}

// Fills an entry from the achievement and its stored progress, which counts as 0 without a
// manager. The entry keeps a pointer to the achievement and does not own it, so the achievement
// must outlive the entry.
void AchievementUIEntry::Initialize(GameplayAchievement& achievement) {
  _achievement = &achievement;
  const GameplayAchievementManager* manager = GameplayAchievementManager::Instance();
  const int progress = manager != nullptr ? manager->GetProgress(achievement.AchievementID) : 0;
  const bool complete = achievement.IsComplete(progress);
  if (NameLabel) NameLabel->SetText(LocalizationManager::GetTranslatedString(achievement.Name));
  // A hidden achievement still shows its name; only the description is withheld until it is
  // complete.
  if (DescriptionLabel)
    DescriptionLabel->SetText(complete || !achievement.IsHidden
                                  ? LocalizationManager::GetTranslatedString(achievement.Description)
                                  : std::string("???"));
  if (AchievementImage) {
    AchievementImage->SetSprite(achievement.GetImageSprite());
    // A null material gives a complete achievement its picture in normal colours.
    AchievementImage->SetMaterial(complete ? nullptr : GrayScaleSpriteMaterial);
  }
  // Nothing sets a complete entry back to its bright colours, so Initialize relies on a freshly
  // created entry, which is how SetPageIndex uses it.
  if (!complete)
    for (const engine::Ref<UIColorSwapper>& swapper : ColorSwappers)
      if (swapper) swapper->SetColorIndex(0);
  if (ProgressLabel) {
    // A single-step achievement shows no counter, as "0/1" would add nothing; a target of 10 with
    // progress 3 shows "3/10".
    const bool showProgress = !complete && achievement.TargetProgress > 1;
    ProgressLabel->gameObject()->SetActive(showProgress);
    if (showProgress) ProgressLabel->SetText(engine::Format("{}/{}", progress, achievement.TargetProgress));
  }
  // An empty reward text means there is no reward, and the whole reward block is hidden.
  const std::string reward = achievement.GetRewardText();
  if (RewardRoot) RewardRoot->SetActive(!reward.empty());
  if (RewardLabel && !reward.empty()) RewardLabel->SetText(reward);
}

// --- the screen --------------------------------------------------------------------

AchievementProgressUI* AchievementProgressUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("AchievementProgressUI", parent);
  UIFactory::Panel("Background", root);
  engine::Text* header =
      UIFactory::Label("AchievementsHeader", root, LocalizationManager::GetTranslatedString("Achievements"));
  engine::RectTransform* container = UIFactory::Rect("AchievementsContainer", root);
  engine::Image* bar = UIFactory::Panel("ProgressBar", root);
  engine::Image* fill = UIFactory::Panel("Fill", bar->rectTransform());
  // The fill covers the completed share of the bar, from its left end.
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  engine::Text* percent = UIFactory::Label("ProgressPercentageLabel", root);
  engine::RectTransform* tabs = UIFactory::Rect("Tabs", root);
  std::vector<engine::Ref<engine::Button>> buttons;
  for (int i = 0; i < kTabs; ++i)
    buttons.emplace_back(UIFactory::MakeButton("Tab" + std::to_string(i + 1), tabs, std::to_string(i + 1)));
  engine::RectTransform* presentation = UIFactory::Rect("NewAchievementBG", root);
  UIFactory::ApplyLayout(*root, "achievement_progress");
  AchievementProgressUI* screen = UIFactory::Make<AchievementProgressUI>(root, [&](AchievementProgressUI& s) {
    s.AchievementsHeader = header;
    s.AchievementsContainer = container;
    s.ProgressBarFillImage = fill;
    s.ProgressPercentageLabel = percent;
    s.NewAchievementBG = presentation;
    s.TabButtons = buttons;
  });
  // The listeners are added after Make because they need the finished screen. The index is
  // captured by value; button 0 passes tab number 1, which OnTabButtonPressed turns back into page
  // 0.
  for (int i = 0; i < kTabs; ++i)
    buttons[static_cast<std::size_t>(i)]->onClick.AddListener(
        engine::Delegate<void()>::Bind(screen, [screen, i] { screen->OnTabButtonPressed(i + 1); }));
  return screen;
}

void AchievementProgressUI::Show() {
  gameObject()->SetActive(true);
  populateUI();
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// Frees the page's entries and sets the page to -1, so PageShown tells a closed screen from page
// 0.
void AchievementProgressUI::Hide() {
  gameObject()->SetActive(false);
  destroyChildren(AchievementsContainer.get());
  _pageShown = -1;
}

void AchievementProgressUI::populateUI() {
  const GameplayAchievementManager* manager = GameplayAchievementManager::Instance();
  const int count = manager != nullptr ? static_cast<int>(manager->GetAllAchievements().size()) : 0;
  // At least one per page, so a zero or negative setting cannot give empty pages.
  const int perPage = std::max(1, AchievementsPerPage);
  // A tab is shown when its first achievement exists: with 20 achievements and 8 per page, the
  // tabs starting at 0, 8 and 16 show and the one starting at 24 does not.
  for (std::size_t i = 0; i < TabButtons.size(); ++i)
    if (TabButtons[i]) TabButtons[i]->gameObject()->SetActive(static_cast<int>(i) * perPage < count);
  // Opens on the page of the lowest new achievement among the first pages, testing from page 3
  // down. With 8 per page and the first new one at index 17, there is one below 24 but none below
  // 16, so page 2 opens. Without new achievements it is page 0.
  int page = 0;
  if (manager != nullptr && manager->HasNewAchievements()) {
    if (!manager->HasNewAchievementsWithIndexLowerThan(3 * perPage))
      page = 3;
    else if (!manager->HasNewAchievementsWithIndexLowerThan(2 * perPage))
      page = 2;
    else if (!manager->HasNewAchievementsWithIndexLowerThan(perPage))
      page = 1;
  }
  SetPageIndex(page);
  const float fraction = manager != nullptr ? manager->GetFractionOfAchievementsCompleted() : 0.0f;
  if (ProgressBarFillImage) ProgressBarFillImage->SetFillAmount(fraction);
  // Rounded down, so 0.875 reads 87% and a nearly finished list does not read 100%.
  if (ProgressPercentageLabel)
    ProgressPercentageLabel->SetText(std::to_string(static_cast<int>(std::floor(fraction * 100.0f))) + "%");
}

// Rebuilds the page: old entries go first, new ones are created and placed, and those marked new
// are collected in `fresh` for the presentation. A page past the end of the list gives an empty
// container.
void AchievementProgressUI::SetPageIndex(int pageIndex) {
  GameplayAchievementManager* manager = GameplayAchievementManager::Instance();
  destroyChildren(AchievementsContainer.get());
  _pageShown = pageIndex;
  const std::vector<GameplayAchievement*> list =
      manager != nullptr ? manager->GetAllAchievements() : std::vector<GameplayAchievement*>{};
  const int perPage = std::max(1, AchievementsPerPage);
  std::vector<std::pair<GameplayAchievement*, engine::Transform*>> fresh;
  for (int i = pageIndex * perPage; i < (pageIndex + 1) * perPage && i < static_cast<int>(list.size()); ++i) {
    GameplayAchievement* achievement = list[static_cast<std::size_t>(i)];
    AchievementUIEntry* entry = AchievementUIEntry::Create(AchievementsContainer.get());
    entry->Initialize(*achievement);
    // Two columns of four rows, filled row by row, between the progress bar and the tabs.
    const int slot = i - pageIndex * perPage;
    // Even slots go left and odd ones right, two to a row: slot 5 is in the right column of the
    // third row, at x 300 and y 185 - 2 * 124 = -63.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(entry->transform()))
      rect->SetAnchoredPosition(
          engine::Vector2(slot % 2 == 0 ? -300.0f : 300.0f, kFirstRowY - kRowPitch * static_cast<float>(slot / 2)));
    // The manager needs no null check here, since without one the list is empty and the loop does
    // not run.
    if (manager->IsAchievementNew(*achievement)) fresh.emplace_back(achievement, entry->transform());
  }
  // Removes the copies presented for the previous page, and hides their background when this page
  // has nothing new.
  destroyChildren(NewAchievementBG.get());
  if (NewAchievementBG) NewAchievementBG->gameObject()->SetActive(!fresh.empty());
  if (!fresh.empty()) {
    for (const auto& [achievement, pageEntry] : fresh) {
      AchievementUIEntry* copy = AchievementUIEntry::Create(NewAchievementBG.get());
      copy->Initialize(*achievement);
      // Out of sight until it first follows its page entry.
      copy->gameObject()->AddComponent<SynchTransformPosition>()->TransformToFollow = pageEntry;
      copy->transform()->SetLocalPosition({-2000.0f, -2000.0f, 0.0f});
      // The mark is cleared only after the copy exists, so the next build of this page no longer
      // presents the achievement.
      manager->ClearNewAchievementID(achievement->AchievementID);
    }
    const AudioLibrary* library = AudioLibrary::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr)
      audio->PlayClipGlobal(&library->AchievementRewardedSound, 1.0f);
  }
  for (std::size_t i = 0; i < TabButtons.size(); ++i) {
    if (!TabButtons[i]) continue;
    const bool current = static_cast<int>(i) == pageIndex;
    // The current tab cannot be pressed, which avoids rebuilding the page already shown.
    TabButtons[i]->SetInteractable(!current);
    if (current)
      if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(TabButtons[i]->gameObject());
  }
}

// Reads the entries back from the container's children, whose order is the order of creation;
// children without the entry component are skipped.
std::vector<AchievementUIEntry*> AchievementProgressUI::Entries() const {
  std::vector<AchievementUIEntry*> entries;
  if (engine::Transform* container = AchievementsContainer.get())
    for (int i = 0; i < container->childCount(); ++i)
      if (auto* entry = container->GetChild(i)->GetComponent<AchievementUIEntry>()) entries.push_back(entry);
  return entries;
}
