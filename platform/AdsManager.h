#pragma once
// The seam between the assistant robot and an outside advert network, which
// this edition never starts: the manager exists only on mobile builds with
// adverts allowed, holds the network's game id for the platform and answers
// whether an advert of a type was shown (never, here: nothing is ever loaded,
// so the robot shows its own panel). AdLoader keeps one record per type.

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Behaviour.h"

enum class AdType { Interstitial = 0, Reward = 1 };

struct AdData {
  explicit AdData(std::string id) : ID(std::move(id)) {}
  std::string ID;
  bool IsLoaded = false;
};

class AdLoader : public engine::Behaviour {
 public:
  static constexpr const char* androidInterstitialID = "Interstitial_Android";
  static constexpr const char* iOSInterstitialID = "Interstitial_iOS";
  static constexpr const char* androidRewardedID = "Rewarded_Android";
  static constexpr const char* iOSRewardedID = "Rewarded_iOS";

  std::optional<AdData> InterstitialAd;
  std::optional<AdData> RewardAd;

  void Initialize();
  void LoadAds() {}
  // True when the type's record was loaded (the mark is used up).
  bool ShowAd(AdType adType);
  AdData* GetAdData(AdType adType);
  AdData* GetAdData(const std::string& id);
  // The network's call when a unit has loaded.
  void OnAdNetworkAdLoaded(const std::string& unitID);
};

class AdsManager : public Singleton<AdsManager> {
 public:
  // Account identifiers of the network, given as configuration.
  static inline int iOSGameID = 0;
  static inline int GameID = 0;

  bool disableAdds = false;
  bool testMode = true;
  AdLoader* adLoader = nullptr;
  std::string gameId;
  bool initialized = false;

  bool ShowAd(AdType adType);
  void OnInitializationComplete();
  void InitializeAds();

 protected:
  void Awake() override;
};
