/*
 * Builds the upgrade menu, lays the visible upgrades out as a radial tree of icons and lines, and
 * keeps the skill-point displays current. Create makes the widgets once; Show then sets the mode
 * flags, calls PopulateIcons and picks between the story cutscene, the ordinary menu and the
 * random selection routine. PopulateIcons returns the last tree to the pools and walks the
 * requirements recursively through createChildIcons, so the icon list must be filled before
 * anything asks what is buyable. Hide stops the routine and announces the close. A separate HUD
 * label follows the same point events while the menu is shut.
 */
#include "combat/upgrades/UpgradeUI.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/upgrades/UpgradeConfigUIIcon.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "combat/upgrades/UpgradeUITooltip.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledTemplate.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/InputManager.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/events/UpgradeSelectionCompleteEvent.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "story/chapters/Story3_IntroCutScene.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr const char* kTreeFile = "ui/upgrade_menu_tree.json";

bool upgradesAreRandom() {
  return ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::UpgradesAreRandom);
}

// Passes on real changes only, so callers may repeat the wanted state or hand over a missing
// widget without a test of their own.
void setActive(engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

// A layout that fails to load is logged and comes back null; createLine and createIcon test for
// that and then go on with the sizes set in code.
std::shared_ptr<const engine::UILayout> loadLayout(const char* name) {
  std::string error;
  std::shared_ptr<const engine::UILayout> layout = engine::UILayout::Load(name, error);
  if (!layout) engine::Debug::LogWarning("Upgrade menu: {}", error);
  return layout;
}

// Needs an array of at least three numbers and takes a fourth as alpha, so [0.2, 0.4, 0.6] gives
// alpha 1. An element that is not a number throws, which the caller catches.
engine::Color parseColor(const nlohmann::json& value, const engine::Color& fallback) {
  if (!value.is_array() || value.size() < 3) return fallback;
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
          value.size() > 3 ? value[3].get<float>() : 1.0f};
}

// The colour sets of an icon's background: buyable, owned, not buyable.
struct IconColors {
  engine::Color Buyable{0.78f, 0.8f, 0.84f, 1.0f};
  engine::Color Owned{0.3f, 0.6f, 1.0f, 1.0f};
  engine::Color NotBuyable{0.22f, 0.23f, 0.26f, 1.0f};
};
// One set shared by the icons. It is copied into an icon's colour swapper when createIcon builds
// it, so a later change here would not reach icons that already exist or wait in a pool.
IconColors gIconColors;

// Reads the tree's angles, radii and random-selection values; a bad file
// leaves the built-in values and names itself.
void applyTreeValues(UpgradeUI& menu) {
  const std::optional<std::string> text = engine::Resources::TryLoadText(kTreeFile);
  if (!text) {
    engine::Debug::LogWarning("Upgrade menu: {} was not found; the built-in tree values are used", kTreeFile);
    return;
  }
  try {
    const nlohmann::json json = nlohmann::json::parse(*text);
    // An absent key leaves the member as it was, so the file needs to list just the values it
    // changes.
    auto number = [&](const char* key, float& into) {
      if (json.contains(key)) into = json.at(key).get<float>();
    };
    number("RotationOffset", menu.RotationOffset);
    number("StoryTreeAngleOffset", menu.StoryTreeAngleOffset);
    number("HackyHammerHiddenCompensationAngle", menu.HackyHammerHiddenCompensationAngle);
    number("HackySpearHiddenCompensationAngle", menu.HackySpearHiddenCompensationAngle);
    number("ChildAngle", menu.ChildAngle);
    number("ConsumablesChildAngle", menu.ConsumablesChildAngle);
    number("Consumables3PlusChildAngle", menu.Consumables3PlusChildAngle);
    number("FirstCircleRadius", menu.FirstCircleRadius);
    number("Chapter3RadiusDelta", menu.Chapter3RadiusDelta);
    number("UpgradeLevelRadius", menu.UpgradeLevelRadius);
    number("ConsumablesBranchRadius", menu.ConsumablesBranchRadius);
    number("Consumables3PlusChildRadius", menu.Consumables3PlusChildRadius);
    number("WaitBeforeRandomSelection", menu.WaitBeforeRandomSelection);
    number("WaitBetweenRandomDisplays", menu.WaitBetweenRandomDisplays);
    number("WaitAfterRandomDisplays", menu.WaitAfterRandomDisplays);
    number("ChanceToRandomlySelectClone", menu.ChanceToRandomlySelectClone);
    number("ChanceToRandomlySelectTeamRevive", menu.ChanceToRandomlySelectTeamRevive);
    number("UpgradeVFXLifetime", menu.UpgradeVFXLifetime);
    if (json.contains("NumRandomUpgradesToConsider"))
      menu.NumRandomUpgradesToConsider = json.at("NumRandomUpgradesToConsider").get<int>();
    if (json.contains("NormalOffset"))
      menu.NormalOffset = {json["NormalOffset"][0].get<float>(), json["NormalOffset"][1].get<float>()};
    if (json.contains("StoryCutsceneOffset"))
      menu.StoryCutsceneOffset = {json["StoryCutsceneOffset"][0].get<float>(),
                                  json["StoryCutsceneOffset"][1].get<float>()};
    if (json.contains("IconColors")) {
      const nlohmann::json& colors = json["IconColors"];
      // The present colour doubles as the fallback: a missing entry reads as null, which
      // parseColor turns down for not being an array, and the colour stays.
      gIconColors.Buyable = parseColor(colors.value("Buyable", nlohmann::json()), gIconColors.Buyable);
      gIconColors.Owned = parseColor(colors.value("Owned", nlohmann::json()), gIconColors.Owned);
      gIconColors.NotBuyable = parseColor(colors.value("NotBuyable", nlohmann::json()), gIconColors.NotBuyable);
    }
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("Upgrade menu: {} could not be read ({}); the built-in tree values are used", kTreeFile,
                              error.what());
  }
}

}  // namespace

// ---- building ----------------------------------------------------------------------

