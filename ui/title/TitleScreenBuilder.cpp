/*
 * Assembles the title screen's object tree in code and returns the TitleScreenUI that drives it.
 * Small helpers make one widget or sub-screen each and hand back the component the caller still
 * has to wire. Build creates the root widgets first, then the TitleScreenUI, because the mode
 * screens and the card callbacks bind to that live object. After that it fills the title's
 * reference fields, hooks up the root buttons and applies the layout over the finished tree.
 * Trouble in the card table is logged and leaves a screen with fewer details or no cards, while
 * the rest of the build goes on.
 */
#include "ui/title/TitleScreenBuilder.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "flow/ChallengeSelectionUI.h"
#include "online/QuickJoinMenu.h"
#include "platform/MobileUserLabel.h"
#include "platform/SetVisibilityBasedOnMultiplayerInitialization.h"
#include "streaming/TwitchSetupScreen.h"
#include "ui/root/FeedbackOverlay.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/CreditsUI.h"
#include "ui/title/DevStreamSocialPopout.h"
#include "ui/title/DuelInviteMenu.h"
#include "ui/title/EarlyAccessNewsPanel.h"
#include "ui/title/MultiplayerButtonController.h"
#include "ui/title/MultiplayerErrorPopupBubble.h"
#include "ui/title/PrivacyPolicyArrowShower.h"
#include "ui/title/SocialButtonPanel.h"
#include "ui/title/StoryModeChapterSelect.h"
#include "ui/title/TitleScreenMessagePanel.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/TwitchDevLiveInstantiator.h"
#include "ui/title/WorkshopBrowserUI.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;
using TitleOperation = void (TitleScreenUI::*)();

// The title operations a card may name.
constexpr std::pair<const char*, TitleOperation> kCardOperations[] = {
    {"OnPlayStoryButtonClicked", &TitleScreenUI::OnPlayStoryButtonClicked},
    {"OnPlayEndlessButtonClicked", &TitleScreenUI::OnPlayEndlessButtonClicked},
    {"OnChallengeButtonClicked", &TitleScreenUI::OnChallengeButtonClicked},
    {"OnTwitchButtonClicked", &TitleScreenUI::OnTwitchButtonClicked},
    {"OnLevelEditorButtonClicked", &TitleScreenUI::OnLevelEditorButtonClicked},
    {"OnPlayRandomDuelButtonClicked", &TitleScreenUI::OnPlayRandomDuelButtonClicked},
    {"OnDuelInviteMenuClicked", &TitleScreenUI::OnDuelInviteMenuClicked},
    {"OnPlayBattleRoyaleButtonClicked", &TitleScreenUI::OnPlayBattleRoyaleButtonClicked},
    {"OnPlayCoopButtonClicked", &TitleScreenUI::OnPlayCoopButtonClicked},
    {"OnPlayCoopChallengesButtonClicked", &TitleScreenUI::OnPlayCoopChallengesButtonClicked},
};

// The key serves twice: as the label's starting text and as the LocalizationID of the field added
// to the same object.
engine::Text* localizedLabel(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Text* label = UIFactory::Label(name, parent, key);
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return label;
}

