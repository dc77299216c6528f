/*
 * Builds the streamer's login and settings pages under one root and moves the settings between the
 * widgets and TwitchManager. Show picks the page by connection state: the settings page if
 * connected, otherwise the login page. showSetupScreen copies the stored settings into the
 * widgets, and for a short time after that the change handlers do not write back. Toggles and the
 * subscriber slider save as they change, while the two coin sliders are saved only when the game
 * starts. Leaving by Back or Log out ends the Twitch session.
 */
#include "streaming/TwitchSetupScreen.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "flow/GameFlowManager.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "streaming/TwitchLoginScreen.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/StreamingSettings.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// The nearest whole number, halves to the even neighbour.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Builds an input field from a panel, a text label and a hint label. Rich text is off, so typed
// markup such as "<b>" appears as plain characters instead of changing the look.
engine::InputField* MakeField(const char* name, engine::RectTransform* parent, const char* placeholder) {
  engine::RectTransform* rect = UIFactory::Panel(name, parent)->rectTransform();
  engine::Text* text = UIFactory::Label("Text", rect);
  text->SetSupportRichText(false);
  engine::Text* hint = UIFactory::Label("Placeholder", rect, placeholder);
  auto* field = rect->gameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  return field;
}

engine::Slider* MakeSlider(const char* name, engine::RectTransform* parent, float min, float max, bool whole) {
  engine::Slider* slider = UIFactory::MakeSlider(name, parent, min, max);
  slider->SetWholeNumbers(whole);
  return slider;
}

}  // namespace