UpgradeUI* UpgradeUI::Create(engine::RectTransform* parent) {
  // The widgets are made and laid out first and the menu component last, because its set-up
  // callback stores pointers to them and the click listeners need the finished menu to bind to.
  engine::RectTransform* root = UIFactory::Screen("UpgradeUI", parent);
  engine::Image* background = UIFactory::Panel("Background", root);
  engine::GameObject* storyBackground = UIFactory::Panel("StoryCutsceneBG", root)->gameObject();
  engine::RectTransform* center = UIFactory::Rect("Center", root);
  engine::RectTransform* icons = UIFactory::Rect("Icons", center);
  engine::Text* title = UIFactory::Label("Title", root, "SELECT UPGRADE");
  engine::RectTransform* box = UIFactory::Panel("AvailableBox", root)->rectTransform();
  engine::Text* boxLabel = UIFactory::Label("Label", box, "0");
  auto* boxAnimator = box->gameObject()->AddComponent<engine::Animator>();
  boxAnimator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("UpgradeSkillPointBox"));
  UIFactory::Label("Caption", box, "Skill points");
  engine::RectTransform* storyBoxLocation = UIFactory::Rect("StoryAvailableBoxLocation", root);
  engine::Button* exit = UIFactory::MakeButton("ExitButton", root, "EXIT");
  engine::Text* storyHuman = UIFactory::Label("StoryHumanLabel", root);
  engine::Button* storyBack = UIFactory::MakeButton("StoryBackButton", root, "BACK");
  engine::Button* storyConfirm = UIFactory::MakeButton("StoryConfirmButton", root, "NEXT HUMAN");
  engine::Button* reset = UIFactory::MakeButton("ResetButton", root, "RESET");

  engine::RectTransform* tipRect = UIFactory::Panel("Tooltip", root)->rectTransform();
  engine::Text* tipTitle = UIFactory::Label("Title", tipRect);
  engine::Text* tipText = UIFactory::Label("Description", tipRect);
  engine::GameObject* pointerHint = UIFactory::Label("UpgradeInstruction", tipRect, "Click to upgrade")->gameObject();
  engine::GameObject* padHint =
      UIFactory::Label("ControllerUpgradeInstruction", tipRect, "Press A to upgrade")->gameObject();
  engine::RectTransform* lockedPanel = UIFactory::Panel("LockedPanel", tipRect)->rectTransform();
  engine::Text* lockedLabel = UIFactory::Label("Label", lockedPanel);
  UIFactory::ApplyLayout(*root, "upgrade_menu");

  // Kept off while the component is added and its fields are filled, so that the tooltip finds its
  // labels and hints in place when it wakes below.
  tipRect->gameObject()->SetActive(false);
  UpgradeUITooltip* tooltip = UIFactory::Make<UpgradeUITooltip>(tipRect, [&](UpgradeUITooltip& t) {
    t.TitleLabel = tipTitle;
    t.DescriptionLabel = tipText;
    t.UpgradeInstruction = pointerHint;
    t.ControllerUpgradeInstruction = padHint;
    t.LockedByChallengePanel = lockedPanel->gameObject();
    t.LockedByChallengeLabel = lockedLabel;
    t.AnchoredOffset = {0.0f, -90.0f};
  });
  // The tooltip wakes now (its hint of the other build goes), then waits hidden.
  tipRect->gameObject()->SetActive(true);
  tipRect->gameObject()->SetActive(false);

  UpgradeUI* menu = UIFactory::Make<UpgradeUI>(root, [&](UpgradeUI& m) {
    // Runs while the menu is being set up, so angles, radii and colours are settled before Show
    // can lay out the first tree.
    applyTreeValues(m);
    m.UpgradeUIBackground = background;
    m.StoryCutsceneBG = storyBackground;
    m.CenterContainer = center;
    m.IconContainer = icons;
    m.TitleText = title;
    m.AvailableUpgradesLabel = boxLabel;
    m.AvailableBoxAnimator = boxAnimator;
    m._availableBox = box;
    m.StoryCutsceneAvailableBoxLocation = storyBoxLocation;
    m.ExitButton = exit->gameObject();
    m.ExitText = UIFactory::FindLabel(exit->gameObject());
    m.StoryModeHumanLabel = storyHuman;
    m.StoryBackButton = storyBack->gameObject();
    m.StoryConfirmButtonLabel = UIFactory::FindLabel(storyConfirm->gameObject());
    m.UpgradeTooltip = tooltip;
    m._resetButton = reset->gameObject();
  });
  exit->onClick.AddListener(engine::Delegate<void()>::Bind(menu, &UpgradeUI::OnExitButtonClicked));
  storyBack->onClick.AddListener(engine::Delegate<void()>::Bind(menu, &UpgradeUI::OnStoryBackButtonClicked));
  storyConfirm->onClick.AddListener(engine::Delegate<void()>::Bind(menu, &UpgradeUI::OnConfirmButtonClicked));
  reset->onClick.AddListener(engine::Delegate<void()>::Bind(menu, &UpgradeUI::OnResetButtonClicked));
  return menu;
}

// Prepares what each later Show relies on: the placeholder upgrade, the box's normal position and
// the two layouts.
void UpgradeUI::Awake() {
  // Carries the description that marks the shared branch of the consumables. createChildIcons
  // recognises it by its address and gives it a line but no icon.
  _placeholderObject = engine::GameObject::Create("EmptyUpgradeDescriptionForConsumablesBranch");
  _emptyUpgradeDescriptionForConsumablesBranch = _placeholderObject->AddComponent<PlainUpgrade>();
  // Show moves the box in story cutscene mode, so the normal position has to be remembered here to
  // be put back later.
  if (_availableBox) _availableBoxOriginalPosition = _availableBox->anchoredPosition();
  // Loaded once and applied to each icon or line that is newly built; pooled ones already carry
  // the layout.
  _iconLayout = loadLayout("upgrade_icon");
  _lineLayout = loadLayout("upgrade_icon_line");
}

// Subscribes once, guarded by the flag. The subscriptions last until OnDestroy, also while the
// menu is hidden, which is why the handlers that close it ask IsVisible first.
void UpgradeUI::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _hasSubscribed) return;
  using Plain = engine::Delegate<void()>;
  events->AddEventListener(GlobalEvents::AvailableSkillPointsChanged,
                           Plain::Bind(this, &UpgradeUI::onAvailableSkillPointsChanged));
  events->AddEventListener(GlobalEvents::MultiplayerSkillPointsUpdated, Plain::Bind(this, &UpgradeUI::refreshLabel));
  events->AddEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged,
                           Plain::Bind(this, &UpgradeUI::onAwaitingConfirmationChanged));
  events->AddEventListener(GlobalEvents::MultiplayerUpgradeConfirmationChanged,
                           Plain::Bind(this, &UpgradeUI::onUpgradeConfirmationChanged));
  _hasSubscribed = true;
}

