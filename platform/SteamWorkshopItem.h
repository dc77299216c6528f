#pragma once
// One workshop item (a level or a challenge) as level tables, screens and the
// arena television carry it, with the tag texts the workshop uses.

#include <cstdint>
#include <string>
#include <vector>

struct SteamWorkshopItemTag {
  static constexpr const char* Challenge = "Challenge";
  static constexpr const char* Adventure = "Adventure";
  static constexpr const char* EndlessLevel = "Endless Level";
  static constexpr const char* LastBotStandingLevel = "Last Bot Standing Level";
  static constexpr const char* Bronze = "Bronze";
  static constexpr const char* Silver = "Silver";
  static constexpr const char* Gold = "Gold";
  static constexpr const char* Diamond = "Diamond";
  static constexpr const char* Titanium = "Titanium";
  static constexpr const char* Uranium = "Uranium";
  static constexpr const char* Insanium = "Insanium";
};

struct SteamWorkshopItem {
  std::string Title;
  std::string Description;
  std::string PreviewURL;
  std::string CreatorName;
  std::uint64_t CreatorID = 0;
  std::string Folder;
  std::vector<std::string> Tags;
  float Rating = 0.0f;
  std::int32_t UpVotes = 0;
  std::int32_t Votes = 0;
  std::uint32_t TimeCreated = 0;
  std::uint32_t TimeUpdated = 0;

  // Some tag equals `tag` exactly (letter case counts).
  bool ContainsTag(const std::string& tag) const;
  bool IsChallengeOrAdventure() const {
    return ContainsTag(SteamWorkshopItemTag::Challenge) || ContainsTag(SteamWorkshopItemTag::Adventure);
  }
  bool IsEndlessLevel() const { return ContainsTag(SteamWorkshopItemTag::EndlessLevel); }
  bool IsLastBotStandingLevel() const { return ContainsTag(SteamWorkshopItemTag::LastBotStandingLevel); }
  // The item's store page: none in this edition.
  std::string GetURL() const { return {}; }
};

// An item to upload; nothing in this edition fills one.
struct WorkshopUpdateData {
  std::string Title;
  std::string Description;
  std::string ContentFolderPath;
  std::string PreviewImagePath;
  std::string Metadata;
  std::vector<std::string> Tags;
};
