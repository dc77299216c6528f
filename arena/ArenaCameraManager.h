#pragma once
// The arena's cameras. What is here so far: the title logo object and
// showing or hiding it; the logo camera's viewport beside the title's root
// buttons and the other cameras come with the arena code.

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ArenaCameraManager : public Singleton<ArenaCameraManager> {
 public:
  engine::Ref<engine::GameObject> TitleScreenLogo;

  void SetTitleScreenLogoVisible(bool visible) {
    _isTitleScreenLogoVisible = visible;
    if (TitleScreenLogo) TitleScreenLogo->SetActive(visible);
  }
  bool IsTitleScreenLogoVisible() const { return _isTitleScreenLogoVisible; }

 private:
  bool _isTitleScreenLogoVisible = false;
};