void UpgradeUI::OnDestroy() {
  // The placeholder is an object of its own, not a child of the menu, so it has to be destroyed
  // explicitly. It goes first because the return below skips the rest when nothing was subscribed.
  if (_placeholderObject) engine::Destroy(_placeholderObject.get());
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasSubscribed) return;
  using Plain = engine::Delegate<void()>;
  // The removals mirror the registrations in Start pair by pair. A listener added there needs its
  // partner here, or the event manager would keep a delegate to a destroyed menu.
  events->RemoveEventListener(GlobalEvents::AvailableSkillPointsChanged,
                              Plain::Bind(this, &UpgradeUI::onAvailableSkillPointsChanged));
  events->RemoveEventListener(GlobalEvents::MultiplayerSkillPointsUpdated, Plain::Bind(this, &UpgradeUI::refreshLabel));
  events->RemoveEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged,
                              Plain::Bind(this, &UpgradeUI::onAwaitingConfirmationChanged));
  events->RemoveEventListener(GlobalEvents::MultiplayerUpgradeConfirmationChanged,
                              Plain::Bind(this, &UpgradeUI::onUpgradeConfirmationChanged));
  _hasSubscribed = false;
}

// ---- the skill-point box ---------------------------------------------------------------

int UpgradeUI::localPoints() const {
  // Without a manager the answer is 0, which callers treat as nothing to spend: Show then plays
  // the Zero state and does not start a random selection.
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  return upgrades != nullptr
             ? upgrades->GetAvailableSkillPoints(MultiplayerLoginManager::GetLocalPlayFabIDForUpgrades())
             : 0;
}

void UpgradeUI::refreshLabel() {
  engine::Text* label = AvailableUpgradesLabel.get();
  if (label == nullptr) return;
  // While challenge upgrades are being configured no points are spent, so the label is held at 0;
  // Show hides its box in that mode too.
  const int points = _authoringChallengeUpgrades ? 0 : localPoints();
  // A 32-bit int takes at most 11 characters, as in -2147483648, plus the terminator. The digits
  // are formatted on the stack so that an unchanged label costs no new string.
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%d", points);
  const std::string_view text(digits, static_cast<std::size_t>(length > 0 ? length : 0));
  // The text is set only when it differs, as this runs on each point event whether or not the
  // number moved.
  if (label->text() != text) label->SetText(std::string(text));
}

// Drops the request when the animator is inactive or has no controller, so the box must be active
// before a state is asked for.
void UpgradeUI::playBox(const char* state) {
  engine::Animator* animator = AvailableBoxAnimator.get();
  if (animator != nullptr && animator->isActiveAndEnabled() && animator->runtimeAnimatorController() != nullptr)
    animator->Play(state);
}

void UpgradeUI::onAvailableSkillPointsChanged() {
  playBox("Change");
  refreshLabel();
}

// In co-op the menu closes by itself once the local player has no points left. With random
// upgrades the close is put off by the manager's delay, otherwise it happens at once. The box and
// its number are refreshed in either case.
void UpgradeUI::onAwaitingConfirmationChanged() {
  if (IsVisible() && GameModeManager::IsCoop() && MultiplayerPlayerInfoManager::GetLocalPlayerSkillPoints() == 0) {
    if (upgradesAreRandom()) {
      const UpgradeManager* upgrades = UpgradeManager::Instance();
      if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
        scheduler->Schedule(engine::Delegate<void()>::Bind(this, &UpgradeUI::closeAfterCoopRandomDelay),
                            upgrades != nullptr ? upgrades->CloseUIDelayIfRandomSelectionCoop : 0.0f);
    } else {
      Hide();
    }
  }
  playBox("Change");
  refreshLabel();
}

// Asks again because the menu may have been closed during the delay, or by an earlier scheduled
// call. A second Hide would send UpgradeUIClosed twice.
void UpgradeUI::closeAfterCoopRandomDelay() {
  if (IsVisible()) Hide();
}

// Closes the menu as soon as the local player's upgrades count as confirmed; the event is ignored
// while the menu is hidden.
void UpgradeUI::onUpgradeConfirmationChanged() {
  if (IsVisible() && MultiplayerPlayerInfoManager::HasLocalPlayerConfirmedUpgrades()) Hide();
}

// ---- opening and closing -------------------------------------------------------------------

