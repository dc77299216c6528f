/*
 * Drives the news panel, the survey follow-up rule, the privacy arrow and the web picture loader.
 * The fixture installs a fake HTTP client and a fake PlayFab backend as the process-wide ones,
 * fixes the clock for news ages, and takes all three back after each test. Both fakes answer
 * inside the call, so the waits in the tests cover the widgets' own delays and frames. A test sets
 * the answer on a fake, triggers the widget, steps time, then reads the widget's labels, children
 * or active state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "core/persistence/records/SettingsData.h"
#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "services/http/HttpClient.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/title/EarlyAccessNewsPanel.h"
#include "ui/title/PrivacyPolicyArrowShower.h"
#include "ui/title/TitleScreenSurveyData.h"
#include "ui/title/WebImageLoader.h"
#include "ui/widgets/UIFactory.h"

namespace {

using News = services::PlayFabClientAPI::TitleNewsItem;
using namespace std::chrono_literals;

// Answers every request at once with the status and body it was given.
class FixedHttpClient : public services::HttpClient {
 public:
  // Read afresh by each Send, so a test can change status or body between two loads through the
  // same client.
  int Status = 200;
  std::string Body;
  std::vector<std::string> Urls;
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    Urls.push_back(request.url);
    auto response = std::make_shared<services::HttpResponse>();
    response->status = Status;
    response->body = Body;
    // Status and body are filled in first, because from here on the response counts as finished;
    // the caller gets it back already complete.
    response->Complete();
    return response;
  }
};

// Refuses title data outright and answers a news request before GetTitleNews returns, through
// exactly one of the two callbacks.
class NewsBackend : public services::PlayFabClientAPI::Backend {
 public:
  std::vector<News> Items;
  bool Fail = false;
  // Stays 0 until news are asked for, and is recorded on the failing path too.
  int AskedCount = 0;
  void GetTitleData(const std::vector<std::string>&, const services::PlayFabClientAPI::SuccessCallback&,
                    const services::PlayFabClientAPI::ErrorCallback& onError) override {
    onError("none");
  }
  void GetTitleNews(int count, const services::PlayFabClientAPI::NewsCallback& onSuccess,
                    const services::PlayFabClientAPI::ErrorCallback& onError) override {
    AskedCount = count;
    if (Fail)
      onError("ServiceUnavailable: the news are down");
    else
      onSuccess(Items);
  }
};

class NewsTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    http = std::make_shared<FixedHttpClient>();
    services::HttpClient::SetDefault(http);
    backend = std::make_shared<NewsBackend>();
    services::PlayFabClientAPI::SetBackend(backend);
    EarlyAccessNewsButton::SetNowForTests(now);
  }
  // The defaults outlive the fixture, so they are cleared here; otherwise later tests would still
  // reach these fakes and the fixed clock.
  void TearDown() override {
    services::HttpClient::SetDefault(nullptr);
    services::PlayFabClientAPI::SetBackend(nullptr);
    EarlyAccessNewsButton::SetNowForTests(std::chrono::system_clock::now());
    UIRootFixture::TearDown();
  }
  engine::RectTransform* Canvas() const { return root->GetComponent<engine::RectTransform>(); }

  // A fixed instant makes ages exact: now - 95h is 95 hours old whenever the test runs.
  const std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1'700'000'000s);
  std::shared_ptr<FixedHttpClient> http;
  std::shared_ptr<NewsBackend> backend;
};

// The limit is exclusive: 95 h is still fresh, while 96 h, exactly 4 * 24, already shows "4 Days
// Ago". The same button is initialized twice, so the second call must also undo the label the
// first one showed.
TEST_F(NewsTest, ItemsAreFreshForFourDaysThenShowTheirAge) {
  EarlyAccessNewsPanel* panel = EarlyAccessNewsPanel::Create(Canvas());
  engine::GameObject* object = engine::Instantiate(panel->ButtonTemplate);
  auto* button = object->GetComponent<EarlyAccessNewsButton>();
  button->Initialize(News{"Patch", "https://example.org/a", now - 95h});
  EXPECT_TRUE(button->FreshLabel->gameObject()->activeSelf());
  EXPECT_FALSE(button->AgeLabel->gameObject()->activeSelf());
  button->Initialize(News{"Patch", "https://example.org/a", now - 96h});
  EXPECT_FALSE(button->FreshLabel->gameObject()->activeSelf());
  EXPECT_EQ(button->AgeLabel->text(), "4 Days Ago");
}

TEST_F(NewsTest, TheListComesAfterTheLoginAndOpensOnlyWebAddresses) {
  backend->Items = {News{"First", "https://example.org/1", now}, News{"Second", "file:///etc/passwd", now - 200h}};
  EarlyAccessNewsPanel* panel = EarlyAccessNewsPanel::Create(Canvas());
  Frame();
  events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
  // 0.1 s falls short of the 0.2 s wait; the next step brings the total to 0.3 s and the list is
  // there.
  stepSeconds(0.1);
  EXPECT_EQ(panel->NewsHolder->childCount(), 0) << "the request waits 0.2 s";
  stepSeconds(0.2);
  EXPECT_EQ(backend->AskedCount, 2);
  ASSERT_EQ(panel->NewsHolder->childCount(), 2);
  auto* first = panel->NewsHolder->GetChild(0)->gameObject()->GetComponent<EarlyAccessNewsButton>();
  auto* second = panel->NewsHolder->GetChild(1)->gameObject()->GetComponent<EarlyAccessNewsButton>();
  EXPECT_EQ(first->TitleLabel->text(), "First");
  // Clears the record of opened addresses, so the single entry expected below can come from these
  // two clicks alone.
  engine::Application::Reset();
  first->OnPointerDown();
  {
    engine::LogCapture quiet(true);
    // The file address must leave no entry: the click is refused and the list of opened addresses
    // stays at one.
    second->OnPointerDown();
  }
  ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
  EXPECT_EQ(engine::Application::openedURLs()[0], "https://example.org/1");

  backend->Fail = true;
  events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
  stepSeconds(0.3);
  EXPECT_EQ(panel->NewsHolder->childCount(), 2) << "listened to once: a later login fetches nothing";
}

TEST_F(NewsTest, ANewsErrorIsReportedAndKeepsTheList) {
  backend->Fail = true;
  EarlyAccessNewsPanel* panel = EarlyAccessNewsPanel::Create(Canvas());
  Frame();
  // Capturing starts before the login is announced so that a warning raised anywhere in the
  // following 0.3 s is seen.
  engine::LogCapture log(true);
  events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
  stepSeconds(0.3);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "PlayFabErrorResponse"));
  EXPECT_EQ(panel->NewsHolder->childCount(), 0);
}

// Letter case is ignored, so "gamepad" is found in "GAMEPAD". Index 2 is one past the two options
// and -1 means no valid choice; both give false instead of reading outside the list. With no
// listed words, no answer matches.
TEST(TitleScreenSurveyDataTest, TheFollowUpFollowsAnAnswerContainingAListedWord) {
  TitleScreenSurveyData survey;
  survey.DropdownOptions = {"I play with a GAMEPAD", "Keyboard only"};
  survey.ShowFollowUpIfDropdownContains = {"gamepad"};
  EXPECT_TRUE(survey.ShouldShowFollowUpQuestion(0));
  EXPECT_FALSE(survey.ShouldShowFollowUpQuestion(1));
  EXPECT_FALSE(survey.ShouldShowFollowUpQuestion(2));
  EXPECT_FALSE(survey.ShouldShowFollowUpQuestion(-1));
  survey.ShowFollowUpIfDropdownContains.clear();
  EXPECT_FALSE(survey.ShouldShowFollowUpQuestion(0));
}

TEST_F(NewsTest, ThePrivacyArrowShowsOnceForAnOldRecordAndNeverForANewOne) {
  // Builds a new arrow on each call, since every case needs one that has not yet decided whether
  // to show. The child is returned because its active state is the result.
  const auto arrow = [this] {
    engine::RectTransform* rect = UIFactory::Rect("Privacy", Canvas());
    engine::GameObject* child = UIFactory::Rect("Arrow", rect)->gameObject();
    UIFactory::Make<PrivacyPolicyArrowShower>(rect, [&](PrivacyPolicyArrowShower& s) { s.ArrowChild = child; });
    return child;
  };
  engine::GameObject* fresh = arrow();
  stepSeconds(0.6);
  EXPECT_FALSE(fresh->activeSelf()) << "a new record has the mark set";

  // Data() gives read-only access, so the cast is needed to clear the mark in place and imitate a
  // record from before the arrow was seen.
  const_cast<SettingsData*>(settings->Data())->HasSeenPrivacyPolicyArrow = false;
  engine::GameObject* first = arrow();
  stepSeconds(0.3);
  EXPECT_FALSE(first->activeSelf()) << "after half a second";
  // 0.3 + 0.3 s passes the half second. Showing the arrow also sets the mark, which is why the
  // next one stays hidden.
  stepSeconds(0.3);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(settings->HasSeenPrivacyPolicyArrow());
  engine::GameObject* next = arrow();
  stepSeconds(0.6);
  EXPECT_FALSE(next->activeSelf());
}

TEST_F(NewsTest, AWebPictureFillsItsImageAtItsProportionsOrHidesWithItsSpinner) {
  const std::optional<std::vector<std::uint8_t>> png = engine::Resources::TryLoadBytes("text/flags/de.png");
  ASSERT_TRUE(png.has_value());
  engine::RectTransform* rect = UIFactory::Rect("Picture", Canvas());
  engine::Image* image = UIFactory::Panel("Image", rect);
  // The height of 10 is deliberately far from the result: keeping the width at 300 gives 300 * 40
  // / 60 = 200, so the check can't pass without a resize.
  image->rectTransform()->SetSizeDelta({300.0f, 10.0f});
  engine::GameObject* spinner = UIFactory::Rect("Spinner", rect)->gameObject();
  WebImageLoader* loader = UIFactory::Make<WebImageLoader>(rect, [&](WebImageLoader& l) {
    l.Image = image;
    l.LoadingSpinner = spinner;
    l.ResizeToMatchWidth = true;
  });
  // Copying by iterators keeps the full length, including zero bytes inside the picture.
  http->Body.assign(png->begin(), png->end());
  loader->LoadImage("https://example.org/flag.png");
  // The response is already complete, yet the spinner shows first; the picture replaces it within
  // the next two frames.
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_FALSE(image->gameObject()->activeSelf());
  Frame();
  Frame();
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_TRUE(image->gameObject()->activeSelf());
  EXPECT_NEAR(image->rectTransform()->sizeDelta().y, 200.0f, 0.5f) << "40 / 60 of the width";

  // The body still holds a valid picture, so it is the status alone that makes the loader hide the
  // image.
  http->Status = 404;
  loader->LoadImage("https://example.org/missing.png");
  Frame();
  Frame();
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_FALSE(image->gameObject()->activeSelf());
  const std::size_t asked = http->Urls.size();
  loader->LoadImage("   ");
  EXPECT_EQ(http->Urls.size(), asked) << "a blank address fetches nothing";
}

}  // namespace
