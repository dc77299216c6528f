#pragma once
// The web addresses and ids the game links to, chosen by the team: settings
// in data/settings/WebLinks.json, empty by default (an empty address opens
// nothing). Read once, on first use.

#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"

class WebLinkSettings {
 public:
  std::string FeedbackFormURL;
  std::string DownloadPageURL;
  std::string NewsPageURL;
  // The credits panel's links: the makers' website and social pages.
  std::string CreditsWebsiteURL;
  std::string CreditsFacebookURL;
  std::string CreditsTwitterURL;
  std::string PrivacyPolicyURL;
  // Twitch: the channel pages' base address (a login name follows it), the
  // categories a developer's stream may be in, and the developers' user ids
  // in the priority order of their live panels.
  std::string TwitchChannelBaseURL;
  std::string TwitchVornakGameId;
  std::string TwitchFrostwickGameId;
  std::string TwitchCreativeGameId;
  std::string TwitchGameDevelopmentGameId;
  std::string TwitchGameDevSoftwareGameId;
  std::vector<int> TwitchDeveloperUserIDs;
  // The store's community site (a workshop item's page lies below it) and
  // the tag that names the game in its links.
  std::string WorkshopBaseAddress;
  std::string WorkshopSourceTag;

  static const WebLinkSettings& Get();
  // Replaces the settings (tests).
  static void Override(const WebLinkSettings& settings);
};

VORNAK_JSON_RECORD(WebLinkSettings, FeedbackFormURL, DownloadPageURL, NewsPageURL, CreditsWebsiteURL,
                   CreditsFacebookURL, CreditsTwitterURL, PrivacyPolicyURL, TwitchChannelBaseURL, TwitchVornakGameId,
                   TwitchFrostwickGameId, TwitchCreativeGameId, TwitchGameDevelopmentGameId,
                   TwitchGameDevSoftwareGameId, TwitchDeveloperUserIDs, WorkshopBaseAddress, WorkshopSourceTag)