void UpgradeUI::Show(bool challengeUpgradeConfigMode, bool isStoryCutsceneMode, bool /*isMultiplayerSelection*/) {
  // The mode flags come first because the steps below read them: refreshLabel for the number,
  // createIcon for the kind of icon, and PopulateIcons with createChildIcons for the angles and
  // the first radius.
  _authoringChallengeUpgrades = challengeUpgradeConfigMode;
  _isInStoryCutsceneMode = isStoryCutsceneMode;
  // Has to precede the box animation further down, since playBox skips an animator that is not
  // active and enabled.
  gameObject()->SetActive(true);
  // The focused icon belongs to the last tree, whose icons PopulateIcons is about to unbind and
  // pool.
  FocusedUpgradeIcon = nullptr;
  if (engine::RectTransform* box = _availableBox.get()) {
    // The box is placed on each opening, in both directions, because the menu object is reused and
    // may still be arranged for the other mode.
    if (isStoryCutsceneMode && StoryCutsceneAvailableBoxLocation) {
      box->SetAnchoredPosition(StoryCutsceneAvailableBoxLocation->anchoredPosition());
    } else {
      box->SetAnchoredPosition(_availableBoxOriginalPosition);
    }
  }
  if (isStoryCutsceneMode) {
    if (StoryModeHumanLabel) {
      GameDataManager* data = GameDataManager::Instance();
      const std::shared_ptr<HumanFactSet> facts = data != nullptr ? data->GetHumanFacts() : nullptr;
      // Without game data or human facts the label is cleared, so a name from an earlier opening
      // does not linger.
      StoryModeHumanLabel->SetText(facts ? facts->GetFullName() : std::string());
      StoryModeHumanLabel->SetColor(HumanFactsManager::GetCurrentColor().ColorValue);
    }
    // The cutscene opens the menu for two humans in turn. Going back makes sense for the second
    // one alone, and that is also where the confirm button starts the mission.
    const bool second = Story3_IntroCutScene::IsSelectingUpgradesForHuman2();
    if (StoryConfirmButtonLabel)
      StoryConfirmButtonLabel->SetText(
          LocalizationManager::GetTranslatedString(second ? "START MISSION" : "NEXT HUMAN", -1));
    setActive(StoryBackButton.get(), second);
  } else {
    setActive(StoryBackButton.get(), false);
  }
  if (StoryModeHumanLabel) setActive(StoryModeHumanLabel->gameObject(), isStoryCutsceneMode);
  if (StoryConfirmButtonLabel)
    setActive(StoryConfirmButtonLabel->transform()->parent()->gameObject(), isStoryCutsceneMode);
  if (engine::Transform* center = CenterContainer.get()) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(center))
      rect->SetAnchoredPosition(isStoryCutsceneMode ? StoryCutsceneOffset : NormalOffset);
  }
  setActive(StoryCutsceneBG.get(), isStoryCutsceneMode);
  setActive(_resetButton.get(), isStoryCutsceneMode);
  if (TitleText) setActive(TitleText->gameObject(), !isStoryCutsceneMode);
  if (UpgradeTooltip) UpgradeTooltip->Hide();
  // Must come before the buyable checks and controller selection below, which read the icon list
  // that this fills.
  PopulateIcons();
  refreshLabel();
  if (UpgradeUIBackground) setActive(UpgradeUIBackground->gameObject(), challengeUpgradeConfigMode);
  const int points = localPoints();
  if (challengeUpgradeConfigMode) {
    if (_availableBox) setActive(_availableBox->gameObject(), false);
    if (TitleText) TitleText->SetText(LocalizationManager::GetTranslatedString("CONFIGURE UPGRADES", -1));
    if (ExitText) ExitText->SetText(LocalizationManager::GetTranslatedString("DONE", -1));
  } else {
    // The box is switched on before its state is played, as it may still be off from an earlier
    // opening in configuration mode.
    if (_availableBox) setActive(_availableBox->gameObject(), true);
    playBox(points > 0 ? "Positive" : "Zero");
    if (TitleText) TitleText->SetText(LocalizationManager::GetTranslatedString("SELECT UPGRADE", -1));
    if (ExitText) ExitText->SetText(LocalizationManager::GetTranslatedString("EXIT", -1));
  }
  InputManager* input = InputManager::Instance();
  // Three cases follow: the story cutscene, which leaves through its own buttons; the ordinary
  // menu; and the random selection, which hides the exit and makes the choices itself.
  if (isStoryCutsceneMode) {
    _isInRandomSelectionMode = false;
    setActive(ExitButton.get(), false);
    if (input != nullptr && !_icons.empty()) input->SetControllerSelectTarget(_icons.front()->gameObject());
  } else if (challengeUpgradeConfigMode || !upgradesAreRandom() || points <= 0 || !anyIconBuyableNow()) {
    _isInRandomSelectionMode = false;
    setActive(ExitButton.get(), !GameModeManager::ShouldHideUpgradeExitButton());
    if (input != nullptr) {
      std::vector<UpgradeUIIcon*> buyable;
      buyableIcons(buyable);
      // With nothing to buy, the first icon of the tree becomes the controller target. Otherwise
      // the first buyable one does, provided a controller is in use.
      if (buyable.empty()) {
        if (!_icons.empty()) input->SetControllerSelectTarget(_icons.front()->gameObject());
      } else if (input->IsControllerActive()) {
        input->SetControllerSelectTarget(buyable.front()->gameObject());
      }
    }
  } else {
    _isInRandomSelectionMode = true;
    setActive(ExitButton.get(), false);
    // A second Show without a Hide between would otherwise leave two routines running side by
    // side, both clicking icons and spending points.
    if (_randomRoutine) StopRoutine(_randomRoutine);
    _randomRoutine = StartRoutine(randomSelection());
  }
  // Sent after the tree and the buttons are in their final state, so that listeners find a fully
  // arranged menu.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::UpgradeUIOpened);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// Clears leftovers, stops the random routine, switches the menu off and only then tells the
// others, so IsVisible is already false when the cursor is refreshed and the event arrives.
void UpgradeUI::Hide() {
  if (engine::Transform* center = CenterContainer.get()) {
    // DestroyAfterWait marks the bursts made by CreateUpgradedVFX. They hang under the menu, so
    // one left behind could show again at the next opening. Counting down keeps the remaining
    // indices valid if a child leaves the list during the loop.
    for (int i = center->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = center->GetChild(i)->gameObject();
      if (child->GetComponent<DestroyAfterWait>() != nullptr) engine::Destroy(child);
    }
  }
  if (UpgradeUIBackground) setActive(UpgradeUIBackground->gameObject(), false);
  if (_randomRoutine) StopRoutine(_randomRoutine);
  // The handle is emptied so that the next Show or Hide does not try to stop a routine that is
  // already gone.
  _randomRoutine = {};
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::UpgradeUIClosed);
}

// Asks about the hierarchy rather than the object alone, so the menu also counts as hidden when a
// parent is switched off.
bool UpgradeUI::IsVisible() const { return gameObject()->activeInHierarchy(); }

bool UpgradeUI::IsExitButtonShown() const { return ExitButton && ExitButton->activeSelf(); }

// A fixed width of 300 over the width of the root: a root 1200 wide gives 0.25. Without a root, a
// rect or a positive width the result is 0, which also avoids the division by zero.
float UpgradeUI::GetScreenFractionVisible() const {
  const GameUIRoot* root = GameUIRoot::Instance();
  const auto* rect = root != nullptr ? root->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  const float width = rect != nullptr ? rect->rect().width() : 0.0f;
  return width > 0.0f ? 300.0f / width : 0.0f;
}

// ---- buttons -----------------------------------------------------------------------------

