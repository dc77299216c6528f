#include "platform/AnalyticsManager.h"

#include "flow/progression/MetagameProgressManager.h"

std::string AnalyticsManager::HostOf(std::string_view address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return {};
  std::string_view rest = address.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = rest.rfind('@');
  if (at != std::string_view::npos) rest = rest.substr(at + 1);
  rest = rest.substr(0, rest.find(':'));
  return std::string(rest);
}

void AnalyticsManager::LogWebLinkButtonClickedEvent(std::string_view address) {
  engine::Debug::Log("[AnalyticsManager] WebLinkButtonClicked: {} ({})", address, HostOf(address));
}

void AnalyticsManager::OnExitGame() {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  const int reached = progress != nullptr ? static_cast<int>(progress->GetProgress()) : 0;
  engine::Debug::Log("[AnalyticsManager] ExitGame: progress {}", reached);
}

void AnalyticsManager::OnGameModeEnter(std::string_view modeName) {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  const int reached = progress != nullptr ? static_cast<int>(progress->GetProgress()) : 0;
  engine::Debug::Log("[AnalyticsManager] GameModeEnter: {} (progress {})", modeName, reached);
}
