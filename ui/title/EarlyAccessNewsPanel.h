#pragma once
// The title screen's news list: the backend's two latest news items, fetched
// once after the first backend login, each a button that opens its address.
// Items younger than four days carry the "new" label, older ones their age.

#include <chrono>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/playfab/PlayFabClientAPI.h"

class EarlyAccessNewsButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<engine::Text> AgeLabel;
  engine::Ref<engine::Text> FreshLabel;

  void Initialize(const services::PlayFabClientAPI::TitleNewsItem& newsItem);
  // Opens the item's address (not on Steam builds).
  void OnPointerDown();

  const std::string& NewsURL() const { return _newsURL; }
  // The clock the age is measured against (tests set it; default: now).
  static void SetNowForTests(std::chrono::system_clock::time_point now);

 private:
  std::string _newsURL;
};

class EarlyAccessNewsPanel : public engine::Behaviour {
 public:
  engine::Template ButtonTemplate;
  engine::Ref<engine::RectTransform> NewsHolder;

  // The panel with its holder and button template, from data/ui/news_panel.json.
  static EarlyAccessNewsPanel* Create(engine::RectTransform* parent);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLoginSuccess();
  engine::Routine downloadNews();
  void onNewsReceived(const std::vector<services::PlayFabClientAPI::TitleNewsItem>& items);

  bool _listening = false;
};
