#pragma once
// Holds which level sections are showing. A section is a placed object
// (LevelSection) identified by a GUID; every other placed object carries a
// SectionMember naming the sections it belongs to, and shows itself while its
// list is empty or any listed section shows. Zones and animations switch
// sections in play; story levels keep the showing set in the game data; the
// editor toggles sections and hides objects for a while with the H key.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/util/TweenHash.h"

class LevelSection;
class ObjectPlacedInLevel;

class LevelSectionManager : public Singleton<LevelSectionManager> {
 public:
  static constexpr const char* DefaultSectionTemplatePath = "Prefabs/LevelObjects/Sections/LevelSection";

  std::string ResourcesPathToLevelSectionTemplate = DefaultSectionTemplatePath;
  TweenHash DisableAnimationHash;
  TweenHash EnableAnimationHash;

  // The section template's path (the scene's manager, else the default).
  static std::string_view SectionTemplatePath();

  // The active sections of the scene.
  std::vector<LevelSection*> GetSections() const;
  bool IsShown(std::string_view sectionGuid) const {
    return _showingSections.find(sectionGuid) != _showingSections.end();
  }
  bool IsShown(const LevelSection& section) const;
  void SetShowing(const std::string& sectionGuid, bool isOn);
  void SetShowing(LevelSection& section, bool isOn);
  void SetAllShowing(bool setAllOn);
  bool AllSectionsShowing() const;
  void ShowSectionsOnLevelOpen() { SetAllShowing(true); }
  // The GUID newly placed objects get: the one showing section when exactly
  // one shows, else none.
  std::string GetDefaultSectionGuid() const;
  void CreateSection();
  void DeleteSection(LevelSection& section);
  void InspectSection(LevelSection& section);
  void SaveCurrentlyVisibleSections();
  const std::string& GetLastSectionNameShown() const { return _lastSectionNameShown; }
  bool HasEnableAnimation(std::string_view sectionGuid) const {
    return _sectionsWithEnableAnimation.find(sectionGuid) != _sectionsWithEnableAnimation.end();
  }
  bool HasDisableAnimation(std::string_view sectionGuid) const {
    return _sectionsWithDisableAnimation.find(sectionGuid) != _sectionsWithDisableAnimation.end();
  }
  std::vector<ObjectPlacedInLevel*> GetVisibleObjects() const;
  std::vector<ObjectPlacedInLevel*> GetSectionMembers(std::string_view sectionID) const;
  const std::set<std::string, std::less<>>& ShowingSections() const { return _showingSections; }

  // The start-of-level showing (run on "LevelSpawned").
  void OnLevelSpawned();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void dispatchVisibilityChanged(bool madeVisible) const;

  std::set<std::string, std::less<>> _showingSections;
  std::set<std::string, std::less<>> _sectionsWithDisableAnimation;
  std::set<std::string, std::less<>> _sectionsWithEnableAnimation;
  std::string _lastSectionNameShown;
};
