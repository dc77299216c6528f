#include "services/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

}  // namespace