// The localized field goes on the button's label object, found through FindLabel, and not on the
// button itself. Build counts on this when it fetches the achievements button's field for the
// title.
engine::Button* localizedButton(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Button* button = UIFactory::MakeButton(name, parent, key);
  UIFactory::FindLabel(button->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return button;
}

template <class T>
T* seam(const char* name, engine::RectTransform* parent) {
  return UIFactory::Make<T>(UIFactory::Screen(name, parent), [](T&) {});
}

// The group is told neither to size nor to stretch its children, so each child keeps its own size
// and the group just stacks them from top to bottom.
engine::RectTransform* column(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Panel(name, parent)->rectTransform();
  auto* layout = rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  return rect;
}

// A mode screen: its card box with the card row and close button, and the
// inactive card template beside it.
GameModeSelectScreen* modeScreen(const char* name, engine::RectTransform* parent, TitleScreenUI& title) {
  engine::RectTransform* root = UIFactory::Screen(name, parent);
  engine::RectTransform* box = UIFactory::Panel("MainScreenBox", root)->rectTransform();
  // The row places the cards side by side without resizing them, by the same four switches as in
  // column().
  engine::RectTransform* row = UIFactory::Rect("ButtonContainer", box);
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  // The std::string on the right makes this a comparison of text; two plain character pointers
  // would be compared by address. Any name other than the multiplayer one gets the single-player
  // heading.
  localizedLabel("Title", box, name == std::string("MultiplayerModeSelectScreen") ? "Multiplayer" : "Single player");
  engine::Button* close = localizedButton("CloseButton", box, "BACK");
  // The listener keeps a pointer to the title, so the title must exist before this runs and must
  // stay alive as long as the button can be clicked.
  close->onClick.AddListener(Click::Bind(&title, &TitleScreenUI::OnCloseModeSelectButtonClicked));

  // The template hangs under the root and not under the row, so it takes no slot among the cards
  // laid out there.
  engine::Image* card = UIFactory::Panel("CardTemplate", root);
  engine::RectTransform* cardRect = card->rectTransform();
  card->gameObject()->AddComponent<engine::Button>();
  engine::Image* thumbnail = UIFactory::Panel("Thumbnail", cardRect);
  // Without this the picture would catch the pointer itself instead of letting it through to the
  // card it covers.
  thumbnail->SetRaycastTarget(false);
  engine::Text* label = UIFactory::Label("Label", cardRect);
  engine::RectTransform* descriptionRoot = UIFactory::Panel("DescriptionRoot", cardRect)->rectTransform();
  engine::Text* description = UIFactory::Label("Description", descriptionRoot);
  // No LocalizationID is set, since the template stands for no particular mode; the line-break
  // limit is the one setting the field gets here.
  description->gameObject()->AddComponent<LocalizedTextField>()->MaxCharactersPerJapaneseLineBreak = 14;
  auto* swapper = card->gameObject()->AddComponent<UIColorSwapper>();
  // A dark, slightly transparent blue-grey comes first and a solid orange second. The order
  // matters to whoever picks a variant by index. The swapper tints the card's own background image
  // and is handed to the card button as a mouse-over swapper.
  swapper->ColorVariants = {engine::Color(0.16f, 0.2f, 0.26f, 0.95f), engine::Color(0.95f, 0.55f, 0.12f, 1.0f)};
  swapper->ImageToColor = card;
  auto* button = UIFactory::Make<GameModeCardButton>(cardRect, [&](GameModeCardButton& b) {
    b.MouseOverColorSwappers = {swapper};
    b.DescriptionRoot = descriptionRoot->gameObject();
    b.ThumbnailImage = thumbnail;
    b.ButtonLabel = label;
    b.DescriptionLabel = description;
  });
  // The template is switched off once it is complete. The screen still receives it through
  // ButtonTemplate, so it has to stay in the tree.
  card->gameObject()->SetActive(false);
  return UIFactory::Make<GameModeSelectScreen>(root, [&](GameModeSelectScreen& s) {
    s.ButtonTemplate = button;
    s.MainScreenBox = box;
    s.ButtonContainer = row;
  });
}

// The widgets are made first, then the component that refers to them, and the listeners last,
// because each listener needs the component's pointer.
StoryModeChapterSelect* chapterSelect(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ChapterSelectUI", parent);
  // The screen's root doubles as its panel, so the widgets and the StoryModeChapterSelect
  // component share one object, the one that Hide() deactivates.
  engine::RectTransform* panel = root;
  localizedLabel("Title", panel, "Story");
  engine::Text* congrats = localizedLabel("CongratsText", panel, "You have completed the story!");
  // Made without a text or a localization key: its label is passed on as ContinueButtonLabel, so
  // the wording is left to the component.
  engine::Button* cont = UIFactory::MakeButton("ContinueButton", panel);
  engine::Text* contLabel = UIFactory::FindLabel(cont->gameObject());
  engine::Text* details = UIFactory::Label("ContinueDetails", panel);
  engine::Button* restart[5];
  // Index i stands for chapter i + 1: i = 0 gives "RestartChapter1Button" with the text "Chapter
  // 1", and i = 4 gives chapter 5. The field assignments and click bindings below rely on the same
  // shift.
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    restart[i] = UIFactory::MakeButton("RestartChapter" + n + "Button", panel, "Chapter " + n);
  }
  localizedLabel("DifficultyLabel", panel, "Difficulty");
  engine::Image* dropdownImage = UIFactory::Panel("StoryModeDifficultyDropDown", panel);
  // The dropdown gets a caption label but no options here.
  auto* dropdown = dropdownImage->gameObject()->AddComponent<engine::Dropdown>();
  dropdown->SetCaptionText(UIFactory::Label("Label", dropdownImage->rectTransform()));
  engine::Button* exit = localizedButton("ExitButton", panel, "BACK");
  auto* select = UIFactory::Make<StoryModeChapterSelect>(root, [&](StoryModeChapterSelect& s) {
    s.CongratsText = congrats->gameObject();
    s.ContinueButton = cont->gameObject();
    s.ContinueDetails = details;
    s.ContinueButtonLabel = contLabel;
    s.RestartChapter1Button = restart[0]->gameObject();
    s.RestartChapter2Button = restart[1]->gameObject();
    s.RestartChapter3Button = restart[2]->gameObject();
    s.RestartChapter4Button = restart[3]->gameObject();
    s.RestartChapter5Button = restart[4]->gameObject();
    s.StoryModeDifficultyDropDown = dropdown;
  });
  // Each restart button has its own handler, so a further chapter would need a handler and a field
  // as well as a larger array.
  cont->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnContinueClicked));
  restart[0]->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnChapter1Clicked));
  restart[1]->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnChapter2Clicked));
  restart[2]->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnChapter3Clicked));
  restart[3]->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnChapter4Clicked));
  restart[4]->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnChapter5Clicked));
  exit->onClick.AddListener(Click::Bind(select, &StoryModeChapterSelect::OnExitClicked));
  // The event passes the chosen index, but the handler takes no argument, so the lambda drops it.
  // It holds a plain pointer to select, which lives under the same root as the dropdown.
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>([select](int) { select->OnStoryDifficultyDropdownChanged(); }));
  return select;
}

}  // namespace

