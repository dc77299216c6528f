/*
 * Checks that Application works without a desktop by recording requests, then passes them to
 * handlers once these are set, and that new Guids are well formed and distinct. Application's
 * state is static, so its test resets it at both ends.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Guid.h"

namespace engine {
namespace {

TEST(Application, HeadlessRequestsAreRecordedAndHandlersCarryThemOut) {
  Application::Reset();
  EXPECT_FALSE(Application::quitRequested());
  Application::OpenURL("https://example.org/a");
  Application::SetClipboardText("CODE42");
  EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://example.org/a"});
  EXPECT_EQ(Application::GetClipboardText(), "CODE42");
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());

  std::string opened, copied;
  Application::Handlers handlers;
  handlers.openURL = [&](const std::string& url) { opened = url; };
  handlers.setClipboard = [&](const std::string& text) { copied = text; };
  handlers.getClipboard = [] { return std::string("from the system"); };
  Application::SetHandlers(handlers);
  Application::OpenURL("https://example.org/b");
  Application::SetClipboardText("X");
  EXPECT_EQ(opened, "https://example.org/b");
  EXPECT_EQ(copied, "X");
  // The handler's answer is used, not the "X" that was set just before.
  EXPECT_EQ(Application::GetClipboardText(), "from the system");
  // Opened addresses are recorded even when a handler takes them, so both are listed.
  EXPECT_EQ(Application::openedURLs().size(), 2u);
  Application::Reset();
  EXPECT_TRUE(Application::openedURLs().empty());
}

TEST(Guid, NewGuidsHaveTheStandardFormAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string guid = Guid::NewGuid();
    ASSERT_TRUE(Guid::IsValid(guid)) << guid;
    // Counting from 0, index 14 starts the third group (8 + 1 + 4 + 1) and holds the version;
    // index 19 starts the fourth and holds the variant.
    EXPECT_EQ(guid[14], '4') << guid;
    EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 200u);
  // Empty, without hyphens, a "g" as last digit, and an underscore for the last hyphen.
  for (const char* bad : {"", "3f2b8c1e9d4a4b6f8e2d0c5a7b9e1f34", "3f2b8c1e-9d4a-4b6f-8e2d-0c5a7b9e1f3g",
                          "3f2b8c1e-9d4a-4b6f-8e2d_0c5a7b9e1f34"}) {
    EXPECT_FALSE(Guid::IsValid(bad)) << bad;
  }
  EXPECT_TRUE(Guid::IsValid("3F2B8C1E-9D4A-4B6F-8E2D-0C5A7B9E1F34"));
}

}  // namespace
}  // namespace engine