// Builds the widgets first, then the two components that refer to them, and last the listeners,
// which need both components. The pages are siblings under one root and only one is meant to show
// at a time.
TwitchSetupScreen* TwitchSetupScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchSetupUI", parent);
  UIFactory::Panel("Background", root);
  // The login page.
  engine::RectTransform* login = UIFactory::Rect("LoginScreen", root);
  UIFactory::Label("Title", login, "STREAMER MODE");
  UIFactory::Label("UsernameCaption", login, "Twitch username");
  engine::InputField* username = MakeField("UsernameInput", login, "your_channel");
  UIFactory::Label("AuthTokenCaption", login, "Chat auth token");
  engine::InputField* token = MakeField("AuthTokenInput", login, "oauth:...");
  // The token is a credential, so the field masks what is typed.
  token->SetContentType(engine::InputField::ContentType::Password);
  engine::Toggle* saveLogin = UIFactory::MakeToggle("SaveLoginToggle", login);
  UIFactory::Label("SaveLoginCaption", login, "Remember my login");
  engine::Button* loginButton = UIFactory::MakeButton("LoginButton", login, "LOG IN");
  engine::RectTransform* spinner = UIFactory::Label("LoadingSpinner", login, "Connecting...")->rectTransform();
  engine::RectTransform* failed = UIFactory::Label("LoginFailedMessage", login)->rectTransform();
  auto* failedMover = failed->gameObject()->AddComponent<TweenMover>();
  engine::RectTransform* tip = UIFactory::Label("LoginFailedExplanation", login)->rectTransform();
  engine::Button* loginBack = UIFactory::MakeButton("LoginExitButton", login, "Back");
  // The settings page.
  engine::RectTransform* setup = UIFactory::Rect("GameSetupScreen", root);
  UIFactory::Label("Title", setup, "STREAM SETTINGS");
  engine::Text* nameLabel = UIFactory::Label("UsernameLabel", setup);
  engine::Toggle* votes = UIFactory::MakeToggle("AudienceVotesOnUpgradesToggle", setup);
  UIFactory::Label("AudienceVotesCaption", setup, "Audience votes on upgrades");
  engine::Toggle* mods = UIFactory::MakeToggle("ModsCanAdminToggle", setup);
  UIFactory::Label("ModsCanAdminCaption", setup, "Moderators may use the coin admin commands");
  engine::Toggle* elite = UIFactory::MakeToggle("EliteBotsCostBitsToggle", setup);
  UIFactory::Label("EliteBotsCaption", setup, "Elite robots cost bits");
  UIFactory::Label("SubscribersCaption", setup, "Selections guaranteed to subscribers");
  engine::Slider* subscribers = MakeSlider("SubscribersGuaranteedSelectionSlider", setup, 0.0f, 1.0f, false);
  engine::Text* subscribersLabel = UIFactory::Label("SubscribersGuaranteedPercentageLabel", setup);
  UIFactory::Label("StartingCoinsCaption", setup, "New viewer's Zarnik Coins");
  engine::Slider* starting = MakeSlider("NewViewerStartingCoinsSlider", setup, 0.0f, 1000.0f, true);
  engine::Text* startingLabel = UIFactory::Label("NewViewerStartingCoinsLabel", setup);
  UIFactory::Label("CoinRateCaption", setup, "Zarnik Coins a minute");
  engine::Slider* rate = MakeSlider("CoinsEarnedPerMinuteSlider", setup, 1.0f, 60.0f, true);
  engine::Text* rateLabel = UIFactory::Label("CoinsEarnedPerMinuteLabel", setup);
  UIFactory::Label("EnemiesPerRoundCaption", setup, "Audience robots a round (first tier, added each tier)");
  engine::RectTransform* rounds = UIFactory::Rect("EnemiesPerRound", setup);
  engine::Slider* startRobots = MakeSlider("StartEnemiesSlider", rounds, 0.0f, 30.0f, true);
  engine::Slider* robotsPerTier = MakeSlider("EnemiesPerRoundSlider", rounds, 0.0f, 10.0f, true);
  engine::Text* roundsLabel = UIFactory::Label("TierLabel", rounds);
  // The two robot sliders and their label belong to a component of their own, which
  // showSetupScreen initializes; this screen neither reads nor stores their values.
  auto* roundSliders = rounds->gameObject()->AddComponent<TwitchEnemiesPerRoundSlider>();
  roundSliders->StartEnemiesSlider = startRobots;
  roundSliders->EnemiesPerRoundSlider = robotsPerTier;
  roundSliders->TierLabel = roundsLabel;
  engine::Button* overlay = UIFactory::MakeButton("ActivateOverlayButton", setup, "Activate the overlay");
  auto* overlayLink = overlay->gameObject()->AddComponent<WebLinkButton>();
  engine::Button* enemies = UIFactory::MakeButton("EnemyConfigButton", setup, "Enemy settings");
  engine::Button* start = UIFactory::MakeButton("StartGameButton", setup, "START!");
  engine::Button* logOut = UIFactory::MakeButton("LogOutButton", setup, "Log out");
  engine::Button* exit = UIFactory::MakeButton("ExitButton", setup, "Back");
  // The layout is applied to the root once the widgets of both pages exist.
  UIFactory::ApplyLayout(*root, "twitch_setup");
  // The settings page starts hidden; Show decides later which page is active.
  setup->gameObject()->SetActive(false);

  // The two components refer to each other. The setup screen is made first so that the login
  // screen can receive its pointer, and the link back is set right after.
  TwitchSetupScreen* screen = UIFactory::Make<TwitchSetupScreen>(root, [&](TwitchSetupScreen& s) {
    s.GameSetupScreen = setup->gameObject();
    s.UsernameLabel = nameLabel;
    s.SubscribersGuaranteedPercentageLabel = subscribersLabel;
    s.SubscribersGuaranteedSelectionSlider = subscribers;
    s.AudienceVotesOnUpgradesToggle = votes;
    s.ModsCanAdminToggle = mods;
    s.EliteBotsCostBitsToggle = elite;
    s.NewViewerStartingCoinsLabel = startingLabel;
    s.NewViewerStartingCoinsSlider = starting;
    s.CoinsEarnedPerMinuteLabel = rateLabel;
    s.CoinsEarnedPerMinuteSlider = rate;
    s.ActivateOverlayButton = overlayLink;
    s.EnemiesPerRoundSlider = roundSliders;
  });
  TwitchLoginScreen* loginScreen = UIFactory::Make<TwitchLoginScreen>(login, [&](TwitchLoginScreen& l) {
    l.UsernameInput = username;
    l.AuthTokenInput = token;
    l.LoginFailedMessage = failedMover;
    l.LoginFailedExplanation = tip->gameObject();
    // The failure headline shrinks from its start scale of 3 to 1 in 0.4 seconds; this easing
    // overshoots the target slightly before it settles.
    l.FailedMessageHash.EaseType = EaseType::easeOutBack;
    l.FailedMessageHash.TimeToTravel = 0.4f;
    l.SaveLoginToggle = saveLogin;
    l.LoadingSpinner = spinner->gameObject();
    l.LoginButton = loginButton->gameObject();
    l.SetupScreen = screen;
  });
  screen->LoginScreen = loginScreen;
  loginButton->onClick.AddListener(Click::Bind(loginScreen, &TwitchLoginScreen::OnLoginClicked));
  // The login page's Back shares its handler with the settings page's, so it also cancels an
  // attempt that is still waiting.
  loginBack->onClick.AddListener(Click::Bind(screen, &TwitchSetupScreen::OnExitButtonClicked));
  // The lambdas hold a plain pointer to the screen, so the screen must live as long as these
  // widgets; they sit below its own root object.
  votes->onValueChanged.AddListener([screen](bool on) { screen->OnAudienceVotesOnUpgradesToggled(on); });
  mods->onValueChanged.AddListener([screen](bool on) { screen->OnModsCanAdminToggled(on); });
  elite->onValueChanged.AddListener([screen](bool on) { screen->OnEliteBotsCostBitsToggled(on); });
  subscribers->onValueChanged.AddListener(
      [screen](float value) { screen->OnSubscribersGuaranteedSelectionChanged(value); });
  starting->onValueChanged.AddListener([screen](float value) { screen->OnNewViewerStartingCoinsChanged(value); });
  rate->onValueChanged.AddListener([screen](float value) { screen->OnCoinsEarnedPerMinuteChanged(value); });
  overlay->onClick.AddListener(Click::Bind(overlayLink, &WebLinkButton::OnButtonClicked));
  enemies->onClick.AddListener(Click::Bind(screen, &TwitchSetupScreen::OnEnemyConfigButtonClicked));
  start->onClick.AddListener(Click::Bind(screen, &TwitchSetupScreen::OnStartGameClicked));
  logOut->onClick.AddListener(Click::Bind(screen, &TwitchSetupScreen::OnLogOutButtonClicked));
  exit->onClick.AddListener(Click::Bind(screen, &TwitchSetupScreen::OnExitButtonClicked));
  return screen;
}

