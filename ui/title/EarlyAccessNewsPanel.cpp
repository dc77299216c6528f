/*
 * Builds the title screen's news list and fills it once the backend login event arrives. Create
 * lays out the panel and hands it a button template; Start registers a one-shot login listener,
 * whose handler starts a short delayed download. The reply goes to onNewsReceived, which replaces
 * the buttons in the holder with one per item, and each button's Initialize chooses between the
 * new label and the age. Presses reach a button through a small pointer component placed on the
 * same object.
 */
#include "ui/title/EarlyAccessNewsPanel.h"

#include <optional>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILayout.h"
#include "platform/AnalyticsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/SafeUrlOpener.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Empty until a test sets it, which leaves the real clock in use. The value is static, so one
// setting applies to all news buttons.
std::optional<std::chrono::system_clock::time_point>& nowOverride() {
  static std::optional<std::chrono::system_clock::time_point> now;
  return now;
}

std::chrono::system_clock::time_point now() {
  return nowOverride() ? *nowOverride() : std::chrono::system_clock::now();
}

// Receives the pointer on the item's button.
class NewsPointerTarget : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<EarlyAccessNewsButton> Button;
  void OnPointerDown(engine::PointerEventData&) override {
    if (Button) Button->OnPointerDown();
  }
};

// Builder behind ButtonTemplate. The labels are created first, then laid out, and finally handed
// to the EarlyAccessNewsButton that will fill them.
void BuildNewsButton(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Image>();
  engine::Text* title = UIFactory::Label("TitleLabel", rect);
  // The title text comes from the backend, so markup in it is shown as plain characters rather
  // than interpreted.
  title->SetSupportRichText(false);
  engine::Text* age = UIFactory::Label("AgeLabel", rect);
  engine::Text* fresh = UIFactory::Label("FreshLabel", rect, "NEW!");
  fresh->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "NEW!";
  std::string error;
  // A layout that fails to load is skipped: the button is still built and wired, with its parts
  // left as they were created.
  if (const auto layout = engine::UILayout::Load("news_button", error)) layout->Apply(*rect);
  auto* button = root.AddComponent<EarlyAccessNewsButton>();
  button->TitleLabel = title;
  button->AgeLabel = age;
  button->FreshLabel = fresh;
  root.AddComponent<NewsPointerTarget>()->Button = button;
}

}  // namespace

void EarlyAccessNewsButton::SetNowForTests(std::chrono::system_clock::time_point time) { nowOverride() = time; }

void EarlyAccessNewsButton::Initialize(const services::PlayFabClientAPI::TitleNewsItem& newsItem) {
  if (TitleLabel) TitleLabel->SetText(newsItem.Title);
  _newsURL = newsItem.Body;
  // Hours are cut to whole days, so 95 hours gives 3 and still counts as new, while 96 hours gives
  // 4 and shows the age. A timestamp ahead of the clock gives zero or less and counts as new too.
  const auto days = std::chrono::duration_cast<std::chrono::hours>(now() - newsItem.Timestamp).count() / 24;
  const bool fresh = days < 4;
  if (FreshLabel) FreshLabel->gameObject()->SetActive(fresh);
  if (AgeLabel) {
    // Exactly one of the two labels is active for an item, so the age text is written only when it
    // will be seen.
    AgeLabel->gameObject()->SetActive(!fresh);
    if (!fresh) AgeLabel->SetText(std::to_string(days) + " " + LocalizationManager::GetTranslatedString("Days Ago"));
  }
}

void EarlyAccessNewsButton::OnPointerDown() {
  if (GameVersionManager::IsSteamBuild()) return;
  SafeUrlOpener::Open(_newsURL);
}

EarlyAccessNewsPanel* EarlyAccessNewsPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("EarlyAccessNewsPanel", parent);
  engine::RectTransform* holder = UIFactory::Rect("NewsHolder", root);
  auto* column = holder->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(8.0f);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandWidth(true);
  column->SetChildForceExpandHeight(false);
  UIFactory::ApplyLayout(*root, "news_panel");
  return UIFactory::Make<EarlyAccessNewsPanel>(root, [&](EarlyAccessNewsPanel& panel) {
    panel.NewsHolder = holder;
    panel.ButtonTemplate = engine::Template("UI/EarlyAccessNewsButton", BuildNewsButton);
  });
}

void EarlyAccessNewsPanel::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListenerOnce(GlobalEvents::PlayfabLoginSuccess,
                                 GlobalEventManager::Callback::Bind(this, &EarlyAccessNewsPanel::onLoginSuccess));
    // Remembers that the listener is still pending, so that OnDestroy removes it only if the login
    // has not come yet.
    _listening = true;
  }
}

void EarlyAccessNewsPanel::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess,
                                GlobalEventManager::Callback::Bind(this, &EarlyAccessNewsPanel::onLoginSuccess));
  _listening = false;
}

void EarlyAccessNewsPanel::onLoginSuccess() {
  // The listener was registered for a single event and is used up here, so OnDestroy has nothing
  // left to remove.
  _listening = false;
  if (gameObject()->activeInHierarchy()) StartRoutine(downloadNews());
}

engine::Routine EarlyAccessNewsPanel::downloadNews() {
  co_await engine::Wait::Seconds(0.2f);
  // The panel may have been hidden during the wait; in that case no request is sent.
  if (!gameObject()->activeInHierarchy()) co_return;
  engine::Ref<EarlyAccessNewsPanel> self(this);
  services::PlayFabClientAPI::GetTitleNews(
      2,
      [self](const std::vector<services::PlayFabClientAPI::TitleNewsItem>& items) {
        if (EarlyAccessNewsPanel* panel = self.get()) panel->onNewsReceived(items);
      },
      [](const std::string& error) { AnalyticsManager::LogNonCrashingError("PlayFabErrorResponse", error); });
}

void EarlyAccessNewsPanel::onNewsReceived(const std::vector<services::PlayFabClientAPI::TitleNewsItem>& items) {
  if (!NewsHolder) return;
  engine::Transform* holder = NewsHolder.get();
  // Walks from the last child down, so the remaining indices stay valid even if a child leaves the
  // holder as it is destroyed. An empty reply therefore simply clears the list.
  for (int i = holder->childCount() - 1; i >= 0; --i) engine::Destroy(holder->GetChild(i)->gameObject());
  for (const auto& item : items) {
    engine::GameObject* button = engine::Instantiate(ButtonTemplate);
    button->transform()->SetParent(holder, false);
    button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* news = button->GetComponent<EarlyAccessNewsButton>()) news->Initialize(item);
  }
}
