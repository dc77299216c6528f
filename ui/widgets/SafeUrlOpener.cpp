/*
 * Checks an address character by character and by its host part before handing it to the system
 * browser.
 */
#include "ui/widgets/SafeUrlOpener.h"

#include <cctype>

#include "engine/Application.h"
#include "engine/Log.h"

bool SafeUrlOpener::IsAllowed(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    // The scheme is compared without regard to case.
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return false;
  }
  const std::string_view rest = url.substr(scheme.size());
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, end);
  // Text before an '@' is user information, not the host, and could disguise where the address
  // really leads, so such hosts are refused.
  return !host.empty() && host.front() != '@' && host.front() != ':' && host.find('@') == std::string_view::npos;
}

bool SafeUrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    if (!url.empty()) engine::Debug::LogWarning("Refused to open \"{}\": only https addresses are opened", url);
    return false;
  }
  engine::Application::OpenURL(url);
  return true;
}