void TwitchSetupScreen::Show() {
  gameObject()->SetActive(true);
  const TwitchManager* twitch = TwitchManager::Instance();
  // Someone still connected skips the login page. Otherwise the login page's Show also clears old
  // failure texts and refills the fields.
  if (twitch != nullptr && twitch->IsConnected()) {
    showSetupScreen();
    return;
  }
  if (LoginScreen) LoginScreen->Show();
  if (GameSetupScreen) GameSetupScreen->SetActive(false);
}

void TwitchSetupScreen::showSetupScreen() {
  if (LoginScreen) LoginScreen->Hide();
  if (GameSetupScreen) GameSetupScreen->SetActive(true);
  // The time must be taken before the widgets are filled. SetIsOn and SetValue can raise the
  // change handlers, and mayWriteSettings then sees a difference near zero and blocks the write,
  // so loading the page does not save rounded or half-loaded values.
  _setupScreenEnterTime = engine::Time::time();
  TwitchManager* twitch = TwitchManager::Instance();
  if (twitch == nullptr) return;
  const std::string login = twitch->GetStreamerName();
  if (UsernameLabel) UsernameLabel->SetText(login);
  // The link is built from the connected name, so it is renewed each time the page shows: for
  // "my_channel" the part after the site's address is "/my_channel/dashboard/extensions".
  if (ActivateOverlayButton)
    ActivateOverlayButton->URL = StreamingSettings::Get().TwitchWebsiteURL + "/" + login + "/dashboard/extensions";
  const TwitchData& data = twitch->Data();
  if (AudienceVotesOnUpgradesToggle) AudienceVotesOnUpgradesToggle->SetIsOn(data.AudienceVotesOnUpgrades);
  if (ModsCanAdminToggle) ModsCanAdminToggle->SetIsOn(data.ModsCanAdmin);
  if (SubscribersGuaranteedSelectionSlider)
    SubscribersGuaranteedSelectionSlider->SetValue(data.SubscribersGuaranteedSelection);
  // Called directly so that the percentage is right even if the slider already had this value and
  // raised no change. The write inside is held back by mayWriteSettings.
  OnSubscribersGuaranteedSelectionChanged(data.SubscribersGuaranteedSelection);
  if (CoinsEarnedPerMinuteSlider) CoinsEarnedPerMinuteSlider->SetValue(static_cast<float>(data.CoinsEarnedPerMinute));
  // The coin labels are set here for the same reason: they do not depend on the slider reporting a
  // change.
  if (CoinsEarnedPerMinuteLabel) CoinsEarnedPerMinuteLabel->SetText(std::to_string(data.CoinsEarnedPerMinute));
  if (NewViewerStartingCoinsSlider)
    NewViewerStartingCoinsSlider->SetValue(static_cast<float>(data.NewViewerStartingCoins));
  if (NewViewerStartingCoinsLabel) NewViewerStartingCoinsLabel->SetText(std::to_string(data.NewViewerStartingCoins));
  if (EnemiesPerRoundSlider) EnemiesPerRoundSlider->Initialize();
  // Elite robots are never paid with bits in this edition: the switch goes off each time the page shows.
  if (EliteBotsCostBitsToggle) EliteBotsCostBitsToggle->SetIsOnWithoutNotify(false);
  // Written directly, because the silent toggle change raises no handler and the toggle's handler
  // stores nothing.
  twitch->SetEliteBotsCostBits(false);
}

