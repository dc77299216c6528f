#pragma once
// Who is in a channel of the chat server: the backend's answer to
// "/group/user/<channel>/chatters" comes from the chat server itself, asked
// with one short IRC session (NAMES) per request. Bounded in time and in
// what it reads, so a slow or hostile chat server costs a request at most
// its time-out.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services::backend {

struct ChatServerAddress {
  std::string Host;
  std::uint16_t Port = 0;
  std::string Password;  // the server's connection password; empty: none
};

// A channel's members as the server lists them, each with its prefix
// ('@' operator, '+' voice) kept; false with the reason on a failure.
bool QueryChannelMembers(const ChatServerAddress& server, const std::string& channel, std::chrono::milliseconds timeout,
                         std::vector<std::string>& members, std::string& error);

// The chatter list as the game reads it: {"chatter_count", "chatters":
// {"broadcaster", "vips", "moderators", "staff", "admins", "global_mods",
// "viewers"}}; the channel's own name is the broadcaster, operators are moderators.
nlohmann::json ChatterListJson(const std::string& channel, const std::vector<std::string>& members);

}  // namespace services::backend
