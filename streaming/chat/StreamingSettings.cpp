/*
 * Fills one shared settings object on the first Get: member defaults, then the JSON file, then the
 * chat server from the command line, so the later source wins. Override writes the same object;
 * called before the first Get, it keeps both sources from being read.
 */
#include "streaming/chat/StreamingSettings.h"

#include <charconv>
#include <exception>
#include <optional>

#include "core/CommandLineArgumentParser.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::optional<StreamingSettings>& current() {
  static std::optional<StreamingSettings> settings;
  return settings;
}

// "host:port" from the command line over the file's values; a malformed one is named and ignored.
void ApplyCommandLine(StreamingSettings& settings) {
  const std::string chat = CommandLineArgumentParser::GetCommandLineArgWithEquals("twitch_chat");
  if (chat.empty()) return;
  const std::size_t colon = chat.rfind(':');
  int port = 0;
  const char* first = chat.data() + (colon == std::string::npos ? 0 : colon + 1);
  const char* last = chat.data() + chat.size();
  const auto [end, error] = std::from_chars(first, last, port);
  // The port must use up the whole rest of the text, so "host:6667x" is refused. Host and port are
  // assigned only after every check, so a bad argument changes neither.
  if (colon == std::string::npos || colon == 0 || error != std::errc() || end != last || port <= 0 || port > 65535) {
    engine::Debug::LogWarning("-twitch_chat wants host:port, not \"{}\"", chat);
    return;
  }
  settings.ChatHost = chat.substr(0, colon);
  settings.ChatPort = port;
}

}  // namespace

const StreamingSettings& StreamingSettings::Get() {
  std::optional<StreamingSettings>& settings = current();
  if (settings) return *settings;
  settings.emplace();
  constexpr const char* path = "settings/Streaming.json";
  // A read that throws may have filled some fields already, so the catch goes back to the
  // defaults; the command line still applies after that.
  try {
    if (const std::optional<std::string> text = engine::Resources::TryLoadText(path)) {
      JsonMapping::DeserializeInto(*text, *settings, JsonSettings::Untyped());
    }
  } catch (const std::exception& e) {
    *settings = StreamingSettings{};
    engine::Debug::LogWarning("Could not read \"{}\": {}", path, e.what());
  }
  ApplyCommandLine(*settings);
  return *settings;
}

void StreamingSettings::Override(const StreamingSettings& settings) { current() = settings; }

void StreamingSettings::UseExtensionBackendAt(const std::string& address) {
  ExtensionAuthHost = address;
  ExtensionTokenHost = address;
  ExtensionDatabaseRoot = address + "/db/{db}/";
  const std::size_t scheme = address.find("://");
  ExtensionFunctionsBaseURL = (scheme == std::string::npos ? address : address.substr(scheme + 3)) + "/functions";
  ExtensionDatabaseID = "vornak-local";
  ExtensionAPIKey = "local-web-key";
  EmoteListHost = address;
}
