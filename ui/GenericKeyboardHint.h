#pragma once
// A small on-screen hint naming a key and what it does ("Press E to open").
//
// What is here so far: the text it shows, translated when the text table has
// that id; its key picture and layout come with the interface code.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "ui/text/LocalizationManager.h"

class GenericKeyboardHint : public engine::Behaviour {
 public:
  void Show(const std::string& description) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    _text = localization != nullptr && localization->HasTranslatedString(description)
                ? LocalizationManager::GetTranslatedString(description)
                : description;
    gameObject()->SetActive(true);
  }
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};