void UpgradeUI::OnExitButtonClicked() {
  // In multiplayer the server has to learn that this player is done, so the event is posted before
  // the menu closes; the random-upgrade test below does not apply there.
  if (GameModeManager::IsMultiplayer()) {
    UpgradeSelectionCompleteEvent::Post(engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered);
    Hide();
    return;
  }
  // With random upgrades the menu refuses to close while something can still be bought: 2 points
  // and a buyable icon keep it open, 0 points let it go.
  if (!_authoringChallengeUpgrades && upgradesAreRandom() && localPoints() > 0 && anyIconBuyableNow()) return;
  Hide();
}

void UpgradeUI::OnCancel(engine::BaseEventData& /*eventData*/) { HideIfExitButtonActive(); }

// Cancel input goes through here, so it does what the exit button does and nothing at all while
// that button is hidden, as in random selection or the story cutscene.
void UpgradeUI::HideIfExitButtonActive() {
  if (IsExitButtonShown()) OnExitButtonClicked();
}

// Show activates the reset button in story cutscene mode. The count handed over is one less than
// Chapter3SkillPoints, so 5 there would pass 4.
void UpgradeUI::OnResetButtonClicked() {
  if (UpgradeManager* upgrades = UpgradeManager::Instance())
    upgrades->ResetPlayerUpgrades(upgrades->Chapter3SkillPoints - 1);
}

// The menu closes before the cutscene is told; in the other order, Hide would shut a menu that the
// cutscene had opened again during its call. The back button keeps the same order.
void UpgradeUI::OnConfirmButtonClicked() {
  Hide();
  if (Story3_IntroCutScene* intro = Story3_IntroCutScene::Instance()) intro->OnUpgradeConfirmButtonClicked();
}

void UpgradeUI::OnStoryBackButtonClicked() {
  Hide();
  if (Story3_IntroCutScene* intro = Story3_IntroCutScene::Instance()) intro->StartUpgradeSequenceForHuman1();
}

void UpgradeUI::ShowToolip(UpgradeUIIcon* icon) {
  if (icon == nullptr) return;
  // Later siblings are drawn on top, so this lifts the icon above its neighbours. The order of the
  // icon list is not touched.
  icon->transform()->SetAsLastSibling();
  if (UpgradeTooltip) UpgradeTooltip->Show(icon);
}

// The tooltip goes after a delay rather than at once, and the request is skipped when it is
// already off.
void UpgradeUI::HideTooltip() {
  if (UpgradeTooltip && UpgradeTooltip->gameObject()->activeSelf()) UpgradeTooltip->HideWithDelay();
}

// Places a short-lived burst behind the icons. It hangs under the centre, not in the icon
// container, so PopulateIcons does not touch it and Hide can find it among the centre's children.
void UpgradeUI::CreateUpgradedVFX(const engine::Vector2& anchoredPosition) {
  engine::RectTransform* center = CenterContainer.get();
  if (center == nullptr) return;
  engine::Image* burst = UIFactory::Panel("UpgradeVFX", center);
  burst->SetColor(engine::Color(1.0f, 0.85f, 0.3f, 0.8f));
  // Without this the burst could catch the pointer in places where it reaches beyond the icons.
  burst->SetRaycastTarget(false);
  engine::RectTransform* rect = burst->rectTransform();
  rect->SetSizeDelta({110.0f, 110.0f});
  rect->SetAnchoredPosition(anchoredPosition);
  // A new child is last and would be drawn over the icons. Moved to the index just before theirs,
  // or to 0 if they come first, it pushes them back and lies behind: icons at 0 end up at 1.
  const int iconsIndex = IconContainer ? IconContainer->GetSiblingIndex() : 0;
  rect->SetSiblingIndex(iconsIndex > 0 ? iconsIndex - 1 : 0);
  burst->gameObject()->AddComponent<DestroyAfterWait>()->SetWaitTime(UpgradeVFXLifetime);
}

// ---- the tree --------------------------------------------------------------------------------

UpgradeUIIcon* UpgradeUI::GetIcon(const UpgradeDescription* upgrade) const {
  // Compares description addresses and gives null when the upgrade has no icon in the present
  // tree, for example because it is not visible.
  for (const engine::Ref<UpgradeUIIcon>& icon : _icons)
    if (icon && icon->GetDescription() == upgrade) return icon.get();
  return nullptr;
}

bool UpgradeUI::anyIconBuyableNow() const {
  const std::string id = MultiplayerLoginManager::GetLocalPlayFabIDForUpgrades();
  for (const engine::Ref<UpgradeUIIcon>& icon : _icons)
    if (icon && icon->GetCanUpgradeRightNow(id)) return true;
  return false;
}

// Keeps the order of the tree, so the front entry is the buyable icon that was created first. The
// list is cleared before use and can be handed in again for each round.
void UpgradeUI::buyableIcons(std::vector<UpgradeUIIcon*>& into) const {
  into.clear();
  const std::string id = MultiplayerLoginManager::GetLocalPlayFabIDForUpgrades();
  for (const engine::Ref<UpgradeUIIcon>& icon : _icons)
    if (icon && icon->GetCanUpgradeRightNow(id)) into.push_back(icon.get());
}

