#pragma once
// The shared machinery of the self-building grid pieces (tiles, platforms,
// ramps): a box from (0, 0, 0) to the base sizes whose six faces are grids of
// vertices at breakpoints that keep border strips a fixed width in the world,
// so scaling an object repeats its texture instead of stretching it. Each
// piece chooses its breakpoint counts and texture layout; in the level editor
// it rebuilds whenever its world scale moves by more than 0.001 on an axis.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class Mesh;
}

class GridConstructor : public engine::Behaviour {
 public:
  // A complete rebuild from the current state.
  void CreatePlatform();

  int maxRows = 4;
  int maxColumns = 4;
  int maxColumnsX = 4;
  int maxColumnsZ = 4;
  std::vector<engine::Vector3> VertexList;
  std::vector<engine::Vector2> UV_List;
  std::vector<int> TriangleList;

  engine::Mesh* mesh() const { return _mesh.get(); }
  bool CheckLevelEditor() const { return checkLevelEditor; }

 protected:
  GridConstructor(float xBase, float yBase, float zBase, float margin, float uMargin, float vMargin)
      : _uMargin(uMargin), _vMargin(vMargin), _margin(margin), _xBase(xBase), _yBase(yBase), _zBase(zBase) {}

  void Awake() override;
  void Update() override;

  // The counts of this piece (sets maxRows, maxColumnsX, maxColumnsZ).
  virtual void CheckSize() = 0;
  // The texture coordinate of the vertex in row `row` and column `column`
  // of face `face`, with `rows` and `columns` the face's counts.
  virtual engine::Vector2 UV(int face, int row, int column, int rows, int columns) const = 0;
  // Whether the quad at (row, column) of a face is drawn (all by default).
  virtual bool DrawsQuad(int /*face*/, int /*row*/, int /*column*/, int /*rows*/, int /*columns*/) const {
    return true;
  }
  // Whether vertical rows of count 3 stand at the top less a border (else at
  // half height).
  virtual bool BorderedMiddleRow() const { return false; }
  // The world scale the build uses.
  virtual engine::Vector3 BuildScale() const;
  // The scale the editor check watches.
  virtual engine::Vector3 WatchedScale() const;
  // Before the editor's scale check (the tiles' border settings).
  virtual void BeforeEditorCheck() {}
  // When the watched scale moved.
  virtual void OnWatchedScaleChanged(const engine::Vector3& /*watched*/) {}

  // The breakpoints of an axis from its base down to 0.
  std::vector<float> Breakpoints(float base, int count, float scale) const;
  // The breakpoint count rule of the thin pieces (tile tops and ramps).
  static int ThinCount(float base, float scale, float fourAt, float step);

  void ClearMesh();
  void CalculateVertex();
  void CalculateUV();
  void CalculateTriangle();
  // First build: the piece's start order (each piece's first frame).
  void FirstBuild();
  void AddValueChangedListener();
  void onLevelEditorValueChanged(const std::string& fieldName);

  float _uMargin;
  float _vMargin;
  float _margin;
  float _xBase;
  float _yBase;
  float _zBase;
  engine::Vector3 _lastLossyScale = engine::Vector3::zero();
  bool checkLevelEditor = false;
  std::shared_ptr<engine::Mesh> _mesh;

 private:
  // Faces in order, with their row and column axes (for the vertex grid).
  void appendFace(int face, int rows, int columns);
};

// The fractional part of v (sign kept).
float Frac(float v);
