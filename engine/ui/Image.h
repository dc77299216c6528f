#pragma once
// A sprite (or a plain colour without one) drawn in the rect: stretched
// (simple, optionally keeping the sprite's aspect), nine-sliced with fixed
// borders, or filled part-way (horizontal, vertical or radial from an origin)
// by fillAmount. Its preferred size is the sprite's size. A material with the
// "UI/Grayscale" shader draws the sprite in shades of grey (alpha kept); no
// material is the image's normal look.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Material;
class Texture;

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
  // Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Null is the normal material.
  const std::shared_ptr<Material>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material);
  // The texture the mesh samples: the sprite's, or its grey copy under a grey material.
  Texture* drawnTexture() const;
  Type type() const { return _type; }
  void SetType(Type type) { Set(_type, type); }
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { Set(_preserveAspect, on); }
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool on) { Set(_fillCenter, on); }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { Set(_fillMethod, method); }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool on) { Set(_fillClockwise, on); }
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { Set(_fillOrigin, origin); }
  float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
  void SetPixelsPerUnitMultiplier(float m) { Set(_ppuMultiplier, m > 0.01f ? m : 0.01f); }

  // Canvas units per sprite pixel.
  float pixelsPerUnit() const;

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  // The area (in local rect space) that the image draws, after preserve aspect.
  Rect DrawingRect() const;

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }
  void Simple(UIMesh& mesh, const Rect& r, const Rect& uv) const;
  void Sliced(UIMesh& mesh, const Rect& r, const Rect& uv) const;
  void Filled(UIMesh& mesh, const Rect& r, const Rect& uv) const;
  void Radial(UIMesh& mesh, const Rect& r, const Rect& uv, Vector2 center, float startAngle, float sweep) const;

  std::shared_ptr<Sprite> _sprite;
  std::shared_ptr<Material> _material;
  // The grey copy of the sprite's texture, made when it is first drawn grey.
  mutable std::shared_ptr<Texture> _greyTexture;
  mutable const Texture* _greySource = nullptr;
  Type _type = Type::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  int _fillOrigin = 0;
  float _ppuMultiplier = 1;
};

// A texture (any, render textures included) drawn in the rect with a UV rect.
class RawImage final : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  const Rect& uvRect() const { return _uvRect; }
  void SetUvRect(const Rect& uv);

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
