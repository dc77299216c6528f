/*
 * Builds the feedback invitation and the new-version panel, and decides when each is seen. The
 * invitation is driven by state held elsewhere: the progress manager says whether it may appear,
 * and the settings record whether feedback was sent, which picks the big panel or the small
 * button. The version panel works through an event: ShowIfNewerVersion asks for the remote
 * version, and the panel opens only if the callback then finds a newer one. Links go out through
 * SafeUrlOpener with addresses from WebLinkSettings.
 */
#include "ui/root/FeedbackOverlay.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/SafeUrlOpener.h"
#include "ui/widgets/UIFactory.h"

FeedbackOverlay* FeedbackOverlay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("FeedbackOverlay", parent);
  engine::Button* small = UIFactory::MakeButton("SmallFeedbackButton", root, "Feedback");
  engine::RectTransform* panel = UIFactory::Panel("FeedbackPanel", root)->rectTransform();
  UIFactory::Label("Message", panel)->gameObject()->AddComponent<LocalizedTextField>();
  engine::Button* big = UIFactory::MakeButton("FeedbackButton", panel, "Send feedback");
  UIFactory::ApplyLayout(*root, "feedback_overlay");
  FeedbackOverlay* overlay = UIFactory::Make<FeedbackOverlay>(root, [&](FeedbackOverlay& o) {
    o.SmallFeedbackButton = small->gameObject();
    o.FeedbackPanel = panel->gameObject();
  });
  // Bound only now because the delegates need the finished overlay. Both buttons share one
  // handler, so a click on either records the feedback and redraws.
  for (engine::Button* b : {small, big}) {
    b->onClick.AddListener(engine::Delegate<void()>::Bind(overlay, &FeedbackOverlay::OnFeedbackButtonClicked));
  }
  return overlay;
}

// Exactly one of the two is switched on. Without a settings manager feedback counts as not sent,
// so the big panel shows.
void FeedbackOverlay::refresh() {
  const SettingsManager* settings = SettingsManager::Instance();
  const bool sent = settings != nullptr && settings->HasSentFeedback();
  if (SmallFeedbackButton) SmallFeedbackButton->SetActive(sent);
  if (FeedbackPanel) FeedbackPanel->SetActive(!sent);
}

// Needs proof of progress: a missing progress manager hides the overlay just as an unbeaten first
// level does.
void FeedbackOverlay::ShowIfFirstLevelbeaten() {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  if (GameVersionManager::IsConsoleOrMobileBuild() || progress == nullptr || !progress->HasBeatenFirstLevelOnce()) {
    Hide();
    return;
  }
  gameObject()->SetActive(true);
  refresh();
}

void FeedbackOverlay::OnFeedbackButtonClicked() {
  LaunchFeedbackForm();
  refresh();
}

// Static, so it can be called without an overlay. The flag is set as soon as the form is opened,
// whether or not the player goes on to fill it in.
void FeedbackOverlay::LaunchFeedbackForm() {
  SafeUrlOpener::Open(WebLinkSettings::Get().FeedbackFormURL);
  if (SettingsManager* settings = SettingsManager::Instance()) settings->SetHasSentFeedback();
}

NewVersionPanel* NewVersionPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("NewVersionPanel", parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  engine::Text* local = UIFactory::Label("LocalVersionLabel", panel);
  engine::Text* remote = UIFactory::Label("RemoteVersionLabel", panel);
  engine::Text* body = UIFactory::Label("NewVersionBody", panel);
  engine::Button* download = UIFactory::MakeButton("DownloadButton", panel, "Download");
  engine::Button* blog = UIFactory::MakeButton("BlogButton", panel, "What's new");
  engine::Button* close = UIFactory::MakeButton("CloseButton", panel, "Close");
  UIFactory::ApplyLayout(*root, "new_version_panel");
  NewVersionPanel* p = UIFactory::Make<NewVersionPanel>(root, [&](NewVersionPanel& n) {
    n.LocalVersionLabel = local;
    n.RemoteVersionLabel = remote;
    n.NewVersionBody = body;
  });
  using Click = engine::Delegate<void()>;
  download->onClick.AddListener(Click::Bind(p, &NewVersionPanel::OnDownloadButtonClicked));
  blog->onClick.AddListener(Click::Bind(p, &NewVersionPanel::OnBlogVersionClicked));
  close->onClick.AddListener(Click::Bind(p, &NewVersionPanel::Hide));
  return p;
}

void NewVersionPanel::ShowIfNewerVersion() {
  // The listener is added before the load starts, so a result that arrives at once is still heard.
  // It is a one-time listener, so each check has to register again.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListenerOnce(GlobalEvents::RemoteVersionLoaded,
                                 GlobalEventManager::Callback::Bind(this, &NewVersionPanel::onRemoteVersionLoaded));
  }
  if (VersionNumberManager* version = VersionNumberManager::Instance()) version->LoadRemoteVersion();
}

void NewVersionPanel::ShowGameNeedUpdatePS4() {
  engine::Debug::LogWarning("update panel visuals");
  ShowIfNewerVersion();
}

void NewVersionPanel::onRemoteVersionLoaded() {
  VersionNumberManager* version = VersionNumberManager::Instance();
  if (version == nullptr || (!version->HasNewerMajorVersion() && !version->HasNewerMinorVersion())) return;
  gameObject()->SetActive(true);
  if (LocalVersionLabel) LocalVersionLabel->SetText(version->GetVersionString());
  if (RemoteVersionLabel) RemoteVersionLabel->SetText(version->GetRemoteVersion());
  // A newer major version takes precedence when both checks are true.
  const std::string& text = version->HasNewerMajorVersion() ? MajorVersionText : MinorVersionText;
  std::string body;
  body.reserve(text.size());
  // Turns each "|||" into one line break: for "a|||b", i goes 0, 1, 4, 5 and the body becomes a, a
  // break, b. Near the end compare() sees fewer than three characters, so a trailing "||" does not
  // match and is copied as it stands. The result is never longer than the input, so the reserve is
  // enough.
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "|||") == 0) {
      body += '\n';
      i += 3;
    } else {
      body += text[i++];
    }
  }
  if (NewVersionBody) NewVersionBody->SetText(body);
}

void NewVersionPanel::OnDownloadButtonClicked() { SafeUrlOpener::Open(WebLinkSettings::Get().DownloadPageURL); }

void NewVersionPanel::OnBlogVersionClicked() { SafeUrlOpener::Open(WebLinkSettings::Get().NewsPageURL); }
