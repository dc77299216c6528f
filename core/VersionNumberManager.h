#pragma once
// The game's version text: loaded from the "version" resource on first use,
// compared part by part as integers, overridden by the backend for server and
// matchmaker connections, and checked against the newest build in the store.

#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/core/Routine.h"

class VersionNumberManager : public Singleton<VersionNumberManager> {
 public:
  // The store's latest-version query (settings).
  std::string StoreApiHost = "itch.io";
  std::string StoreTarget = "vornak/vornak";
  std::string StoreChannel = "linux";

  const std::string& GetVersionString();
  void SetVersionString(std::string version) { _versionString = std::move(version); }
  std::string GetVersionStringForServerConnect();
  std::string GetEnvironmentStringForMatchmakerConnect();
  std::string GetUserFacingVersionDescription();

  void LoadRemoteVersion();
  const std::string& GetRemoteVersion() const { return _remoteVersionString; }
  bool HasNewerMajorVersion() const { return _hasNewerMajorVersion; }
  bool HasNewerMinorVersion() const { return _hasNewerMinorVersion; }

  bool IsCurrentVersionNewerThan(std::string_view otherVersionString);
  bool IsCurrentVersionOlderThan(std::string_view otherVersionString);

  // The version text of the store's answer, or nothing when the body is not
  // of the expected form.
  static std::optional<std::string> ParseRemoteVersion(const std::string& body);
  // Trims carriage returns, line feeds, spaces, byte-order marks and
  // zero-width spaces from both ends.
  static std::string TrimVersionText(std::string_view text);

 private:
  engine::Routine checkRemoteVersion();
  void refreshNewerVersionFlags();
  // +1: current newer, -1: current older, 0: neither.
  int compareWithCurrent(std::string_view otherVersionString);

  std::optional<std::string> _versionString;
  std::string _remoteVersionString;
  bool _hasNewerMajorVersion = false;
  bool _hasNewerMinorVersion = false;
};
