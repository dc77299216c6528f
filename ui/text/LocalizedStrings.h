/*
 * Turns fixed localisation keys into texts and keeps no state of its own: each accessor passes one
 * key through T to LocalizationManager and returns the string by value. A caller that stores such
 * a string keeps the language it was read in, so it has to read again after a language change. The
 * ID_ constants are the other route, handing the key itself to code that does its own lookup. Some
 * keys depend on the build. Keys repeats the accessors' keys for tools, so a key changed in an
 * accessor has to be changed there too.
 */
#pragma once
// Named texts used by code, each looked up in the current language at the
// moment it is read, and the text keys other code passes on directly.

#include <string>
#include <vector>

#include "core/GameVersionManager.h"
#include "ui/text/LocalizationManager.h"

class LocalizedStrings {
 public:
  // Has to stay above the ID_ constants: the initialiser of a static constexpr member sees only
  // members declared before it, unlike the method bodies, which see the whole class. It also needs
  // IsConsoleOrMobileBuild to be constexpr, so the key variants below are picked at compile time
  // and cannot change while the program runs.
  static constexpr bool ConsoleOrMobile = GameVersionManager::IsConsoleOrMobileBuild();

  // These are lookup keys, not display text, so changing one changes which entry is asked for.
  // Static constexpr members are implicitly inline from C++17 on, so they need no definition in a
  // source file.
  static constexpr const char* ID_INVITE = "Invite";
  static constexpr const char* ID_COPY = "Copy";
  static constexpr const char* ID_ACHIEVEMENTS = "Achievements";
  // A separate key from "Achievements": the small first letter and the exclamation mark are part
  // of it.
  static constexpr const char* ID_ACHIEVEMENTS_BUTTON = "achievements!";
  // MATCH_ERROR_TIMEOUT spells this key out as a literal instead of using the constant. Renaming
  // the key therefore means editing it here, in that accessor and in the literal list in Keys.
  static constexpr const char* ID_MATCH_ERROR_TIMEOUT = "errorTimeoutLevelDownload";
  static constexpr const char* ID_CONNECTION_ERROR_NO_CONNECTION = "connectionErrorNoConnection";
  static constexpr const char* ID_MATCH_ERROR_PING_REGIONS = "errorPingRegions";
  // When ConsoleOrMobile is true the key is "errorNoRegionsConsoles", otherwise "errorNoRegions".
  // MATCH_ERROR_NO_REGIONS reads through this constant, so the accessor and the key follow the
  // same choice.
  static constexpr const char* ID_MATCH_ERROR_NO_REGIONS =
      ConsoleOrMobile ? "errorNoRegionsConsoles" : "errorNoRegions";
  static constexpr const char* ID_MATCH_ERROR_NEW_SERVER_STARTING = "errorNewServersStarting";
  static constexpr const char* ID_MATCH_ERROR_REGIONS_REQUEST = "errorRegionsRequest";
  static constexpr const char* ID_CONNECTION_ERROR_NO_SLOTS_AVAILABLE = "errorNoSlotsAvailable";
  // The key is itself an English sentence, and no accessor in this class reads it. Polishing the
  // wording here would ask for a different entry, not change what the player sees.
  static constexpr const char* ID_INVALID_SERVER_IP = "Error! Invalid server IP.";
  static constexpr const char* ID_CONECTION_TIMEOUT = ConsoleOrMobile ? "errorTimeoutConsoles" : "errorTimeout";
  static constexpr const char* ID_MATCH_ERROR_GAMES_FULL = "errorGamesFull";
  static constexpr const char* ID_MATCH_ERROR_INCOMPATIBLE_VERSON =
      ConsoleOrMobile ? "errorIncompatibleVersionConsoles" : "errorIncompatibleVersion";
  static constexpr const char* ID_MATCH_ERROR_MATCHMAKING = "errorMatchmaking";
  static constexpr const char* ID_TROPHIES = "Trophies";
  static constexpr const char* ID_TROPHIES_BUTTON = "trophies!";
  static constexpr const char* ID_XBOXCHAT_MUTE = "xboxChatMute";
  static constexpr const char* ID_XBOXCHAT_UNMUTE = "xboxChatUnmute";