// Collects the cards in table order. A missing file gives an empty list, and so does any JSON
// error, even one found late: if the third entry lacks its NameOfMode, the two cards already read
// are thrown away too. Problems with a single picture or operation name cost just that detail.
std::vector<GameModeCardData> TitleScreenBuilder::LoadCards(TitleScreenUI& title, const std::string& screen) {
  std::vector<GameModeCardData> cards;
  const char* path = "ui/mode_cards.json";
  const std::optional<std::string> text = engine::Resources::TryLoadText(path);
  if (!text) {
    engine::Debug::LogWarning("[TitleScreenUI] {} is missing: the {} screen has no cards", path, screen);
    return cards;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    // at() throws when the screen's key is absent, which ends in the handler below like a syntax
    // error does.
    for (const nlohmann::json& entry : root.at(screen)) {
      GameModeCardData card;
      // NameOfMode is the one required field. The others fall back to a default when absent,
      // though a value of the wrong type still throws.
      card.NameOfMode = entry.at("NameOfMode").get<std::string>();
      card.Description = entry.value("Description", std::string());
      card.DisableOnConsoles = entry.value("DisableOnConsoles", false);
      // Read once here; every showing of the screen reuses the card's picture.
      const std::string picture = entry.value("ThumbnailSprite", std::string());
      // A card that names no picture is normal and passes without a warning; the warning is for a
      // named picture that fails to load.
      if (!picture.empty()) {
        card.ThumbnailSprite = engine::Sprite::LoadFromResource(picture + ".png");
        if (!card.ThumbnailSprite)
          engine::Debug::LogWarning("[TitleScreenUI] {}: the card {} has no picture {}", path, card.NameOfMode,
                                    picture);
      }
      const std::string callback = entry.value("ClickedCallback", std::string());
      // An empty name counts as bound from the start, so a card that asks for no operation is kept
      // without a callback and without a warning.
      bool bound = callback.empty();
      for (const auto& [name, operation] : kCardOperations) {
        // The whole name must match, including case. "OnPlayCoop" matches nothing, although two of
        // the table's names begin with it, so that card would end up unbound.
        if (callback != name) continue;
        // The title and the operation are copied into plain locals because a C++17 lambda cannot
        // capture a structured binding. The callback then owns its copy of the operation but
        // merely points at the title, so the card must not be clicked after the title is gone.
        TitleScreenUI* target = &title;
        const TitleOperation op = operation;
        card.ClickedCallback = [target, op] { (target->*op)(); };
        bound = true;
      }
      if (!bound)
        engine::Debug::LogWarning("[TitleScreenUI] {}: the card {} names no title operation {}", path, card.NameOfMode,
                                  callback);
      cards.push_back(std::move(card));
    }
  } catch (const nlohmann::json::exception& e) {
    // This catches errors from parsing, from missing keys and from wrong types alike, since the
    // library derives them all from one exception class.
    engine::Debug::LogWarning("[TitleScreenUI] {} could not be read ({}): the {} screen has no cards", path, e.what(),
                              screen);
    // Drops the cards read before the error, so that the screen shows either the full list or none
    // and the warning above stays true.
    cards.clear();
  }
  return cards;
}

