/*
 * Caches one trimmed version text and measures other versions against it. Comparisons split both
 * texts on dots and go from left to right, passing over a part that is not a whole number. The
 * remote check runs as a routine: it waits for the store's answer, keeps the parsed text, derives
 * the two newer-version flags from it and dispatches an event. The flags are worked out at that
 * moment only, so a later SetVersionString leaves them as they were.
 */
#include "core/VersionNumberManager.h"

#include <charconv>
#include <memory>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Resources.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "services/http/HttpClient.h"
#include "ui/text/LocalizationManager.h"

namespace {

// The parts are views into the caller's text, which must outlive them. Empty parts are kept:
// "1..2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> SplitOnDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// An integer part, allowing surrounding white space and a sign as integer parsing does.
std::optional<long long> ParsePart(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  // from_chars accepts a minus sign but no plus sign, so the plus is dropped by hand.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The number must use up the whole part: "12b" stops at the b and yields nothing, and so does a
  // value too large for long long.
  if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

bool IsNullOrWhiteSpace(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

// Passes repeat until one removes nothing, because the unwanted characters can come in any
// mixture. With a space and then a carriage return in front, the first pass drops only the space,
// as the carriage return was tried before it; the second pass drops the rest.
std::string VersionNumberManager::TrimVersionText(std::string_view text) {
  static constexpr std::string_view kTrimmed[] = {"\r", "\n", " ", "\xEF\xBB\xBF", "\xE2\x80\x8B"};
  bool changed = true;
  while (changed && !text.empty()) {
    changed = false;
    for (const std::string_view t : kTrimmed) {
      if (text.starts_with(t)) {
        text.remove_prefix(t.size());
        changed = true;
      }
      if (text.ends_with(t)) {
        text.remove_suffix(t.size());
        changed = true;
      }
    }
  }
  return std::string(text);
}

const std::string& VersionNumberManager::GetVersionString() {
  // A missing resource is stored as an empty text and not looked for again. The comparisons then
  // find fewer than two parts and report no difference.
  if (!_versionString) _versionString = TrimVersionText(engine::Resources::TryLoadText("version").value_or(""));
  return *_versionString;
}

std::string VersionNumberManager::GetVersionStringForServerConnect() {
  const std::string overrideVersion = PlayfabLevelDownloadManager::GetServerVersionOverride();
  // An override that is empty or only white space counts as none.
  return IsNullOrWhiteSpace(overrideVersion) ? GetVersionString() : overrideVersion;
}

std::string VersionNumberManager::GetEnvironmentStringForMatchmakerConnect() {
  const std::string environment = PlayfabLevelDownloadManager::GetMatchmakerEnvOverride();
  return IsNullOrWhiteSpace(environment) ? std::string("production") : environment;
}

std::string VersionNumberManager::GetUserFacingVersionDescription() {
  return LocalizationManager::GetTranslatedString("Version", -1) + ": " + GetVersionString();
}

// The first shared part that differs decides. Current 1.10.0 against 1.9.7 ties on 1, then 9 < 10
// returns 1; comparing as text would say the opposite. Parts beyond the shorter text are ignored,
// so 1.2 and 1.2.5 count as equal.
int VersionNumberManager::compareWithCurrent(std::string_view otherVersionString) {
  if (otherVersionString.empty()) return 0;
  const std::vector<std::string_view> current = SplitOnDots(GetVersionString());
  const std::vector<std::string_view> other = SplitOnDots(otherVersionString);
  // A text without a dot is not taken as a version, so neither side is called newer.
  if (current.size() < 2 || other.size() < 2) return 0;
  for (std::size_t i = 0; i < current.size() && i < other.size(); ++i) {
    const std::optional<long long> mine = ParsePart(current[i]);
    const std::optional<long long> theirs = ParsePart(other[i]);
    if (!mine || !theirs) continue;
    if (*theirs < *mine) return 1;
    if (*theirs > *mine) return -1;
  }
  return 0;
}

bool VersionNumberManager::IsCurrentVersionNewerThan(std::string_view otherVersionString) {
  return compareWithCurrent(otherVersionString) > 0;
}

bool VersionNumberManager::IsCurrentVersionOlderThan(std::string_view otherVersionString) {
  return compareWithCurrent(otherVersionString) < 0;
}

std::optional<std::string> VersionNumberManager::ParseRemoteVersion(const std::string& body) {
  static constexpr std::string_view kOpening = "{\"latest\":\"";
  // The text between the opening and the closing quote and brace; a body too
  // short to hold both is not an answer.
  if (body.empty() || body.find(kOpening) == std::string::npos || body.size() < kOpening.size() + 2) {
    return std::nullopt;
  }
  // For {"latest":"1.2.3"} the opening takes 11 of 18 characters and the closing quote and brace
  // 2, which leaves 5 characters from position 11.
  return body.substr(kOpening.size(), body.size() - kOpening.size() - 2);
}

void VersionNumberManager::refreshNewerVersionFlags() {
  _hasNewerMajorVersion = false;
  _hasNewerMinorVersion = false;
  if (_remoteVersionString.empty()) return;
  const std::vector<std::string_view> current = SplitOnDots(GetVersionString());
  const std::vector<std::string_view> remote = SplitOnDots(_remoteVersionString);
  // Unlike compareWithCurrent, this needs the same number of parts on both sides; otherwise both
  // flags stay false.
  if (current.size() < 2 || current.size() != remote.size()) return;
  for (std::size_t i = 0; i < current.size(); ++i) {
    const std::optional<long long> mine = ParsePart(current[i]);
    const std::optional<long long> theirs = ParsePart(remote[i]);
    if (!mine || !theirs) continue;
    if (*theirs > *mine) {
      // The first two parts count as major. Against current 1.4.2, remote 1.5.0 sets the major
      // flag at index 1, while 1.4.3 sets the minor flag at index 2.
      if (i < 2) {
        _hasNewerMajorVersion = true;
        return;
      }
      _hasNewerMinorVersion = true;
    } else if (*theirs < *mine) {
      // An older part outranks everything to its right, so remote 1.3.9 is not newer than 1.4.2
      // despite its larger last part.
      return;
    }
  }
}

void VersionNumberManager::LoadRemoteVersion() { StartRoutine(checkRemoteVersion()); }

engine::Routine VersionNumberManager::checkRemoteVersion() {
  const std::shared_ptr<services::HttpResponse> response = services::HttpClient::Default().Get(
      "https://" + StoreApiHost + "/api/1/x/wharf/latest", {{"target", StoreTarget}, {"channel_name", StoreChannel}});
  // The frame keeps the response alive; the condition holds a plain pointer
  // (a capturing temporary in a co_await expression is not safe with g++ 12).
  const services::HttpResponse* pending = response.get();
  co_await engine::Wait::Until([pending] { return pending->done(); });
  if (response->succeeded()) {
    if (std::optional<std::string> remote = ParseRemoteVersion(response->body)) {
      _remoteVersionString = std::move(*remote);
      refreshNewerVersionFlags();
    }
  }
  // Sent after a failed request or an unreadable answer too, so listeners must look at the stored
  // text and flags, which then still hold their earlier values.
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::RemoteVersionLoaded);
}
