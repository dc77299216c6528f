/*
 * Draws the outline by rewriting the graphic's mesh: ModifyMesh sets the triangles aside, then
 * puts back four shifted copies in the effect colour and the originals after them. The setters and
 * the enable and disable hooks touch no mesh themselves. They mark the graphic's vertices dirty,
 * so a change shows once the mesh is built again.
 */
#include "engine/ui/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Outline::SetEffectColor(const Color& color) {
  if (_color == color) return;
  _color = color;
  dirtyGraphic();
}

void Outline::SetEffectDistance(Vector2 distance) {
  if (_distance == distance) return;
  _distance = distance;
  dirtyGraphic();
}

void Outline::SetUseGraphicAlpha(bool on) {
  if (_useGraphicAlpha == on) return;
  _useGraphicAlpha = on;
  dirtyGraphic();
}

void Outline::dirtyGraphic() {
  if (Graphic* graphic = gameObject()->GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Outline::ModifyMesh(UIMesh& mesh) {
  if (mesh.empty()) return;
  _scratch = mesh;
  mesh.Clear();
  const Vector2 offsets[4] = {{_distance.x, _distance.y},
                              {_distance.x, -_distance.y},
                              {-_distance.x, _distance.y},
                              {-_distance.x, -_distance.y}};
  for (const Vector2& offset : offsets) {
    for (const UIMesh::Run& run : _scratch.runs()) {
      for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
        UIVertex v = _scratch.vertices()[i];
        v.position = v.position + offset;
        // An effect alpha of 0.5 on a vertex of alpha 0.5 gives 0.25, so the outline fades along
        // with its graphic.
        const float alpha = _useGraphicAlpha ? _color.a * v.color.a : _color.a;
        v.color = Color(_color.r, _color.g, _color.b, alpha);
        mesh.AddVertex(v, run.texture, run.font);
      }
    }
  }
  // The originals go in last so that they draw over the copies; n vertices in become 5n out.
  for (const UIMesh::Run& run : _scratch.runs()) {
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i)
      mesh.AddVertex(_scratch.vertices()[i], run.texture, run.font);
  }
}

}  // namespace engine
