/*
 * Feeds a table of addresses to the opener and checks that only the well-formed absolute https
 * ones are accepted and reach the application.
 */
#include "ui/widgets/SafeUrlOpener.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/LogCapture.h"

namespace {

TEST(SafeUrlOpener, OpensOnlyAbsoluteHttpsAddresses) {
  engine::Application::Reset();
  engine::LogCapture quiet(true);
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/news?id=3", true},
      {"HTTPS://Example.org", true},
      {"http://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"//example.org", false},
      {"https://exa mple.org", false},
      {"https://user@evil.example", false},
      {"https://example.org/\n", false},
      {"", false},
  };
  // Comparing counts at the end also catches an address that was refused by the return value but
  // opened all the same.
  std::size_t opened = 0;
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(SafeUrlOpener::Open(url), allowed) << url;
    opened += allowed ? 1 : 0;
  }
  EXPECT_EQ(engine::Application::openedURLs().size(), opened);
  engine::Application::Reset();
}

}  // namespace
