/*
 * Keeps one record per advert type and answers whether an advert could be shown. AdsManager stays
 * alive only on mobile builds with adverts allowed and passes ShowAd on to its loader. The
 * loader's records exist only after OnInitializationComplete, and a record must be marked loaded
 * before ShowAd succeeds.
 */
#include "platform/AdsManager.h"

#include "core/GameVersionManager.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"

namespace {
const engine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
}

void AdLoader::Initialize() {
  InterstitialAd.emplace(GameVersionManager::IsIOSBuild() ? iOSInterstitialID : androidInterstitialID);
  RewardAd.emplace(GameVersionManager::IsIOSBuild() ? iOSRewardedID : androidRewardedID);
}

AdData* AdLoader::GetAdData(AdType adType) {
  std::optional<AdData>& record = adType == AdType::Interstitial ? InterstitialAd : RewardAd;
  return record ? &*record : nullptr;
}

// An unknown id, or a call before Initialize, gives null.
AdData* AdLoader::GetAdData(const std::string& id) {
  if (InterstitialAd && InterstitialAd->ID == id) return &*InterstitialAd;
  if (RewardAd && RewardAd->ID == id) return &*RewardAd;
  return nullptr;
}

bool AdLoader::ShowAd(AdType adType) {
  AdData* record = GetAdData(adType);
  if (record == nullptr || !record->IsLoaded) return false;
  // Uses up the mark, so a second call fails until the unit is reported loaded again.
  record->IsLoaded = false;
  return true;
}

void AdLoader::OnAdNetworkAdLoaded(const std::string& unitID) {
  engine::Debug::Log("Ad loaded: " + unitID);
  if (AdData* record = GetAdData(unitID)) record->IsLoaded = true;
}

void AdsManager::Awake() {
  if (GameVersionManager::IsMobileBuild() && !disableAdds) {
    engine::Debug::Log(StringUtils::AddColor("Initialize Ads", kYellow));
    Singleton<AdsManager>::Awake();
    InitializeAds();
    return;
  }
  engine::Debug::Log(StringUtils::AddColor(
      engine::Format("Ads are disabled\n disableAdds: {}\n IsMobileBuild:{}", disableAdds ? "True" : "False",
                     GameVersionManager::IsMobileBuild() ? "True" : "False"),
      kYellow));
  // Removes the whole game object, not just this component.
  engine::Destroy(gameObject());
}

void AdsManager::InitializeAds() {
  gameId = std::to_string(GameVersionManager::IsIOSBuild() ? iOSGameID : GameID);
  // The network is never asked to start in this edition.
}

void AdsManager::OnInitializationComplete() {
  initialized = true;
  if (adLoader != nullptr) adLoader->Initialize();
}

bool AdsManager::ShowAd(AdType adType) {
  // InitializeAds does not set `initialized`, so until OnInitializationComplete runs this only
  // works out the game id again.
  if (!initialized) InitializeAds();
  return adLoader != nullptr && adLoader->ShowAd(adType);
}