// Tells a user's change from the events raised while the page is being filled. With the page
// entered at 12.0 s, a change at 12.0 s is not saved and one at 12.5 s is.
bool TwitchSetupScreen::mayWriteSettings() const { return engine::Time::time() - _setupScreenEnterTime > 0.1f; }

// Saves at once, unless the page has only just been filled. A change within that first tenth of a
// second shows on the toggle but is not stored.
void TwitchSetupScreen::OnAudienceVotesOnUpgradesToggled(bool on) {
  TwitchManager* twitch = TwitchManager::Instance();
  if (twitch != nullptr && mayWriteSettings()) twitch->SetAudienceVotesOnUpgrades(on);
}

void TwitchSetupScreen::OnModsCanAdminToggled(bool on) {
  TwitchManager* twitch = TwitchManager::Instance();
  if (twitch != nullptr && mayWriteSettings()) twitch->SetModsCanAdmin(on);
}

// Flipping this switch changes only its look; the stored setting stays at the false that
// showSetupScreen wrote.
void TwitchSetupScreen::OnEliteBotsCostBitsToggled(bool) {}

// The slider runs from 0 to 1 and the fraction is stored unrounded; only the label is rounded. A
// value of 0.5 reads "50%", and 0.125 becomes 12.5, which rounds to the even neighbour and reads
// "12%". The label is updated even when the write is held back.
void TwitchSetupScreen::OnSubscribersGuaranteedSelectionChanged(float value) {
  TwitchManager* twitch = TwitchManager::Instance();
  if (twitch != nullptr && mayWriteSettings()) twitch->SetSubscribersGuaranteedSelection(value);
  if (SubscribersGuaranteedPercentageLabel)
    SubscribersGuaranteedPercentageLabel->SetText(std::to_string(RoundHalfToEven(value * 100.0f)) + "%");
}

// Updates the label only. The amount is stored by OnStartGameClicked, so leaving the page another
// way drops the change and the next visit loads the stored amount again.
void TwitchSetupScreen::OnNewViewerStartingCoinsChanged(float value) {
  if (NewViewerStartingCoinsLabel) NewViewerStartingCoinsLabel->SetText(std::to_string(RoundHalfToEven(value)));
}

// Works like the starting coins: the rate is shown here and stored when the game starts.
void TwitchSetupScreen::OnCoinsEarnedPerMinuteChanged(float value) {
  if (CoinsEarnedPerMinuteLabel) CoinsEarnedPerMinuteLabel->SetText(std::to_string(RoundHalfToEven(value)));
}

// Stores both coin amounts before starting the game, so the new round of play begins with what the
// sliders show. The sliders give floats while the settings are whole numbers, hence the rounding.
// A missing slider leaves its stored value alone.
void TwitchSetupScreen::OnStartGameClicked() {
  if (TwitchManager* twitch = TwitchManager::Instance()) {
    if (CoinsEarnedPerMinuteSlider)
      twitch->SetCoinsEarnedPerMinute(RoundHalfToEven(CoinsEarnedPerMinuteSlider->value()));
    if (NewViewerStartingCoinsSlider)
      twitch->SetNewViewerStartingCoins(RoundHalfToEven(NewViewerStartingCoinsSlider->value()));
  }
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartTwitchModeGame();
}

// Opens the enemy settings without hiding this screen or ending the session.
void TwitchSetupScreen::OnEnemyConfigButtonClicked() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->TwitchEnemySettingsMenu) root->TwitchEnemySettingsMenu->Show();
}

// Serves the Back buttons of both pages. LogOut closes a confirmed connection, and for a pending
// attempt it clears the flag, so no timeout is reported after the screen has gone. The title
// screen then gets its mode buttons back.
void TwitchSetupScreen::OnExitButtonClicked() {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->LogOut();
  Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->TitleScreenUI) root->TitleScreenUI->SetSinglePlayerModeSelectButtonsVisibile(true);
}

// Unlike Back, this keeps the screen open and returns to the login page. LogOut comes first, so
// the session has ended by the time the user can log in again.
void TwitchSetupScreen::OnLogOutButtonClicked() {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->LogOut();
  if (GameSetupScreen) GameSetupScreen->SetActive(false);
  if (LoginScreen) LoginScreen->Show();
}
