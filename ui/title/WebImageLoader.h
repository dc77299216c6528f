#pragma once
// Downloads a picture from a web address into an image element, with an
// optional spinner while it loads, optionally resized to keep the picture's
// proportions at the element's width (or height). A blank address or a failed
// download hides the image and the spinner (with a spinner) and changes
// nothing otherwise. Asked while its object is inactive, it downloads once
// the object is shown.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

class WebImageLoader : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> LoadingSpinner;
  bool ResizeToMatchWidth = false;
  bool ResizeToMatchHeight = false;

  void LoadImage(const std::string& imageURL);

  // The picture of downloaded bytes, or null (and the error) when they are
  // not one. Shared with the title's message panel.
  static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& bytes, const std::string& url,
                                                    std::string& error);

 protected:
  void OnEnable() override;

 private:
  engine::Routine download(std::string imageURL);
  void fail();

  std::string _pendingURL;
};