// Rebuilds the tree in three steps: recycle the old icons and lines, lay out the requirement tree
// from the centre, then join icons to their second requirement.
void UpgradeUI::PopulateIcons() {
  // The last tree's icons and lines go back to their pools, hidden.
  for (const engine::Ref<UpgradeUIIcon>& icon : _icons) {
    if (!icon) continue;
    icon->Unbind();
    // The pool is picked by the icon's own class, not by the mode flag: Show has already set that
    // flag for the coming tree, while these icons may belong to the other mode.
    icon->gameObject()->SetActive(false);
    (dynamic_cast<UpgradeConfigUIIcon*>(icon.get()) != nullptr ? _configIconPool : _iconPool).push_back(icon);
  }
  _icons.clear();
  for (const engine::Ref<engine::Image>& line : _lines) {
    if (!line) continue;
    line->gameObject()->SetActive(false);
    _linePool.push_back(line);
  }
  _lines.clear();
  engine::RectTransform* container = IconContainer.get();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  // Comes after the recycling, so without a container or a manager the menu is left empty rather
  // than showing the old tree.
  if (container == nullptr || upgrades == nullptr) return;
  std::vector<UpgradeDescription*> roots;
  upgrades->GetVisibleUpgradesWithRequirement(nullptr, roots);
  int consumables = 0;
  for (const UpgradeDescription* upgrade : roots)
    if (upgrade->IsConsumable) ++consumables;
  // All consumables share one spoke of the first circle. With 8 roots of which 3 are consumable
  // this gives 8 - 3 + 1 = 6 spokes, 60 degrees apart.
  const int spokes = static_cast<int>(roots.size()) - consumables + 1;
  // The start angle is summed in degrees, like the values in the tree file, and converted to
  // radians once in the call below.
  float start = RotationOffset;
  if (_isInStoryCutsceneMode) start += StoryTreeAngleOffset;
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // Without a progress manager no step counts as reached, so a story game then gets both
  // compensation angles.
  auto reached = [progress](MetagameProgress step) {
    return progress != nullptr && progress->CurrentProgressHasReached(step);
  };
  const bool story = GameModeManager::Is(GameMode::Story);
  // Both compensations may add up: a story game before the first of the two steps turns the tree
  // by the two angles together, provided the later step is not reached either. Multiplayer takes
  // the second one regardless of progress.
  if (story && !reached(MetagameProgress::P2_FirstHumanEscaped)) start += HackyHammerHiddenCompensationAngle;
  if (GameModeManager::IsMultiplayer() || (story && !reached(MetagameProgress::P5_DestroyedAlphaCentauri)))
    start += HackySpearHiddenCompensationAngle;
  createChildIcons(nullptr, engine::Vector2(0.0f, 0.0f), start * engine::Mathf::Deg2Rad,
                   2.0f * engine::Mathf::PI / static_cast<float>(spokes > 0 ? spokes : 1), 0);

  // Needs a pass of its own because the second requirement may sit on a branch laid out later than
  // the icon that depends on it; by now each position is known.
  for (const engine::Ref<UpgradeUIIcon>& icon : _icons) {
    const UpgradeDescription* upgrade = icon ? icon->GetDescription() : nullptr;
    if (upgrade == nullptr || !upgrade->Requirement2) continue;
    UpgradeUIIcon* other = GetIcon(upgrade->Requirement2.get());
    if (other == nullptr) continue;
    const engine::Vector2 from = icon->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    const engine::Vector2 to = other->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    const engine::Vector2 d = to - from;
    // The offset between the two icons gives angle and length: (30, 40) makes a line of length 50
    // at about 53 degrees. It is added to the line the icon already got from Populate.
    icon->AddLine(createLine(from, std::atan2(d.y, d.x), d.magnitude()));
  }
}

// Lays out one fan of children around a direction and calls itself for each child. A null root
// means the first circle, the placeholder means the consumables, and any other root means the
// upgrades that require it. A branch ends where no visible upgrade follows.
void UpgradeUI::createChildIcons(UpgradeDescription* root, const engine::Vector2& position, float angle,
                                 float angleIncrement, int level) {
  // Used without a test, since PopulateIcons has returned already if there is no manager.
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  UpgradeDescription* placeholder = _emptyUpgradeDescriptionForConsumablesBranch.get();
  std::vector<UpgradeDescription*> children;
  // The null test matters if the placeholder itself is missing, as the first circle also has a
  // null root and would otherwise be taken for the consumables branch.
  if (root != nullptr && root == placeholder) {
    upgrades->GetVisibleUpgradesWithRequirement(nullptr, children);
    // Consumables have no requirement, just like the other roots, so the branch asks for the same
    // list and keeps the consumable ones.
    std::erase_if(children, [](const UpgradeDescription* u) { return !u->IsConsumable; });
  } else {
    upgrades->GetVisibleUpgradesWithRequirement(root, children);
  }
  if (root == nullptr) {
    const auto consumables =
        std::count_if(children.begin(), children.end(), [](const UpgradeDescription* u) { return u->IsConsumable; });
    // Two or more consumables give way to a single placeholder at the end of the circle, so 5
    // others and 3 consumables make 6 children, in step with the spoke count in PopulateIcons. A
    // lone consumable stays an ordinary icon.
    if (consumables > 1) {
      std::erase_if(children, [](const UpgradeDescription* u) { return u->IsConsumable; });
      children.push_back(placeholder);
    }
  }
  // The distance and angle between siblings depend on the place: the first circle divides the full
  // turn, the consumables branch has its own values with a separate pair from three children on,
  // and other branches use the general ones.
  float radius = UpgradeLevelRadius;
  float step = ChildAngle * engine::Mathf::Deg2Rad;
  if (level == 0) {
    radius = FirstCircleRadius + (_isInStoryCutsceneMode ? Chapter3RadiusDelta : 0.0f);
    step = angleIncrement;
  } else if (root == placeholder) {
    const bool many = children.size() >= 3;
    radius = many ? Consumables3PlusChildRadius : UpgradeLevelRadius;
    step = (many ? Consumables3PlusChildAngle : ConsumablesChildAngle) * engine::Mathf::Deg2Rad;
  }
  const float count = static_cast<float>(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    UpgradeDescription* child = children[i];
    // Centres the fan on the incoming direction: with angle 90, step 20 and 3 children the angles
    // are 70, 90 and 110, with 2 children 80 and 100. On a first circle of 6 with step 60 they run
    // from start - 150 to start + 150, which leaves the same 60 between last and first.
    const float alpha = angle - step * (count - 1.0f) / 2.0f + step * static_cast<float>(i) +
                        child->GetAngleOffset() * engine::Mathf::Deg2Rad;
    float rho = child == placeholder ? ConsumablesBranchRadius : radius;
    // The child's own radius offset counts when it has no condition, or when the upgrade named as
    // its condition is visible at the moment.
    if (!child->ApplyRadiusOffsetIfVisible || child->ApplyRadiusOffsetIfVisible->IsUpgradeCurrentlyVisible())
      rho += child->RadiusOffset;
    // Made before the icon because Populate takes it over. The placeholder gets the line alone,
    // which joins the centre to the point where the consumables fan out.
    engine::Image* line = createLine(position, alpha, rho);
    // From polar to plane coordinates: from (0, 0) at 90 degrees and distance 100 the child lands
    // at (0, 100).
    const engine::Vector2 q = position + engine::Vector2(std::cos(alpha), std::sin(alpha)) * rho;
    if (child != placeholder) {
      UpgradeUIIcon* icon = createIcon(q);
      icon->Populate(child, line);
      _icons.emplace_back(icon);
    }
    // The child's own angle becomes the middle of the next fan, so branches keep growing outwards.
    // The increment is passed along but is read on level 0 alone.
    createChildIcons(child, q, alpha, angleIncrement, level + 1);
  }
}

