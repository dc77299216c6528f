#pragma once
// A part of a texture drawn by images: its rect in texture pixels, the
// border widths that a sliced image keeps unscaled (left, bottom, right,
// top), and how many texture pixels make one unit.

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // The whole texture when `rect` is empty.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = Rect(), float pixelsPerUnit = 100,
                                        Vector4 border = Vector4());
  // The whole of the image file at that content path (a PNG); none when the
  // file is missing, and with a warning when it does not read as an image.
  static std::shared_ptr<Sprite> LoadFromResource(const std::string& path);

  Texture* texture() const { return _texture.get(); }
  const std::shared_ptr<Texture>& sharedTexture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  const Vector4& border() const { return _border; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  // The rect as fractions of the texture (v from the bottom).
  Rect uvRect() const;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vector4 _border;
  float _pixelsPerUnit = 100;
};

}  // namespace engine
