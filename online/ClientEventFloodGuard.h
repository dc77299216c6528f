#pragma once
// The server's limit on how many events one client may have handled: at
// most MaxEventsPerSecond in each second per connection; the rest are dropped
// unheard, with one warning a second per connection naming how many. A
// modified client that floods the server so spoils nothing but its own
// events. Installed as the network's gate for received events; clients
// (whose events come from the server) are not limited.

#include <cstdint>
#include <unordered_map>

namespace engine::net {
class NetConnection;
class NetEvent;
}  // namespace engine::net

class ClientEventFloodGuard {
 public:
  static constexpr int MaxEventsPerSecond = 120;

  // Makes every server of this process apply the limit (once is enough).
  static void Install();
  // Whether the connection's event arriving at `now` (seconds) is handled;
  // the warning names the connection (by its id without one).
  bool Admit(std::uint32_t connectionID, float now, const engine::net::NetConnection* connection = nullptr);
  // Forgets every connection's count, or one connection's (it has gone).
  void Reset() { _windows.clear(); }
  void Forget(std::uint32_t connectionID) { _windows.erase(connectionID); }

  static ClientEventFloodGuard& Instance();

 private:
  struct Window {
    bool Started = false;
    float Start = 0.0f;
    int Handled = 0;
    int Dropped = 0;
    float LastWarning = -1.0f;
  };
  std::unordered_map<std::uint32_t, Window> _windows;
};