// Gives a line that starts at one point and runs the given length in the given direction, from the
// pool when possible. Either way it is entered in the line list, from which PopulateIcons recycles
// it.
engine::Image* UpgradeUI::createLine(const engine::Vector2& from, float angleRadians, float length) {
  while (!_linePool.empty()) {
    engine::Ref<engine::Image> pooled = _linePool.back();
    _linePool.pop_back();
    // A pooled line may have been destroyed in the meantime; such entries are dropped and the next
    // one is tried.
    if (!pooled) continue;
    auto* rect = static_cast<engine::RectTransform*>(pooled->transform());
    // First in the container means drawn first, so lines lie beneath the icons.
    rect->SetAsFirstSibling();
    // Just the length changes; the thickness stays as the layout or the built-in size left it.
    rect->SetSizeDelta({length, rect->sizeDelta().y});
    rect->SetAnchoredPosition(from);
    rect->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angleRadians * engine::Mathf::Rad2Deg));
    pooled->gameObject()->SetActive(true);
    _lines.push_back(pooled);
    return pooled.get();
  }
  engine::RectTransform* rect = engine::RectTransform::Create("IconLine");
  rect->SetParent(IconContainer.get(), false);
  rect->SetAsFirstSibling();
  engine::Image* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  // The pivot is the middle of the left edge, so the anchored position is the line's starting
  // point and the rotation swings the far end around it.
  rect->SetPivot({0.0f, 0.5f});
  rect->SetSizeDelta({length, 6.0f});
  if (_lineLayout) _lineLayout->Apply(*rect);
  // The layout may have replaced the size, so the length is set again while its thickness is kept.
  rect->SetSizeDelta({length, rect->sizeDelta().y});
  rect->SetAnchoredPosition(from);
  rect->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angleRadians * engine::Mathf::Rad2Deg));
  _lines.emplace_back(image);
  return image;
}

// Returns an icon at the position but without content: the caller has to Populate it and enter it
// in the icon list. Each mode draws from its own pool, because configuration icons are of a
// different class.
UpgradeUIIcon* UpgradeUI::createIcon(const engine::Vector2& position) {
  std::vector<engine::Ref<UpgradeUIIcon>>& pool = _authoringChallengeUpgrades ? _configIconPool : _iconPool;
  while (!pool.empty()) {
    engine::Ref<UpgradeUIIcon> pooled = pool.back();
    pool.pop_back();
    if (!pooled) continue;
    static_cast<engine::RectTransform*>(pooled->transform())->SetAnchoredPosition(position);
    // A reused icon goes to the end of the container, so the icons are stacked in the order of the
    // new tree and stay above the lines.
    pooled->transform()->SetAsLastSibling();
    pooled->gameObject()->SetActive(true);
    return pooled.get();
  }
  engine::RectTransform* rect = engine::RectTransform::Create("UpgradeIcon");
  rect->SetParent(IconContainer.get(), false);
  engine::GameObject* object = rect->gameObject();
  engine::Image* background = object->AddComponent<engine::Image>();
  engine::Button* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  engine::Image* frame = UIFactory::Panel("Frame", rect);
  engine::Image* picture = UIFactory::Panel("Icon", rect);
  engine::Image* costBackground = UIFactory::Panel("CostBG", rect);
  engine::Text* cost = UIFactory::Label("Cost", costBackground->rectTransform());
  engine::Text* limit = UIFactory::Label("Limit", rect);
  engine::GameObject* disabled = UIFactory::Panel("Disabled", rect)->gameObject();
  engine::GameObject* forbidden = UIFactory::Panel("DisabledForChallenge", rect)->gameObject();
  engine::GameObject* locked = UIFactory::Panel("Locked", rect)->gameObject();
  engine::GameObject* highlight = UIFactory::Panel("RandomSelection", rect)->gameObject();
  // These images lie over the background, which is the button's target graphic; they are taken out
  // of pointer hits so that they do not get in its way.
  for (engine::Image* image : {frame, picture, costBackground})
    if (image != nullptr) image->SetRaycastTarget(false);
  if (_iconLayout) _iconLayout->Apply(*rect);
  // Set after the layout, which could otherwise overwrite the position worked out for the tree.
  rect->SetAnchoredPosition(position);
  UpgradeUIIcon* icon =
      _authoringChallengeUpgrades ? object->AddComponent<UpgradeConfigUIIcon>() : object->AddComponent<UpgradeUIIcon>();
  auto* swapper = object->AddComponent<UIColorSwapper>();
  // The order fixes the variant indices: 0 buyable, 1 owned, 2 not buyable. Changing it here would
  // repaint the icons wrongly wherever a variant is chosen by number.
  swapper->ColorVariants = {gIconColors.Buyable, gIconColors.Owned, gIconColors.NotBuyable};
  swapper->ImageToColor = background;
  icon->UiColorSwappers.emplace_back(swapper);
  icon->IconImage = picture;
  icon->SelectableFrame = frame;
  icon->AdditionalCostBGImage = costBackground;
  icon->AdditionalCostLabel = cost;
  icon->LimitedAmountText = limit;
  icon->DisabledOverlay = disabled;
  icon->DisabledForChallengeOverlay = forbidden;
  icon->LockedOverlay = locked;
  icon->RandomSelectionOverlay = highlight;
  icon->Menu = this;
  highlight->SetActive(false);
  // The cast picks the overload without arguments; randomSelection calls the one that takes a
  // bool. The listener is added at building time alone, since a pooled icon keeps it and a second
  // one would make a click count twice.
  button->onClick.AddListener(
      engine::Delegate<void()>::Bind(icon, static_cast<void (UpgradeUIIcon::*)()>(&UpgradeUIIcon::OnButtonClicked)));
  return icon;
}

// ---- random selection ----------------------------------------------------------------------------