  static std::string INVITE_TO_GAME() { return T("InviteToGame"); }
  static std::string INVITE() { return T("Invite"); }
  static std::string COPY() { return T("Copy"); }
  static std::string SENT() { return T("Sent!"); }
  static std::string COPIED() { return T("Copied!"); }
  static std::string ACHIEVEMENTS() { return T("Achievements"); }
  static std::string ACHIEVEMENTS_BUTTON() { return T("achievements!"); }
  static std::string ERROR() { return T("Error"); }
  static std::string FULL() { return T("Full!"); }
  static std::string CONNECTING() { return T("connecting"); }
  static std::string INVITE_FAILED() { return T("Invite Failed"); }
  static std::string NOT_FOUND() { return T("Not found!"); }
  static std::string CONNECTING_TO_GAME() { return T("Connecting to game"); }
  static std::string JOINING_INVITED_GAME() { return T("Joining invited game"); }
  static std::string AUTHENTICATING_USER() { return T("Authenticating user"); }
  static std::string BANNED_MESSAGE_CONSOLES() { return T("bannedMessageConsoles"); }
  static std::string CONNECTION_ERROR() { return T("CONNECTION ERROR"); }
  static std::string USER_NOT_LOGGED_IN() { return T("UserNotLoggedIn"); }
  static std::string PLAYER_IN_GAME_PRESENCE_STATUS() { return T("PlayerInGamePresenceStatus"); }
  static std::string REPORT_USERNAME() { return T("reportUsername"); }
  static std::string MATCH_ERROR() { return T("matchError"); }
  static std::string MATCH_ERROR_FULL() { return T("matchErrorFull"); }
  static std::string MATCH_ERROR_INVALID_MODE() { return T("matchErrorInvalidMode"); }
  static std::string MATCH_ERROR_NOT_FOUND() { return T("matchErrorNotFound"); }
  static std::string MATCH_ERROR_TIMEOUT() { return T("errorTimeoutLevelDownload"); }
  static std::string MATCH_ERROR_PING_REGIONS() { return T("errorPingRegions"); }
  static std::string MATCH_ERROR_NEW_SERVER_STARTING() { return T("errorNewServersStarting"); }
  static std::string MATCH_ERROR_REGIONS_REQUEST() { return T("errorRegionsRequest"); }
  static std::string MATCH_ERROR_GAMES_FULL() { return T("errorGamesFull"); }
  static std::string MATCH_ERROR_MATCHMAKING() { return T("errorMatchmaking"); }
  // The key is spelled exactly like the method, so a search-and-replace rename of the method would
  // alter the key as well.
  static std::string MATCH_ERROR_DIFFERENT_GAME_VERSION() { return T("MATCH_ERROR_DIFFERENT_GAME_VERSION"); }
  // The method does not test the platform, although the key mentions one; the caller decides when
  // the text applies.
  static std::string BLOCKED_FROM_MULTIPLAYER_GAME() { return T("multiplayer session ban xbox"); }
  static std::string MUTE_BLOCK_LIST_ERROR() { return T("muteListError"); }
  static std::string MUTE_BLOCK_LIST_ERROR_DESCRIPTION() { return T("muteListErrorDescription"); }
  static std::string UNABLE_TO_ACCESS_FEATURE() { return T("UnableToAccessFeature"); }
  static std::string CONNECTION_ERROR_NO_CONNECTION() { return T("connectionErrorNoConnection"); }
  static std::string CONNECTION_ERROR_NO_SLOTS_AVAILABLE() { return T("errorNoSlotsAvailable"); }
  static std::string SYSTEM_DEFAULT_LANGUAGE() { return T("systemDefaultLanguage"); }
  static std::string QUIT() { return T("Quit"); }
  // The question is the key as well as English text. The literal has to stay equal to the one in
  // Keys, and rewording belongs in the translations.
  static std::string QUIT_DESCRIPTION() { return T("Do you wish to close the game?"); }
  static std::string EXIT() { return T("EXIT"); }
  static std::string BACK() { return T("BACK"); }
  static std::string PS4_SIGN_IN_TO_NETWORK() { return T("PS4SignInToNetwork"); }
  static std::string PS4_RECENTLY_MET_MESSAGE() { return T("PS4RecentlyMetMessage"); }
  static std::string PS4_ROOM_STATUS() { return T("PS4RoomStatus"); }
  // Reads the same key as ID_TROPHIES, while ACHIEVEMENTS reads "Achievements". Neither method
  // checks the build, so choosing between them is up to the caller.
  static std::string PS4_ACHIEVEMENTS() { return T("Trophies"); }
  static std::string PS4_ACHIEVEMENTS_BUTTON() { return T("trophies!"); }
  static std::string SWITCH_USER_ID_INVALID() { return T("SwitchUserIdInvalidMessage"); }
  static std::string SWITCH_NSA_INVALID() { return T("SwitchNsaInvalidMessage"); }
  static std::string SWITCH_TOKEN_CACHE_INVALID() { return T("SwitchTokenCacheUnavailableMessage"); }
  static std::string SWITCH_NETWORK_COMMUNICATION_ERROR() { return T("SwitchNetworkCommunicationError"); }
  static std::string SWITCH_USER_ACCOUNT_ERROR() { return T("SwitchUserAccountError"); }
  static std::string SWITCH_LINK_TO_NINTENDO_ACCOUNT() { return T("SwitchLinkToNintendoAccount"); }
  static std::string SWITCH_NINTENDO_ONLINE_REQUIRED() { return T("SwitchNintendoOnlineRequired"); }
  static std::string SWITCH_NINTENDO_ONLINE_VERIFICATION_FAILED() {
    return T("SwitchNintendoOnlineVerificationFailed");
  }
  static std::string XBOX_USER_SIGN_IN() { return T("userSignIn"); }
  static std::string XBOX_USER_SIGN_IN_DESCRIPTION() { return T("userSignInDescription"); }
  static std::string XBOX_NO_USER_SIGNED_IN() { return T("noUserSignedIn"); }
  static std::string XBOX_NO_USER_SIGNED_IN_DESCRIPTION() { return T("noUserSignedInDescription"); }
  static std::string XBOXCHAT_MUTE() { return T("xboxChatMute"); }
  static std::string XBOXCHAT_UNMUTE() { return T("xboxChatUnmute"); }
  // Goes through the ID_ constant because the key depends on the build: "errorTimeoutConsoles"
  // when ConsoleOrMobile is true, otherwise "errorTimeout". The two methods after it do the same,
  // which keeps each of these choices in one place.
  static std::string CONECTION_TIMEOUT() { return T(ID_CONECTION_TIMEOUT); }
  static std::string MATCH_ERROR_NO_REGIONS() { return T(ID_MATCH_ERROR_NO_REGIONS); }
  static std::string MATCH_ERROR_INCOMPATIBLE_VERSON() { return T(ID_MATCH_ERROR_INCOMPATIBLE_VERSON); }
  // Chooses between the same two keys as MATCH_ERROR_INCOMPATIBLE_VERSON, but by IsConsoleBuild
  // instead of ConsoleOrMobile. In a build where ConsoleOrMobile is true and IsConsoleBuild is
  // false, this reads "errorIncompatibleVersion" and the other reads
  // "errorIncompatibleVersionConsoles", so the two are not interchangeable.
  static std::string CONSOLE_INCOMPATIVLE_GAME_VERSION() {
    return T(GameVersionManager::IsConsoleBuild() ? "errorIncompatibleVersionConsoles" : "errorIncompatibleVersion");
  }
  static std::string CONNECTION_PROBLEM() {
    return T(GameVersionManager::IsConsoleBuild() ? "Check your internet connection" : "requires connection to steam");
  }
  // The PS4 key is the common key plus " PS4", space included. The four controller texts keep to
  // this pattern, and Keys relies on it to build the PS4 names instead of listing them.
  static std::string CONTROLLER_RECONNECTED() {
    return T(GameVersionManager::IsPS4Build() ? "Controller reconnected PS4" : "Controller reconnected");
  }
  static std::string CONTROLLER_RECONNECTED_DESCRIPTION() {
    return T(GameVersionManager::IsPS4Build() ? "Controller has been reconnected PS4"
                                              : "Controller has been reconnected");
  }
  static std::string CONTROLLER_DISCONNECTED() {
    return T(GameVersionManager::IsPS4Build() ? "Controller disconnected PS4" : "Controller disconnected");
  }
  static std::string CONTROLLER_DISCONNECTED_DESCRIPTION() {
    return T(GameVersionManager::IsPS4Build() ? "controllerDisconnectedDetails PS4" : "controllerDisconnectedDetails");
  }

