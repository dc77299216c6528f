/*
 * Runs a title screen message panel on data built in the test, with an HTTP client that answers
 * from memory. The fixture installs that client as the default before it builds the panel, so a
 * picture request gets the status and body the test set beforehand. The tests call PopulateUI,
 * step frames where a picture has to load, and then check which parts of the panel are active.
 */
#include "ui/title/TitleScreenMessagePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "services/http/HttpClient.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/CountdownPanel.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The response is already complete when Send returns, so no test waits on a thread. Status and
// Body are read at that moment and must be set before the request goes out.
class FixedHttpClient : public services::HttpClient {
 public:
  int Status = 200;
  std::string Body;
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest) override {
    auto response = std::make_shared<services::HttpResponse>();
    response->status = Status;
    response->body = Body;
    response->Complete();
    return response;
  }
};

class TitleScreenMessagePanelTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    http = std::make_shared<FixedHttpClient>();
    services::HttpClient::SetDefault(http);
    engine::RectTransform* rect = UIFactory::Rect("Message", root->GetComponent<engine::RectTransform>());
    rect->SetSizeDelta({360.0f, 300.0f});
    panel = TitleScreenMessagePanel::Build(*rect->gameObject());
    Frame();
  }
  void TearDown() override {
    // The default client outlives a single test, so it is cleared here to keep this stub out of
    // the next one.
    services::HttpClient::SetDefault(nullptr);
    UIRootFixture::TearDown();
  }
  static TitleScreenMessageData Message(std::int64_t ticks, std::string imageURL = {}) {
    TitleScreenMessageData data;
    data.Title = "Playtest <b>tonight</b>";
    data.Body = "Come and fight";
    data.ButtonText = "Join";
    data.ButtonURL = "https://example.org/playtest";
    data.CountDownToDateTicks = ticks;
    data.ImageURL = std::move(imageURL);
    return data;
  }

  std::shared_ptr<FixedHttpClient> http;
  TitleScreenMessagePanel* panel = nullptr;
};

TEST_F(TitleScreenMessagePanelTest, TheCountdownAndTheBottomPaddingFollowTheTicks) {
  panel->PopulateUI(Message(0));
  EXPECT_FALSE(panel->CountdownHolder->activeSelf());
  EXPECT_EQ(panel->VerticalGroup->padding().bottom, panel->NoCountdownPaddingBottom);
  EXPECT_TRUE(panel->InnerHolder->activeSelf()) << "no picture: shown at once";
  EXPECT_EQ(panel->TitleLabel->text(), "Playtest <b>tonight</b>");
  EXPECT_FALSE(panel->TitleLabel->supportRichText());
  EXPECT_EQ(panel->Button->URL, "https://example.org/playtest");

  const std::int64_t in2030 = 640'000'000'000'000'000;  // a moment in 2029
  panel->PopulateUI(Message(in2030));
  EXPECT_TRUE(panel->CountdownHolder->activeSelf());
  EXPECT_EQ(panel->VerticalGroup->padding().bottom, 0);
  // Ticks are steps of 100 nanoseconds counted from year 1, so the Unix epoch is not zero. The
  // value above lies 18'644'032'000'000'000 ticks after it, which is 1'864'403'200 seconds.
  EXPECT_EQ(TitleScreenMessagePanel::TicksToTime(621'355'968'000'000'000), std::chrono::system_clock::time_point{})
      << "the Unix epoch";
}

TEST_F(TitleScreenMessagePanelTest, AMessageWhosePictureFailsIsNeverShown) {
  http->Status = 404;
  panel->PopulateUI(Message(0, "https://example.org/missing.png"));
  Frame();
  Frame();
  EXPECT_FALSE(panel->InnerHolder->activeSelf());

  http->Status = 200;
  http->Body = "not a picture";
  {
    engine::LogCapture quiet(true);
    panel->PopulateUI(Message(0, "https://example.org/broken.png"));
    Frame();
    Frame();
  }
  EXPECT_FALSE(panel->InnerHolder->activeSelf());

  const std::optional<std::vector<std::uint8_t>> png = engine::Resources::TryLoadBytes("text/flags/fr.png");
  // The bytes are dereferenced next, so a missing resource has to stop the test here. Status is
  // still 200 from the step before, which leaves the body as the only change.
  ASSERT_TRUE(png.has_value());
  http->Body.assign(png->begin(), png->end());
  panel->PopulateUI(Message(0, "https://example.org/flag.png"));
  Frame();
  Frame();
  EXPECT_TRUE(panel->InnerHolder->activeSelf());
  EXPECT_TRUE(panel->Image->enabled());
}

}  // namespace
