#pragma once
// The floor tiles: a box of six grid faces with border strips and whole-number
// texture repeats (TileFullConstructor), the same box split into a frame and
// a centre object (TileMultiConstructor), and a thin top with its own layout
// (TileTopConstructor). Base 6.4 x 0.64 x 6.4; borders of 6.4 / 4.57 world units.

#include "levels/geometry/GridConstructor.h"

class TileFullConstructor : public GridConstructor, public IHasLevelEditorFields {
 public:
  TileFullConstructor() : GridConstructor(6.4f, 0.64f, 6.4f, 1.4004376f, 0.21881837f, 0.21881837f) {}

  float _collapseThreshold = 3.0f;
  float _marginSetting = 4.57f;
  bool DontStretch = false;
  float Scale = 1.0f;

  // The number of texture repeats over a length v.
  float calculateCeiling(float v) const;
  void SetYBase(float yBase) { _yBase = yBase; }
  VORNAK_LEVEL_EDITOR_FIELDS(TileFullConstructor)

 protected:
  void Start() override;
  void CheckSize() override;
  engine::Vector2 UV(int face, int row, int column, int rows, int columns) const override;
  engine::Vector3 BuildScale() const override { return _lossyScale; }
  void BeforeEditorCheck() override;
  void OnWatchedScaleChanged(const engine::Vector3& watched) override { _lossyScale = watched; }

  float _lastMarginSetting = 0.0f;
  engine::Vector3 _lossyScale = engine::Vector3::one();
};

class TileMultiConstructor : public GridConstructor {
 public:
  TileMultiConstructor() : GridConstructor(6.4f, 0.64f, 6.4f, 1.4004376f, 0.21881837f, 0.21881837f) {}

  float _collapseThreshold = 3.0f;
  float _marginSetting = 4.57f;
  bool I_AmCenter = false;
  void SetYBase(float yBase) { _yBase = yBase; }

 protected:
  void Start() override;
  void CheckSize() override;
  engine::Vector2 UV(int face, int row, int column, int rows, int columns) const override;
  bool DrawsQuad(int face, int row, int column, int rows, int columns) const override;
  engine::Vector3 BuildScale() const override { return _lossyScale; }
  engine::Vector3 WatchedScale() const override;
  void BeforeEditorCheck() override;
  void OnWatchedScaleChanged(const engine::Vector3& watched) override { _lossyScale = watched; }

  float _lastMarginSetting = 0.0f;
  engine::Vector3 _lossyScale = engine::Vector3::one();
};

class TileTopConstructor : public GridConstructor {
 public:
  TileTopConstructor() : GridConstructor(6.4f, 0.64f, 6.4f, 1.4004376f, 0.21881837f, 0.21881837f) {}

 protected:
  void Start() override { FirstBuild(); }
  void CheckSize() override;
  engine::Vector2 UV(int face, int row, int column, int rows, int columns) const override;
  bool BorderedMiddleRow() const override { return true; }
};

// The breakpoint counts of the tiles: an axis shorter than 12.8 / collapse
// threshold loses its insets, one shorter than two borders keeps its ends only.
int TileCount(float base, float scale, float collapseThreshold, float marginSetting);
