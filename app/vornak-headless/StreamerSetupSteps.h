#pragma once
// The director's way from the title to a streamer game's settings page, shared
// by the streamer runs that drive the screens themselves: the single-player
// screen's streamer card, the setup screen's login page filled in as the run's
// streamer, and the wait for the settings page the login opens.

#include <string>

class TitleScreenUI;
class TwitchSetupScreen;

namespace vornak::headless {

// The streamer the runs log in as, and the chat token the chat server takes.
inline constexpr const char* kStreamerLoginName = "VornakStreamer";
inline constexpr const char* kStreamerChatToken = "oauth:headlessstreamer";

// Opens the single-player screen and presses its streamer card; false when the screen has none.
bool OpenStreamerCard(TitleScreenUI& title);

// Once the setup screen shows its login page: types the streamer's name and token, with the login not saved,
// and logs in. False while the page is not up yet.
bool LogInAsStreamer(TwitchSetupScreen& setup);

enum class StreamerLoginState { Waiting, SettingsShown, Failed };

// Where the login stands <waited> seconds after it was sent; a failure (refused, or no settings page after
// 30 s) says why in <why>.
StreamerLoginState StreamerLoginProgress(const TwitchSetupScreen& setup, float waited, std::string& why);

}  // namespace vornak::headless
