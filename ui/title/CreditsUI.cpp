/*
 * Builds the credits panel and wires its four buttons to the panel's own handlers. Web addresses
 * are read from the settings at the moment of the click, so Create stores none. Two links go
 * straight to the URL opener, while the website link passes through a component that also carries
 * the achievement event.
 */
#include "ui/title/CreditsUI.h"

#include "platform/WebLinkButtonWithSimpleAchievement.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/SafeUrlOpener.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// The key serves twice, as the button's first text and as the localization ID on its label.
engine::Button* localizedButton(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Button* button = UIFactory::MakeButton(name, parent, key);
  UIFactory::FindLabel(button->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return button;
}

}  // namespace

CreditsUI* CreditsUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("CreditsUI", parent);
  UIFactory::Panel("Background", root);
  engine::Button* website = localizedButton("WebsiteButton", root, "Website");
  engine::Button* facebook = localizedButton("FacebookButton", root, "Facebook");
  engine::Button* twitter = localizedButton("TwitterButton", root, "Twitter");
  engine::Button* exit = localizedButton("ExitButton", root, "Back");
  UIFactory::ApplyLayout(*root, "credits_panel");
  auto* websiteLink = website->gameObject()->AddComponent<WebLinkButtonWithSimpleAchievement>();
  // Set once here; the address of the same component is filled in later, on the click.
  websiteLink->SimpleAchievementEvent = SimpleAchievementEvent::ClickedOmbreltButton;
  CreditsUI* credits = UIFactory::Make<CreditsUI>(root, [&](CreditsUI& c) { c._websiteLink = websiteLink; });
  // Bound after Make because the handlers need the finished panel. The website button calls the
  // panel and not the link component, whose URL is still unset at this point.
  website->onClick.AddListener(Click::Bind(credits, &CreditsUI::OnWebsiteButtonClicked));
  facebook->onClick.AddListener(Click::Bind(credits, &CreditsUI::OnFacebookButtonClicked));
  twitter->onClick.AddListener(Click::Bind(credits, &CreditsUI::OnTwitterButtonClicked));
  exit->onClick.AddListener(Click::Bind(credits, &CreditsUI::OnExitButtonClicked));
  return credits;
}

void CreditsUI::OnFacebookButtonClicked() { SafeUrlOpener::Open(WebLinkSettings::Get().CreditsFacebookURL); }

void CreditsUI::OnTwitterButtonClicked() { SafeUrlOpener::Open(WebLinkSettings::Get().CreditsTwitterURL); }

void CreditsUI::OnWebsiteButtonClicked() {
  if (WebLinkButtonWithSimpleAchievement* link = _websiteLink.get()) {
    // The URL has to be assigned before OnButtonClicked, which takes no address of its own.
    link->URL = WebLinkSettings::Get().CreditsWebsiteURL;
    link->OnButtonClicked();
  }
}