  // Every fixed key above (for tools and the sheet checks).
  static std::vector<std::string> Keys() {
    // The accessors' literals come first and the ID_ constants after them, so a key reachable both
    // ways occurs twice: "Invite" is there once as a literal and once through ID_INVITE. Code that
    // needs distinct keys has to remove the duplicates itself. A constant that depends on the
    // build contributes the variant chosen for this build.
    std::vector<std::string> keys = {
        "InviteToGame",
        "Invite",
        "Copy",
        "Sent!",
        "Copied!",
        "Achievements",
        "achievements!",
        "Error",
        "Full!",
        "connecting",
        "Invite Failed",
        "Not found!",
        "Connecting to game",
        "Joining invited game",
        "Authenticating user",
        "bannedMessageConsoles",
        "CONNECTION ERROR",
        "UserNotLoggedIn",
        "PlayerInGamePresenceStatus",
        "reportUsername",
        "matchError",
        "matchErrorFull",
        "matchErrorInvalidMode",
        "matchErrorNotFound",
        "errorTimeoutLevelDownload",
        "errorPingRegions",
        "errorNewServersStarting",
        "errorRegionsRequest",
        "errorGamesFull",
        "errorMatchmaking",
        "MATCH_ERROR_DIFFERENT_GAME_VERSION",
        "multiplayer session ban xbox",
        "muteListError",
        "muteListErrorDescription",
        "UnableToAccessFeature",
        "connectionErrorNoConnection",
        "errorNoSlotsAvailable",
        "systemDefaultLanguage",
        "Quit",
        "Do you wish to close the game?",
        "EXIT",
        "BACK",
        "PS4SignInToNetwork",
        "PS4RecentlyMetMessage",
        "PS4RoomStatus",
        "Trophies",
        "trophies!",
        "SwitchUserIdInvalidMessage",
        "SwitchNsaInvalidMessage",
        "SwitchTokenCacheUnavailableMessage",
        "SwitchNetworkCommunicationError",
        "SwitchUserAccountError",
        "SwitchLinkToNintendoAccount",
        "SwitchNintendoOnlineRequired",
        "SwitchNintendoOnlineVerificationFailed",
        "userSignIn",
        "userSignInDescription",
        "noUserSignedIn",
        "noUserSignedInDescription",
        "xboxChatMute",
        "xboxChatUnmute",
        ID_INVITE,
        ID_COPY,
        ID_ACHIEVEMENTS,
        ID_ACHIEVEMENTS_BUTTON,
        ID_MATCH_ERROR_TIMEOUT,
        ID_CONNECTION_ERROR_NO_CONNECTION,
        ID_MATCH_ERROR_PING_REGIONS,
        ID_MATCH_ERROR_NO_REGIONS,
        ID_MATCH_ERROR_NEW_SERVER_STARTING,
        ID_MATCH_ERROR_REGIONS_REQUEST,
        ID_CONNECTION_ERROR_NO_SLOTS_AVAILABLE,
        ID_INVALID_SERVER_IP,
        ID_CONECTION_TIMEOUT,
        ID_MATCH_ERROR_GAMES_FULL,
        ID_MATCH_ERROR_INCOMPATIBLE_VERSON,
        ID_MATCH_ERROR_MATCHMAKING,
        ID_TROPHIES,
        ID_TROPHIES_BUTTON,
        ID_XBOXCHAT_MUTE,
        ID_XBOXCHAT_UNMUTE,
    };
    // Adds both forms of each controller key whatever the build is: "Controller disconnected"
    // yields itself and "Controller disconnected PS4". A new controller text needs its common key
    // in this list.
    for (const char* ps4 : {"Controller reconnected", "Controller has been reconnected", "Controller disconnected",
                            "controllerDisconnectedDetails"}) {
      keys.emplace_back(ps4);
      // The conversion to std::string is what makes + join the two; plain character pointers
      // cannot be added.
      keys.emplace_back(std::string(ps4) + " PS4");
    }
    // Holds both sides of the choices made with IsConsoleBuild. One of the two version keys is
    // already in the list through ID_MATCH_ERROR_INCOMPATIBLE_VERSON, so it appears again here.
    for (const char* k : {"errorIncompatibleVersionConsoles", "errorIncompatibleVersion",
                          "Check your internet connection", "requires connection to steam"}) {
      keys.emplace_back(k);
    }
    return keys;
  }

 private:
  // The accessors' one way to the translations. The -1 stands where LocalizedTextField passes
  // MaxCharactersPerJapaneseLineBreak, whose default is also -1, so an accessor asks just as a
  // field with default settings does.
  static std::string T(const char* key) { return LocalizationManager::GetTranslatedString(key, -1); }
};
