#include "engine/AndroidJavaObject.h"

#include <mutex>
#include <set>

namespace engine {

namespace {

constexpr std::string_view kDesktopEditionFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

std::mutex& featuresMutex() {
  static std::mutex mutex;
  return mutex;
}

std::set<std::string, std::less<>>& features() {
  static std::set<std::string, std::less<>> present{std::string(kDesktopEditionFeature)};
  return present;
}

}  // namespace

AndroidJavaObject AndroidJavaObject::CallObject(std::string_view method) const {
  if (_kind == Kind::Activity && method == "getPackageManager") return AndroidJavaObject(Kind::PackageManager);
  return {};
}

bool AndroidJavaObject::CallBool(std::string_view method, std::string_view argument) const {
  if (_kind != Kind::PackageManager || method != "hasSystemFeature") return false;
  const std::lock_guard lock(featuresMutex());
  return features().count(argument) != 0;
}

void AndroidJavaObject::SetSystemFeature(std::string_view feature, bool present) {
  const std::lock_guard lock(featuresMutex());
  if (present)
    features().emplace(feature);
  else if (const auto it = features().find(feature); it != features().end())
    features().erase(it);
}

void AndroidJavaObject::ResetSystemFeatures() {
  const std::lock_guard lock(featuresMutex());
  features() = {std::string(kDesktopEditionFeature)};
}

AndroidJavaObject AndroidJavaClass::GetStatic(std::string_view field) const {
  if (_className == PlayerClassName && field == "currentActivity")
    return AndroidJavaObject(AndroidJavaObject::Kind::Activity);
  return {};
}

}  // namespace engine
