/*
 * Follows Twitch streams and recordings from title data through TwitchWhoIsLiveManager to the
 * widgets that show them. Small helpers build the JSON lists; the fixture feeds them to the
 * download manager, and a refresh or a video update makes the manager read them. The tests then
 * check the manager's answers, the developer panel, the timeline, the pop-out and the stream list
 * item. Link settings, the HTTP client and the dismissal mark are shared by the whole process, so
 * the fixture sets them before each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "core/persistence/records/SettingsData.h"
#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "services/http/HttpClient.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/title/DevStreamSocialPopout.h"
#include "ui/title/DevStreamTimeline.h"
#include "ui/title/SocialButtonPanel.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/TwitchDevLiveInstantiator.h"
#include "ui/title/TwitchStreamerInfoContainer.h"
#include "ui/title/TwitchWhoIsLiveManager.h"
#include "ui/title/WebImageLoader.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

// SetUp lists the template for kAda before the one for kBo, and that order decides who is shown
// when both are live.
constexpr int kAda = 11;
constexpr int kBo = 22;

// Remembers the addresses asked for and answers 404.
class RecordingHttpClient : public services::HttpClient {
 public:
  std::vector<std::string> Urls;
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    Urls.push_back(request.url);
    auto response = std::make_shared<services::HttpResponse>();
    // No picture can load with this answer; the tests look at which address was asked for, not at
    // the image.
    response->status = 404;
    response->Complete();
    return response;
  }
};

std::string Stream(int user, const std::string& game, const std::string& title, const std::string& login = "ada") {
  return "{\"user_id\":" + std::to_string(user) + ",\"game_id\":\"" + game + "\",\"title\":\"" + title +
         "\",\"viewer_count\":7,\"thumbnail_url\":\"https://static-cdn.example/previews-ttv/live_user_" + login +
         "-{width}x{height}.jpg\"}";
}

// The title is also the end of the link, which lets a test recognize a video by its address.
// Recordings write their size marks as %{width}, with a percent sign that stream addresses don't
// have.
std::string Video(const std::string& title, const std::string& date) {
  return "{\"title\":\"" + title + "\",\"created_at\":\"" + date + "\",\"url\":\"https://www.twitch.tv/videos/" +
         title + "\",\"thumbnail_url\":\"https://static-cdn.example/v-%{width}x%{height}.jpg\"}";
}

std::string List(const std::vector<std::string>& items) {
  std::string out = "[";
  // The text is longer than the opening bracket once an item has been added, so the comma comes
  // before every item but the first. No items give "[]".
  for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + item;
  return out + "]";
}

// All share one date but no two share a title, so the removal of repeats keeps them all and count
// is the number that arrives.
std::vector<std::string> Videos(int count) {
  std::vector<std::string> videos;
  for (int i = 0; i < count; ++i) videos.push_back(Video("Stream" + std::to_string(i), "2026-01-01T10:00:00Z"));
  return videos;
}

class StreamsTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    http = std::make_shared<RecordingHttpClient>();
    services::HttpClient::SetDefault(http);
    WebLinkSettings links;
    links.TwitchChannelBaseURL = "https://www.twitch.tv/";
    links.TwitchVornakGameId = "100";
    links.TwitchFrostwickGameId = "200";
    links.TwitchCreativeGameId = "300";
    links.TwitchGameDevelopmentGameId = "400";
    WebLinkSettings::Override(links);  // the fifth category stays unset
    // The dismissal is kept for the session and not in a manager object, so a new manager alone
    // would not forget it.
    TwitchWhoIsLiveManager::ResetSessionForTests();
    titleData = engine::GameObject::Create("TitleData")->AddComponent<PlayfabLevelDownloadManager>();
    manager = engine::GameObject::Create("Streams")->AddComponent<TwitchWhoIsLiveManager>();
    // The waiting times in the round test are counted against this period.
    manager->WaitBetweenRefreshes = 30.0f;
    manager->DeveloperLiveTemplates = {TwitchDevLivePanel::MakeTemplate(kAda), TwitchDevLivePanel::MakeTemplate(kBo)};
    Frame();
  }
  void TearDown() override {
    services::HttpClient::SetDefault(nullptr);
    WebLinkSettings::Override(WebLinkSettings{});
    TwitchWhoIsLiveManager::ResetSessionForTests();
    UIRootFixture::TearDown();
  }
  // Hands over the data with the log held back. This alone doesn't change who is live: a refresh,
  // called directly or due by the timer, has to read it.
  void Data(const PlayfabLevelDownloadManager::TitleData& data) {
    engine::LogCapture quiet(true);
    titleData->ApplyTitleData(data);
  }
  // Takes effect before it returns, so the tests can check the result without stepping a frame.
  void DevStreams(const std::vector<std::string>& streams) {
    Data({{"TwitchDevStreams", List(streams)}});
    manager->RefreshLiveTwitchStreams();
  }
  engine::RectTransform* Canvas() const { return root->GetComponent<engine::RectTransform>(); }

  std::shared_ptr<RecordingHttpClient> http;
  PlayfabLevelDownloadManager* titleData = nullptr;
  TwitchWhoIsLiveManager* manager = nullptr;
};

// Four categories are accepted. The tag is matched with its letter case: "#lol" excludes a stream
// and "#LOL" doesn't. An empty category must not match the fifth ID just because that one is empty
// as well.
TEST_F(StreamsTest, OnlyDeveloperStreamsInAnAcceptedCategoryWithoutTheTagCount) {
  struct Case {
    const char* game;
    const char* title;
    bool live;
  };
  const Case cases[] = {
      {"100", "Building robots", true},   {"200", "Other game", true},
      {"300", "Drawing", true},           {"400", "Coding", true},
      {"100", "Fun stream #lol", false},  {"100", "Fun stream #LOL", true},
      {"999", "Another category", false}, {"", "No category (the unset fifth id)", false},
  };
  // One manager goes through all the cases, so a false case after a true one also shows that a
  // refresh drops a developer who no longer counts.
  for (const Case& c : cases) {
    DevStreams({Stream(kAda, c.game, c.title)});
    EXPECT_EQ(manager->IsDeveloperUserIDLive(kAda), c.live) << c.game << " / " << c.title;
    EXPECT_EQ(manager->IsAnyDeveloperLive(), c.live) << c.title;
  }
  // Nobody is live after the last case, yet the list was read, and that is what this flag reports.
  EXPECT_TRUE(manager->HasRetrievedLiveDevelopers());
}

TEST_F(StreamsTest, TheFirstTemplatesDeveloperWinsWhateverTheStreamOrder) {
  // Bo comes first in the data and is in both lists; user 5 has no developer template.
  Data({{"TwitchDevStreams", List({Stream(kBo, "100", "Bo's stream", "bo"), Stream(kAda, "100", "Ada's stream")})},
        {"TwitchGameStreams", List({Stream(kBo, "100", "Bo again", "bo"), Stream(5, "100", "A player", "pat")})}});
  manager->RefreshLiveTwitchStreams();
  ASSERT_NE(manager->GetActiveDeveloperLiveTemplate(), nullptr);
  EXPECT_EQ(TwitchWhoIsLiveManager::DeveloperUserIDOf(*manager->GetActiveDeveloperLiveTemplate()), kAda);
  ASSERT_NE(manager->GetActiveDevStreamInfo(), nullptr);
  EXPECT_EQ(manager->GetActiveDevStreamInfo()->title, "Ada's stream");
  EXPECT_EQ(manager->GetActiveDevStreamInfo()->GetLiveURL(), "https://www.twitch.tv/ada");

  // Game streams first, one entry per user.
  const std::vector<TwitchStreamInfo> all = manager->GetStreamAndDevInfos();
  // Four entries come in: Bo and user 5 from the game list, Bo and Ada from the developer list.
  // Bo's second entry is dropped, so the game stream's title "Bo again" is kept and Ada ends up
  // last.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].title, "Bo again");
  EXPECT_EQ(all[2].user_id, kAda);
  EXPECT_TRUE(manager->IsUserIDLive(5));
  EXPECT_FALSE(manager->IsUserIDLive(6));
}

// A list that is absent differs from one that is empty. Without it the users count as not
// retrieved and no event goes out; "[]" is a valid answer that nobody is streaming, and it is
// announced.
TEST_F(StreamsTest, WithoutAGameStreamListNothingIsMarkedOrAnnounced) {
  int announced = 0;
  auto count = [&announced] { ++announced; };
  events->AddEventListener(GlobalEvents::TwitchLiveStreamsRefreshed, GlobalEventManager::Callback(count));
  manager->RefreshLiveTwitchStreams();
  EXPECT_FALSE(manager->HasRetrievedLiveUsers());
  EXPECT_EQ(announced, 0);
  EXPECT_FALSE(manager->IsUserIDLive(kAda));
  Data({{"TwitchGameStreams", "[]"}});
  manager->RefreshLiveTwitchStreams();
  EXPECT_TRUE(manager->HasRetrievedLiveUsers());
  EXPECT_EQ(announced, 1);
}

// A recording is dropped when the one before it has the same title and the same calendar day; the
// hour doesn't matter. In the first case the A of 12:00 goes, B stays, and the A of the 4th stays
// because both its date and its neighbour differ.
TEST_F(StreamsTest, RepeatedRecordingsAreDroppedByNeighbourDateAndTitle) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> videos;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"A A B A on days 3 3 3 4",
       {{"A", "2026-03-03T10:00:00Z"},
        {"A", "2026-03-03T12:00:00Z"},
        {"B", "2026-03-03T13:00:00Z"},
        {"A", "2026-03-04T09:00:00Z"}},
       {"A", "B", "A"}},
      {"the same day of another month", {{"A", "2026-03-03T10:00:00Z"}, {"A", "2026-04-03T10:00:00Z"}}, {"A", "A"}},
      {"only neighbours", {{"A", "2026-03-03"}, {"B", "2026-03-03"}, {"A", "2026-03-03"}}, {"A", "B", "A"}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<TwitchVideoInfo> videos;
    for (const auto& [title, date] : c.videos) videos.push_back(TwitchVideoInfo{title, date, "", ""});
    std::vector<std::string> kept;
    for (const TwitchVideoInfo& video : TwitchWhoIsLiveManager::RemoveRepeatedVideos(videos))
      kept.push_back(video.title);
    EXPECT_EQ(kept, c.kept) << c.name;
  }
  // Refused are an empty text, another order of the parts, a day the calendar doesn't have, a
  // month with one digit, and a stray character after the day. A plain date, or one followed by a
  // time as in the cases above, is read.
  for (const char* bad : {"", "03/03/2026", "2026-02-30T10:00:00Z", "2026-3-03", "2026-03-03X"})
    EXPECT_THROW(TwitchWhoIsLiveManager::ParseDate(bad), std::invalid_argument) << bad;
}

TEST_F(StreamsTest, AnUnreadableDateIsLoggedAndKeepsTheVideos) {
  Data({{"TwitchDevVideos", List({Video("Good", "2026-01-02T10:00:00Z")})}});
  manager->UpdateDevVideos();
  ASSERT_TRUE(manager->GetDevVideos().has_value());
  Data({{"TwitchDevVideos", List({Video("Bad", "yesterday")})}});
  engine::LogCapture log(true);
  // The update fails as a whole: the error is logged instead of thrown to the caller, and the list
  // from the previous update stays in place.
  manager->UpdateDevVideos();
  ASSERT_EQ(manager->GetDevVideos()->size(), 1u);
  EXPECT_EQ((*manager->GetDevVideos())[0].title, "Good");
  EXPECT_TRUE(log.Contains("UpdateDevVideos Error"));
}

// With a period of 30 s, the refresh due at about 30 s falls in the round and is skipped. At 31 +
// 20 = 51 s the round is over but the next try isn't due until about 60 s; at 62 s it has run.
TEST_F(StreamsTest, ARefreshInAnUnpausedRoundWaitsAnotherPeriod) {
  DevStreams({});
  Data({{"TwitchDevStreams", List({Stream(kAda, "100", "Live")})}});
  flow->SetHasRoundStarted(true);
  stepSeconds(31.0);
  EXPECT_FALSE(manager->IsAnyDeveloperLive()) << "skipped in the round";
  flow->SetHasRoundStarted(false);
  stepSeconds(20.0);
  EXPECT_FALSE(manager->IsAnyDeveloperLive()) << "tried again one period after the skip";
  stepSeconds(11.0);
  EXPECT_TRUE(manager->IsAnyDeveloperLive());

  // Pausing asks for a refresh in the next frame, even in a round.
  Data({{"TwitchDevStreams", "[]"}});
  flow->SetHasRoundStarted(true);
  time->OnGamePaused();
  Frame();
  EXPECT_FALSE(manager->IsAnyDeveloperLive());
}

TEST_F(StreamsTest, ChannelPagesAndPreviewAddresses) {
  TwitchStreamInfo stream;
  stream.thumbnail_url = "https://cdn.example/previews-ttv/live_user_bo_42-{width}x{height}.jpg";
  EXPECT_EQ(stream.GetThumbnailURL(640, 360), "https://cdn.example/previews-ttv/live_user_bo_42-640x360.jpg");
  // The login is what stands between "previews-ttv/live_user_" and the size part, so an underscore
  // inside it is kept: "bo_42".
  EXPECT_EQ(stream.GetLiveURL(), "https://www.twitch.tv/bo_42");
  // The first lacks the folder, the second the size part, the third everything. Each gives an
  // empty address instead of a link to a wrong channel.
  for (const char* missing : {"https://cdn.example/live_user_bo-{width}x{height}.jpg",
                              "https://cdn.example/previews-ttv/live_user_bo.png", ""}) {
    stream.thumbnail_url = missing;
    EXPECT_EQ(stream.GetLiveURL(), "") << missing;
  }
  TwitchVideoInfo video{"T", "2026-01-01", "", "https://cdn.example/v-%{width}x%{height}.jpg"};
  // The percent signs have to go together with the marks, or the address would read
  // "v-%100x%50.jpg".
  EXPECT_EQ(video.GetThumbnailURL(100, 50), "https://cdn.example/v-100x50.jpg");
}

TEST_F(StreamsTest, TheTimelinePagesWrapBothWays) {
  DevStreamTimeline* timeline = root->DevStreamTimeline.get();
  ASSERT_NE(timeline, nullptr);
  timeline->ItemsPerPage = 10;
  timeline->Show();
  // The label shows the page index plus one, so index 0 reads "1" even when there are 0 pages.
  EXPECT_EQ(timeline->PageTextField->text(), "1 / 0") << "no videos";
  // With no pages there is nothing to wrap around, and the index has to stay at 0.
  timeline->OnNextPageButtonClicked();
  EXPECT_EQ(timeline->CurrentPage(), 0);
  EXPECT_EQ(timeline->ItemContainer->childCount(), 0);

  Data({{"TwitchDevVideos", List(Videos(25))}});
  manager->UpdateDevVideos();
  timeline->Show();
  EXPECT_EQ(timeline->PageTextField->text(), "1 / 3");
  EXPECT_EQ(timeline->ItemContainer->childCount(), 10);
  // 25 videos at 10 a page make 3 pages. Going back from index 0 wraps to index 2, which holds
  // videos 20 to 24: five items, the first being "Stream20".
  timeline->OnPrevPageButtonClicked();
  EXPECT_EQ(timeline->PageTextField->text(), "3 / 3");
  ASSERT_EQ(timeline->ItemContainer->childCount(), 5);
  auto* first = timeline->ItemContainer->GetChild(0)->gameObject()->GetComponent<DevStreamTimelineItem>();
  EXPECT_EQ(first->StreamDescription->text(), "Stream20");
  // The expected text comes from the same localization call, so the check doesn't depend on the
  // language in use.
  EXPECT_EQ(first->DateLabel->text(), loc->GetMonthPlusDay(std::chrono::year_month_day{
                                          std::chrono::year(2026), std::chrono::January, std::chrono::day(1)}));
  EXPECT_EQ(first->LinkButton->URL, "https://www.twitch.tv/videos/Stream20");
  // From the last index, 2, the next page is index 0 again.
  timeline->OnNextPageButtonClicked();
  EXPECT_EQ(timeline->CurrentPage(), 0);
}

TEST_F(StreamsTest, ADismissedPanelStaysAwayUntilTheProgramRestarts) {
  auto* spot =
      UIFactory::Make<TwitchDevLiveInstantiator>(UIFactory::Rect("Spot", Canvas()), [](TwitchDevLiveInstantiator&) {});
  Frame();
  EXPECT_EQ(spot->ActivePanel(), nullptr);
  // The refresh itself brings the panel up; no frame is stepped in between.
  DevStreams({Stream(kBo, "100", "Bo", "bo")});
  ASSERT_NE(spot->ActivePanel(), nullptr);
  EXPECT_EQ(spot->ActivePanel()->DeveloperUserID, kBo);
  EXPECT_TRUE(spot->ActivePanel()->SpeechBubble->activeSelf());

  // Bo is still live, but Ada's template comes earlier in the list, so her panel takes the place
  // of his.
  DevStreams({Stream(kBo, "100", "Bo", "bo"), Stream(kAda, "100", "Ada")});
  ASSERT_NE(spot->ActivePanel(), nullptr);
  EXPECT_EQ(spot->ActivePanel()->DeveloperUserID, kAda) << "the first template's developer replaces the panel";

  settings->SetDevLiveNotificationsEnabled(false);
  // The setting works at once in both directions. Switching it back on shows a panel for whoever
  // is still live, without a new refresh.
  EXPECT_EQ(spot->ActivePanel(), nullptr);
  settings->SetDevLiveNotificationsEnabled(true);
  ASSERT_NE(spot->ActivePanel(), nullptr);

  spot->ActivePanel()->OnDismissButtonPressed();
  EXPECT_TRUE(TwitchWhoIsLiveManager::HasDismissedDevLiveNotificationsThisSession());
  // The dismissed panel was Ada's, and Bo's doesn't appear either: the dismissal covers every
  // developer.
  DevStreams({Stream(kBo, "100", "Bo", "bo")});
  EXPECT_EQ(spot->ActivePanel(), nullptr);
  // Made after the dismissal, so it has to find the mark kept for the session and not one held by
  // the first spot.
  auto* another = UIFactory::Make<TwitchDevLiveInstantiator>(UIFactory::Rect("Another", Canvas()),
                                                             [](TwitchDevLiveInstantiator&) {});
  Frame();
  EXPECT_EQ(another->ActivePanel(), nullptr);
}

TEST_F(StreamsTest, ThePopoutShowsTheLiveStreamOrTheLatestRecordings) {
  root->TitleScreenUI->Show();
  Frame();
  DevStreamSocialPopout* popout = root->TitleScreenUI->SocialButtonPanel->DevStreamPopout.get();
  ASSERT_NE(popout, nullptr);
  // Fewer than the three videos supplied below, so the item count of 2 shows that the limit is
  // applied.
  popout->StreamsToShow = 2;

  // Nobody live and no videos yet: the archive asks for them and fills itself when they come.
  root->TitleScreenUI->SocialButtonPanel->ShowAndSelectFirstButton();
  EXPECT_FALSE(popout->gameObject()->activeSelf()) << "opens by itself only for a live developer";
  // The view is chosen while the pop-out is still hidden, so it is right when the player opens it.
  // The archive button stays away as long as there are no videos.
  EXPECT_TRUE(popout->ArchiveView->activeSelf());
  EXPECT_FALSE(popout->ArchiveButton->activeSelf());
  Data({{"TwitchDevVideos", List(Videos(3))}});
  manager->UpdateDevVideos();
  EXPECT_TRUE(popout->ArchiveButton->activeSelf());
  EXPECT_EQ(popout->ItemContainer->childCount(), 2);

  // A developer goes live: the live view, the channel page, the preview at twice the picture's size.
  DevStreams({Stream(kAda, "100", "Ada <b>live</b>")});
  EXPECT_TRUE(popout->LiveView->activeSelf());
  EXPECT_FALSE(popout->ArchiveView->activeSelf());
  EXPECT_EQ(popout->LiveActionButton->URL, "https://www.twitch.tv/ada");
  EXPECT_EQ(popout->LiveTitleLabel->text(), "Ada <b>live</b>");
  // The title is text typed by a streamer, so its tags have to appear as plain characters and not
  // change the label's style.
  EXPECT_FALSE(popout->LiveTitleLabel->supportRichText());
  EXPECT_TRUE(http->Urls.empty()) << "a hidden pop-out downloads nothing yet";
  popout->ToggleVisibility();
  EXPECT_TRUE(popout->gameObject()->activeSelf());
  // The size is read after the pop-out is shown, when the picture has been laid out and its
  // address requested.
  const engine::Rect size = popout->LiveThumbnialImage->Image->rectTransform()->rect();
  // Doubling comes before the cut to a whole number: a width of 150.5 gives 301, while cutting
  // first would give 300.
  const std::string expected = "https://static-cdn.example/previews-ttv/live_user_ada-" +
                               std::to_string(static_cast<int>(size.width() * 2)) + "x" +
                               std::to_string(static_cast<int>(size.height() * 2)) + ".jpg";
  // Stops the test here if nothing was requested, since back() on an empty vector is undefined.
  ASSERT_FALSE(http->Urls.empty());
  EXPECT_EQ(http->Urls.back(), expected);

  // The timeline button hides the title until the timeline closes.
  popout->OnTimelineButtonClicked();
  EXPECT_TRUE(Active(root->DevStreamTimeline.get()));
  EXPECT_FALSE(root->TitleScreenUI->canvasGroup->interactable());
  // A frame passes with the timeline open to show that the block lasts and isn't undone by the
  // title screen's own update.
  Frame();
  EXPECT_FALSE(root->TitleScreenUI->canvasGroup->interactable()) << "blocked while the timeline is open";
  root->DevStreamTimeline->Hide();
  // The title screen takes input again within two frames of the closing, not necessarily at once.
  Frame();
  Frame();
  EXPECT_TRUE(root->TitleScreenUI->canvasGroup->interactable());
}

TEST_F(StreamsTest, AStreamListItemOpensTheChannelAndLightsUpWhilePointedAt) {
  engine::RectTransform* rect = UIFactory::Rect("Item", Canvas());
  engine::Image* background = UIFactory::Panel("ThumbnailBG", rect);
  // Set before the item is made, because this is the colour the item has to return to after the
  // highlight.
  background->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
  auto* item = UIFactory::Make<TwitchStreamerInfoContainer>(rect, [&](TwitchStreamerInfoContainer& c) {
    c.ThumbnailBG = background;
    c.Thumbnail = UIFactory::Panel("Thumbnail", rect);
    c.ViewCountLabel = UIFactory::Label("Views", rect);
    c.UsernameLabel = UIFactory::Label("Name", rect);
  });
  Frame();
  TwitchStreamInfo stream;
  stream.user_id = 9;
  stream.viewer_count = 1234;
  // The stream has no separate name field filled in; both the name label and the channel link take
  // "pat" from this address.
  stream.thumbnail_url = "https://cdn.example/previews-ttv/live_user_pat-{width}x{height}.jpg";
  item->Populate(stream);
  Frame();
  EXPECT_EQ(item->ViewCountLabel->text(), "1234");
  EXPECT_EQ(item->UsernameLabel->text(), "pat");
  EXPECT_EQ(item->GetUserID(), 9);
  // The list item asks for a preview of 320 by 180, and the request goes out without the item
  // being clicked.
  EXPECT_EQ(http->Urls.back(), "https://cdn.example/previews-ttv/live_user_pat-320x180.jpg");

  engine::PointerEventData pointer;
  item->OnPointerEnter(pointer);
  EXPECT_EQ(background->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  engine::Application::Reset();
  // A click ends the highlight as well as opening the channel, even though the pointer hasn't left
  // the item.
  item->OnPointerDown(pointer);
  EXPECT_EQ(background->color(), engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
  ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
  EXPECT_EQ(engine::Application::openedURLs()[0], "https://www.twitch.tv/pat");
}

}  // namespace
