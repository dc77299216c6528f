#include "services/http/HttpClient.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(HttpClientTest, FormEncodingKeepsOrderAndEscapes) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  for (const Case c : {Case{"plain-text_1.0~", "plain-text_1.0~"}, Case{"a b", "a+b"}, Case{"a&b=c", "a%26b%3Dc"},
                       Case{"Assert Failed: x", "Assert+Failed%3A+x"}, Case{"\xC3\xA9\n", "%C3%A9%0A"}}) {
    EXPECT_EQ(services::HttpClient::FormEncode(c.text), c.encoded);
  }
  EXPECT_EQ(services::HttpClient::FormEncode(services::HttpFields{{"LEVEL", "Error"}, {"Message", "a b"}}),
            "LEVEL=Error&Message=a+b");
}

TEST(HttpClientTest, OfflineClientFailsAtOnce) {
  services::OfflineHttpClient client;
  const auto response = client.PostForm("https://example.invalid/inputs/x", {{"a", "b"}});
  EXPECT_TRUE(response->done());
  EXPECT_FALSE(response->succeeded());
  EXPECT_EQ(response->error, "offline");
}

TEST(HttpClientTest, CurlClientReportsAnUnreachableHostAsAFailure) {
  services::CurlHttpClient client(5);
  const auto response = client.Get("http://127.0.0.1:1/api", {{"target", "a/b"}});
  for (int i = 0; i < 500 && !response->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(response->done());
  EXPECT_FALSE(response->succeeded());
  EXPECT_FALSE(response->error.empty());
}

// The arrival step runs on the worker, with the answer in, and is seen done
// by the time the response is.
TEST(HttpClientTest, CurlClientRunsTheArrivalStepOnItsWorkerBeforeTheResponseIsDone) {
  services::CurlHttpClient client(5);
  services::HttpRequest request;
  request.url = "http://127.0.0.1:1/refused";
  const std::thread::id caller = std::this_thread::get_id();
  auto ranOn = std::make_shared<std::thread::id>();
  auto sawError = std::make_shared<std::string>();
  request.onArrived = [ranOn, sawError](const services::HttpResponse& response) {
    *ranOn = std::this_thread::get_id();
    *sawError = response.error;
  };
  const auto response = client.Send(std::move(request));
  for (int i = 0; i < 500 && !response->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(response->done());
  EXPECT_NE(*ranOn, std::thread::id());
  EXPECT_NE(*ranOn, caller);
  EXPECT_EQ(*sawError, response->error);
  EXPECT_FALSE(sawError->empty());
}

// A request whose peer never answers holds its worker only: the requests
// sent after it, on workers kept from one request to the next, each end on
// their own while it still waits.
TEST(HttpClientTest, CurlClientRunsRequestsBesideOneThatHangs) {
  // A loopback port that takes connections (into its queue) and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(silent, 4), 0);
  socklen_t size = sizeof address;
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);

  services::CurlHttpClient client(30);
  const auto hanging = client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/slow");
  for (int round = 0; round < 3; ++round) {
    std::vector<std::shared_ptr<services::HttpResponse>> quick;
    for (int i = 0; i < 4; ++i) quick.push_back(client.Get("http://127.0.0.1:1/refused"));
    for (const auto& response : quick) {
      for (int i = 0; i < 500 && !response->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(response->done()) << "round " << round;
      EXPECT_FALSE(response->succeeded());
    }
  }
  EXPECT_FALSE(hanging->done());
  // The peer goes away: the waiting request ends too.
  ::close(silent);
  for (int i = 0; i < 500 && !hanging->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(hanging->done());
  EXPECT_FALSE(hanging->succeeded());
}

}  // namespace