// Creation order matters, because siblings made later are drawn over earlier ones: backgrounds
// come before what they back, and the sub-screens come after the root buttons they cover.
TitleScreenUI* TitleScreenBuilder::Build(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TitleScreenUI", parent);
  // One canvas group for the whole screen. Both the title and the multiplayer button's controller
  // receive it, so a change made by one is seen by the other.
  auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
  // A sibling of the button column and made just before it, so it lies behind the buttons. It is a
  // separate object, and the title gets a reference to each.
  engine::GameObject* buttonsBG = UIFactory::Panel("RootButtonsBG", root)->gameObject();
  engine::RectTransform* buttons = column("RootButtons", root);
  engine::Button* single = localizedButton("SingleplayerButton", buttons, "Single player");
  engine::Button* multi = localizedButton("MultiplayerButton", buttons, "Multiplayer");
  // Offline there is no backend login, so multiplayer stays closed.
  multi->SetInteractable(false);
  engine::Button* workshop = localizedButton("WorkshopButton", buttons, "Workshop");
  engine::Button* options = localizedButton("OptionsButton", buttons, "Options");
  engine::Button* achievements = localizedButton("AchievementsButton", buttons, "Achievements");
  engine::Image* fill = UIFactory::Panel("AchievementProgressFill", achievements->rectTransform());
  // A filled image draws a part of itself, here measured horizontally, which lets it act as a
  // progress bar.
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  // The bar lies on top of the achievements button, so it must let clicks pass through to it.
  fill->SetRaycastTarget(false);
  engine::Text* percent = UIFactory::Label("AchievementProgressLabel", achievements->rectTransform());
  engine::Button* credits = localizedButton("CreditsButton", buttons, "Credits");
  engine::Button* quit = localizedButton("QuitButton", buttons, "Quit");
  engine::Button* logo = UIFactory::MakeButton("VornakLogo", root, "VORNAK");
  engine::Text* version = UIFactory::Label("VersionLabel", root);
  engine::Button* language = UIFactory::MakeButton("LanguageButton", root);
  engine::GameObject* firstTime = localizedLabel("FirstTimeHint", root, "Welcome to the arena!")->gameObject();
  engine::GameObject* newAchievement = UIFactory::Panel("NewAchievementHint", root)->gameObject();
  // The message panel builds its own widgets on this bare rectangle. The title later receives the
  // object, not the component.
  engine::GameObject* message = UIFactory::Rect("TitleScreenMessagePanel", root)->gameObject();
  TitleScreenMessagePanel::Build(*message);
  engine::GameObject* experimental = localizedLabel("ExperimentalBranchDisplay", root, "Experimental")->gameObject();
  engine::RectTransform* socialRect = UIFactory::Rect("SocialButtonPanel", root);
  engine::RectTransform* socialInner = UIFactory::Panel("InnerContainer", socialRect)->rectTransform();
  engine::Button* twitch = localizedButton("TwitchButton", socialInner, "Twitch");
  // The popout is made before the social panel because the panel stores a reference to it. It is a
  // child of the outer rectangle, beside InnerContainer, so hiding the inner container does not
  // hide the popout.
  DevStreamSocialPopout* popout = DevStreamSocialPopout::Create(socialRect);
  twitch->onClick.AddListener(Click::Bind(popout, &DevStreamSocialPopout::ToggleVisibility));
  auto* social = UIFactory::Make<SocialButtonPanel>(socialRect, [&](SocialButtonPanel& panel) {
    panel.InnerContainer = socialInner->gameObject();
    panel.DevStreamPopout = popout;
    panel.FirstButton = twitch->gameObject();
  });
  EarlyAccessNewsPanel::Create(root);
  UIFactory::Make<TwitchDevLiveInstantiator>(UIFactory::Rect("TwitchDevLiveInstantiator", root),
                                             [](TwitchDevLiveInstantiator&) {});
  engine::Button* privacy = localizedButton("PrivacyPolicyButton", root, "Privacy policy");
  engine::GameObject* arrow = UIFactory::Label("Arrow", privacy->rectTransform(), "<")->gameObject();
  auto* privacyArrow = UIFactory::Make<PrivacyPolicyArrowShower>(
      privacy->rectTransform(), [&](PrivacyPolicyArrowShower& shower) { shower.ArrowChild = arrow; });
  auto* privacyLink = privacy->gameObject()->AddComponent<WebLinkButton>();
  // The address is copied once at build time; a later change to the settings would not reach this
  // button.
  privacyLink->URL = WebLinkSettings::Get().PrivacyPolicyURL;
  // One click runs two listeners: the link's handler and the arrow's handler.
  privacy->onClick.AddListener(Click::Bind(privacyLink, &WebLinkButton::OnButtonClicked));
  privacy->onClick.AddListener(Click::Bind(privacyArrow, &PrivacyPolicyArrowShower::OnArrowClicked));
  // The games service's player name while signed in, and the online mark (with a failed login's error) while the
  // multiplayer login holds; both hidden otherwise.
  engine::Text* userName = UIFactory::Label("MobileUserLabel", root);
  // The label is both the object that carries the component and the text the component writes to.
  UIFactory::Make<MobileUserLabel>(userName->rectTransform(), [&](MobileUserLabel& label) { label._text = userName; });
  engine::Text* online = UIFactory::Label("OnlineIndicator", root, "Online");
  UIFactory::Make<SetVisibilityBasedOnMultiplayerInitialization>(
      online->rectTransform(), [&](SetVisibilityBasedOnMultiplayerInitialization& visibility) {
        visibility.ShowWhenInitialized = true;
        visibility.ErrorLabel = online;
      });
  engine::RectTransform* xboxRect = UIFactory::Panel("XboxGamerInfo", root)->rectTransform();
  auto* xbox = UIFactory::Make<XboxGamerInfo>(xboxRect, [](XboxGamerInfo&) {});

  // Made with empty references, which are filled further down. It has to exist by now because
  // modeScreen binds the close button to it and LoadCards binds the card operations to it.
  TitleScreenUI* title = UIFactory::Make<TitleScreenUI>(root, [](TitleScreenUI&) {});
  GameModeSelectScreen* singleScreen = modeScreen("SingleplayerModeSelectScreen", root, *title);
  GameModeSelectScreen* multiScreen = modeScreen("MultiplayerModeSelectScreen", root, *title);
  // Placed inside the multiplayer mode screen, so it can be seen just while that screen is active.
  engine::GameObject* banned =
      localizedLabel("BannedOverlay", multiScreen->GetComponent<engine::RectTransform>(), "Banned from Multiplayer!")
          ->gameObject();
  // Any open public match, from the multiplayer menu.
  QuickJoinMenu::Create(multiScreen->GetComponent<engine::RectTransform>());
  // Each call reads and parses the table afresh and takes its own section, so a section missing
  // for one screen does not affect the other.
  singleScreen->GameModeData = LoadCards(*title, "singleplayer");
  multiScreen->GameModeData = LoadCards(*title, "multiplayer");

  title->CreditsUI = CreditsUI::Create(root);
  title->TwitchSetupUI = TwitchSetupScreen::Create(root);
  title->ChallengeSeclectionUI = ChallengeSelectionUI::Create(root);
  title->WorkshopBrowserUI = WorkshopBrowserUI::Create(root);
  title->VersionLabel = version;
  title->NewVersionPanel = NewVersionPanel::Create(root);
  title->ChapterSelectUI = chapterSelect(root);
  // Four menus come from one class and differ by three flags. The first is set for battle royale
  // alone, the second for both co-op menus, and the third for co-op challenges alone. The plain
  // duel menu has none set.
  title->DuelInviteMenu = DuelInviteMenu::Create("DuelInviteMenu", root, false, false, false);
  title->BattleRoyaleMenu = DuelInviteMenu::Create("BattleRoyaleMenu", root, true, false, false);
  title->EndlessCoopInviteMenu = DuelInviteMenu::Create("EndlessCoopInviteMenu", root, false, true, false);
  title->CoopChallengesInviteMenu = DuelInviteMenu::Create("CoopChallengesInviteMenu", root, false, true, true);
  title->RootButtonsContainer = buttons;
  title->RootButtonsContainerBG = buttonsBG;
  title->SingleplayerModeSelectScreen = singleScreen;
  title->MultiplayerModeSelectScreen = multiScreen;
  title->SocialButtonPanel = social;
  title->BannedOverlay = banned;
  title->FirstTimeHint = firstTime;
  title->NewAchievementHint = newAchievement;
  title->TitleScreenMessagePanel = message;
  // The title holds the button's image here, not the button, and the click is bound separately
  // below.
  title->LanguageButton = language->GetComponent<engine::Image>();
  title->XboxGamerInfo = xbox;
  title->FirstSelectedButton = single->gameObject();
  title->canvasGroup = group;
  title->ExperimentalBranchDisplay = experimental;
  title->AchievementProgressFill = fill;
  title->AchievementProgressLabel = percent;
  // Relies on localizedButton having put the field on the label's object; with a plain MakeButton
  // this lookup would find no such component.
  title->AchievementButton = UIFactory::FindLabel(achievements->gameObject())->GetComponent<LocalizedTextField>();

  single->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnPlaySingleplayerButtonClicked));
  workshop->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnWorkshopBrowserButtonClicked));
  options->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnOptionsButtonClicked));
  achievements->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnAchievementsButtonClicked));
  credits->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnCreditsButtonClicked));
  quit->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnExitButtonClicked));
  logo->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnVornakLogoClicked));
  language->onClick.AddListener(Click::Bind(title, &TitleScreenUI::OnLanguageButtonClicked));
  // The Multiplayer button opens the mode screen through its controller, after a backend login. Its bubble sits
  // beside the button, drawn with the root buttons under the screens that open over the title (a login problem
  // shown there must not cover their fields and buttons, nor take their clicks).
  MultiplayerErrorPopupBubble* bubble = MultiplayerErrorPopupBubble::Create(root);
  // The bubble was created after the sub-screens and would otherwise be drawn over them. If the
  // button column sits at index 1, the bubble moves to 2 and the siblings from there on shift up
  // by one.
  bubble->transform()->SetSiblingIndex(buttons->GetSiblingIndex() + 1);
  engine::GameObject* sawblade = UIFactory::Panel("Sawblade", root)->gameObject();
  // The controller sits on the Multiplayer button itself and gets the title, the bubble and the
  // shared canvas group, so it is made once all of these exist.
  UIFactory::Make<MultiplayerButtonController>(multi->rectTransform(), [&](MultiplayerButtonController& c) {
    c.TitleScreenReference = title;
    c.ErrorPopup = bubble;
    c.MainCanvasGroup = group;
    c.Sawblade = sawblade;
    c.MultiplayerButton = multi;
  });
  // Runs last so that the layout finds the whole tree; an object added after this call would not
  // be covered by it.
  UIFactory::ApplyLayout(*root, "title_screen");
  return title;
}