engine::Routine UpgradeUI::randomSelection() {
  // Spends the points one per round: flash some random candidates, settle on one, click it, wait,
  // and look again at what can be bought. Hide stops the routine at whichever wait it has reached.
  co_await engine::Wait::Seconds(WaitBeforeRandomSelection);
  // Read once after the first wait, so it caps the number of rounds; points gained during the run
  // add none.
  const int points = localPoints();
  std::vector<UpgradeUIIcon*> buyable;
  for (int point = 0; point < points; ++point) {
    // Asked anew in each round, because a purchase can open up further upgrades or use up the
    // choice. The run ends early when nothing is left to buy.
    buyableIcons(buyable);
    if (buyable.empty()) break;
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr) {
      if (const auto* clips = library->GetAudioClips("RandomUpgradeSelection")) audio->PlayClipGlobal(clips);
    }
    UpgradeUIIcon* choice = nullptr;
    // The icon flashed last is the candidate. With a count of 5, five draws are shown and the
    // fifth stands; the same icon may come up more than once.
    for (int shown = 0; shown < NumRandomUpgradesToConsider; ++shown) {
      choice = buyable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(buyable.size())))];
      choice->SetRandomSelectionActive(WaitBetweenRandomDisplays);
      co_await engine::Wait::Seconds(WaitBetweenRandomDisplays);
    }
    // Covers a count of 0 or less, where the loop above shows nothing and would leave no choice.
    if (choice == nullptr) choice = buyable.front();
    // Finds the buyable icon of a type that comes last in tree order, or null, in which case the
    // random choice stands.
    auto lastOf = [&](UpgradeType type) -> UpgradeUIIcon* {
      UpgradeUIIcon* found = nullptr;
      for (UpgradeUIIcon* icon : buyable)
        if (icon->GetDescription() != nullptr && icon->GetDescription()->UpgradeType == type) found = icon;
      return found;
    };
    const ArenaCoopManager* coop = ArenaCoopManager::Instance();
    // When the team shares no clones, a revival upgrade may replace the choice by chance. The
    // random number is drawn only after the other conditions hold.
    if (GameModeManager::UsesTeamRevival() && coop != nullptr && coop->GetNumSharedClones() == 0 &&
        engine::Random::value() < ChanceToRandomlySelectTeamRevive) {
      if (UpgradeUIIcon* revive = lastOf(UpgradeType::CoopClone)) choice = revive;
    }
    GameDataManager* data = GameDataManager::Instance();
    // Comes after the team revival, so when both chances hit and both icons are buyable, the clone
    // wins.
    if (data != nullptr && data->GetNumClones() == 0 && engine::Random::value() < ChanceToRandomlySelectClone) {
      if (UpgradeUIIcon* clone = lastOf(UpgradeType::Clone)) choice = clone;
    }
    // Read before the click, as buying may change what the icon holds.
    const bool isClone =
        choice->GetDescription() != nullptr && choice->GetDescription()->UpgradeType == UpgradeType::Clone;
    choice->OnButtonClicked(true);
    // A clone ends the run even if points remain: with 3 points and a clone in the first round,
    // the routine leaves the other 2 unspent.
    if (isClone) co_return;
    // Shows the bought upgrade as if the pointer were over it, with its tooltip, for the length of
    // the wait that follows.
    choice->SetScaleToMouseOver();
    if (UpgradeTooltip) UpgradeTooltip->Show(choice);
    co_await engine::Wait::Seconds(WaitAfterRandomDisplays);
  }
}

// ---- the HUD label ---------------------------------------------------------------------------------

UpgradeAvailableText* UpgradeAvailableText::Create(engine::RectTransform* parent) {
  engine::Text* label = UIFactory::Label("UpgradeAvailableText", parent);
  UIFactory::ApplyLayout(*label->rectTransform(), "upgrade_available_text");
  // The component lives on an object of its own because the label is switched off and on. On the
  // label it would sit on an inactive object from the start, and its Start, which subscribes to
  // the events, would not run.
  engine::GameObject* holder = engine::GameObject::Create("UpgradeAvailableTextHolder");
  holder->transform()->SetParent(parent, false);
  auto* text = holder->AddComponent<UpgradeAvailableText>();
  text->Label = label;
  label->gameObject()->SetActive(false);
  return text;
}

void UpgradeAvailableText::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && !_hasSubscribed) {
    events->AddEventListener(GlobalEvents::AvailableSkillPointsChanged,
                             engine::Delegate<void()>::Bind(this, &UpgradeAvailableText::Refresh));
    events->AddEventListener(GlobalEvents::ArenaLiftArrived,
                             engine::Delegate<void()>::Bind(this, &UpgradeAvailableText::Refresh));
    events->AddEventListener(GlobalEvents::ArenaLiftStartedUp,
                             engine::Delegate<void()>::Bind(this, &UpgradeAvailableText::onLiftStartedUp));
    _hasSubscribed = true;
  }
  // Runs even without an event manager, so the label is right from the beginning and not just
  // after the first event.
  Refresh();
}

void UpgradeAvailableText::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasSubscribed) return;
  // Undoes the three registrations of Start with matching delegates; the two lists have to be
  // changed together.
  events->RemoveEventListener(GlobalEvents::AvailableSkillPointsChanged,
                              engine::Delegate<void()>::Bind(this, &UpgradeAvailableText::Refresh));
  events->RemoveEventListener(GlobalEvents::ArenaLiftArrived,
                              engine::Delegate<void()>::Bind(this, &UpgradeAvailableText::Refresh));
  events->RemoveEventListener(GlobalEvents::ArenaLiftStartedUp,
                              engine::Delegate<void()>::Bind(this, &UpgradeAvailableText::onLiftStartedUp));
  _hasSubscribed = false;
}

// Hides the label whatever the points are; it can return with the next Refresh, when the points
// change or the lift arrives.
void UpgradeAvailableText::onLiftStartedUp() {
  if (Label) Label->gameObject()->SetActive(false);
}

void UpgradeAvailableText::Refresh() {
  engine::Text* label = Label.get();
  if (label == nullptr) return;
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const int points = upgrades != nullptr ? upgrades->GetAvailableSkillPoints(std::string()) : 0;
  const GameFlowManager* flow = GameFlowManager::Instance();
  // Shown just between rounds and with points to spend: 2 points before the start give "Upgrades:
  // 2". Without a flow manager the round counts as not started.
  if (points <= 0 || (flow != nullptr && flow->HasRoundStarted())) {
    label->gameObject()->SetActive(false);
    return;
  }
  label->gameObject()->SetActive(true);
  label->SetText("Upgrades: " + std::to_string(points));
}
