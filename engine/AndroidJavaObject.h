#pragma once
// The engine's bridge to the Android side of the game: Java classes and
// objects reached by name, as an Android build reaches the activity and the
// system's services. The engine's player class ("PlayerClassName") keeps the
// running activity in its static field "currentActivity"; the activity's
// "getPackageManager" gives the package manager, whose "hasSystemFeature"
// tells whether the device has a feature.
//
// Our desktop build has no Java side: the bridge answers for the device the
// game runs on, the desktop edition of the mobile games service, whose
// package manager has the feature "com.google.android.play.feature.HPE_EXPERIENCE".
// SetSystemFeature changes that answer (the program argument
// "-google_play_pc=false" and tests do). An object that is not there is null;
// calling it answers false or another null object.

#include <string>
#include <string_view>

namespace engine {

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;

  bool IsNull() const { return _kind == Kind::Null; }
  // A method that answers an object ("getPackageManager" of the activity).
  AndroidJavaObject CallObject(std::string_view method) const;
  // A method with one text argument that answers a truth ("hasSystemFeature" of the package manager).
  bool CallBool(std::string_view method, std::string_view argument) const;

  // The features the package manager reports: the desktop edition's feature
  // until changed; Reset gives that back.
  static void SetSystemFeature(std::string_view feature, bool present);
  static void ResetSystemFeatures();

 private:
  friend class AndroidJavaClass;
  enum class Kind { Null, Activity, PackageManager };
  explicit AndroidJavaObject(Kind kind) : _kind(kind) {}
  Kind _kind = Kind::Null;
};

class AndroidJavaClass {
 public:
  // The engine's player class, which holds the running activity.
  static constexpr std::string_view PlayerClassName = "org.vornak.engine.VornakPlayer";

  explicit AndroidJavaClass(std::string_view className) : _className(className) {}
  // A static object field ("currentActivity" of the player class); null for any other.
  AndroidJavaObject GetStatic(std::string_view field) const;

 private:
  std::string _className;
};

}  // namespace engine
