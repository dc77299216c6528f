/*
 * Decides how finely the faces of a floor tile are cut and which texture coordinate each grid
 * point gets. CheckSize turns the tile's scale into row and column counts, and UV then picks a
 * coordinate from a table that fits those counts. The full and the split tile work from a stored
 * scale, which has to be set before a build, while the thin top reads its transform directly.
 * Borders keep their texture width near the edges as the middle takes up the change in size.
 */
#include "levels/geometry/TileConstructors.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(TileFullConstructor, void,
                                  ({VORNAK_FIELD(TileFullConstructor, DontStretch, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(TileFullConstructor, Scale, IncludeInLevelEditor::Plain())}),
                                  ({}))

int TileCount(float base, float scale, float collapseThreshold, float marginSetting) {
  // With the default settings 3 and 4.57 the limits are about 4.27 / scale and 2.80 / scale. A
  // base of 6.4 therefore gives 4 at scale 1, 3 at scale 0.5 and 2 at scale 0.4. The second test
  // sits inside the first, so it can only lower a count that is already 3.
  int count = 4;
  if (base < (2.0f / collapseThreshold) / scale * 6.4f) {
    count = 3;
    if (base < (2.0f / marginSetting) / scale * 6.4f) count = 2;
  }
  return count;
}

// ---------------------------------------------------------------- full tile

void TileFullConstructor::Start() {
  // CheckSize, UV and BuildScale read this copy and not the transform, so it must be filled before
  // CreatePlatform.
  _lossyScale = transform()->lossyScale();
  CreatePlatform();
  _lastLossyScale = transform()->lossyScale();
  checkLevelEditor = GameFlowManager::IsInEditorMode();
  AddValueChangedListener();
}

void TileFullConstructor::BeforeEditorCheck() {
  // The remembered setting starts at 0, so the first call with the default 4.57 gets through. All
  // three margins derive from the one setting and must change together, since UV divides one by
  // another.
  if (_marginSetting == _lastMarginSetting) return;
  _lastMarginSetting = _marginSetting;
  _vMargin = 1.0f / _marginSetting;
  _uMargin = 1.0f / _marginSetting;
  _margin = 6.4f / _marginSetting;
}

void TileFullConstructor::CheckSize() {
  maxRows = TileCount(_yBase, _lossyScale.y, _collapseThreshold, _marginSetting);
  maxColumnsX = TileCount(_xBase, _lossyScale.x, _collapseThreshold, _marginSetting);
  maxColumnsZ = TileCount(_zBase, _lossyScale.z, _collapseThreshold, _marginSetting);
}

float TileFullConstructor::calculateCeiling(float v) const {
  const float t = v / (Scale > 0.0f ? Scale : 1.0f);
  if (DontStretch) return t;
  // Rounds up with a tolerance of 0.001, so a scale that is a hair above a whole number gains no
  // extra repeat: 2.0005 gives 2, and 2.3 gives 3. Lengths near zero still give one repeat.
  return std::trunc(t - 0.001f) + 1.0f;
}

engine::Vector2 TileFullConstructor::UV(int face, int row, int column, int rows, int columns) const {
  const engine::Vector3 s = _lossyScale;
  // The margin setting cancels out here, leaving the world height divided by 6.4: a base of 0.64
  // at scale 10 gives 1.
  const float h = _vMargin * s.y * _yBase / _margin;
  // Widens the inset by the same factor that squeezes whole repeats into a fractional length. With
  // Frac as the fractional part, a scale of 1.5 holds 2 repeats, and the inset grows from 0.219 to
  // 0.219 * 2 / 1.5 = 0.292, so the border keeps its world width.
  const float ix = _uMargin + (1.0f - Frac(s.x)) * _uMargin / s.x;
  const float iz = _uMargin + (1.0f - Frac(s.z)) * _uMargin / s.z;
  const float jz = _vMargin + (1.0f - Frac(s.z)) * _vMargin / s.z;
  const float jh = _vMargin + (1.0f - Frac(h)) * _vMargin / h;

  const bool alongZ = face >= 4;
  const float cs = alongZ ? s.z : s.x;
  const float ci = alongZ ? iz : ix;
  float u = 0.0f;
  switch (columns) {
    case 4: {
      const float r = calculateCeiling(cs);
      const float us[4] = {0.0f, ci, r - ci, r};
      u = us[column];
      break;
    }
    case 3: {
      const float us[3] = {0.0f, 0.5f, calculateCeiling(cs)};
      u = us[column];
      break;
    }
    default: u = column == 0 ? 0.0f : _uMargin - 0.05f;
  }
  float v = 0.0f;
  // On faces 0 and 1 the rows run along z; on the others they run along the height, so the repeats
  // come from h.
  if (face <= 1) {
    const float r = calculateCeiling(s.z);
    switch (rows) {
      case 4: {
        const float vs[4] = {r, r - jz, jz, 0.0f};
        v = vs[row];
        break;
      }
      case 3: {
        const float vs[3] = {r, 0.5f, 0.0f};
        v = vs[row];
        break;
      }
      default: v = row == 0 ? _vMargin - 0.05f : 0.0f;
    }
  } else {
    const float r = calculateCeiling(h);
    switch (rows) {
      case 4: {
        const float vs[4] = {r, r - jh, jh, 0.0f};
        v = vs[row];
        break;
      }
      case 3: {
        const float vs[3] = {r, 0.5f, 0.0f};
        v = vs[row];
        break;
      }
      // Two rows show just the top border strip: at scale 1 and base 0.64, h is 0.1 and v runs
      // from 1 down to 0.781.
      default: v = row == 0 ? r : std::ceil(h) - _vMargin;
    }
  }
  return engine::Vector2(u, v);
}

// ---------------------------------------------------------------- frame and centre

void TileMultiConstructor::Start() {
  checkLevelEditor = GameFlowManager::IsInEditorMode();
  _lossyScale = WatchedScale();
  _lastLossyScale = transform()->lossyScale();
  CreatePlatform();
}

engine::Vector3 TileMultiConstructor::WatchedScale() const {
  // The centre object measures its parent, so that its counts and coordinates agree with a frame
  // of that scale and the two halves meet.
  if (I_AmCenter && transform()->parent() != nullptr) return transform()->parent()->lossyScale();
  return transform()->lossyScale();
}

void TileMultiConstructor::BeforeEditorCheck() {
  if (_marginSetting == _lastMarginSetting) return;
  _lastMarginSetting = _marginSetting;
  _vMargin = 1.0f / _marginSetting;
  _uMargin = 1.0f / _marginSetting;
  _margin = 6.4f / _marginSetting;
}

void TileMultiConstructor::CheckSize() {
  maxRows = TileCount(_yBase, _lossyScale.y, _collapseThreshold, _marginSetting);
  maxColumnsX = TileCount(_xBase, _lossyScale.x, _collapseThreshold, _marginSetting);
  maxColumnsZ = TileCount(_zBase, _lossyScale.z, _collapseThreshold, _marginSetting);
}

engine::Vector2 TileMultiConstructor::UV(int face, int row, int column, int rows, int columns) const {
  const engine::Vector3 s = _lossyScale;
  const float cx = std::ceil(s.x);
  const float cz = std::ceil(s.z);
  const float ch = std::ceil(_vMargin * s.y * _yBase / _margin);
  // Insets here stay at the plain margin while the repeats round up: a scale of 2.5 gives u values
  // of 0, 0.219, 2.781 and 3.
  const float c = face >= 4 ? cz : cx;
  float u = 0.0f;
  switch (columns) {
    case 4: {
      const float us[4] = {0.0f, _uMargin, c - _uMargin, c};
      u = us[column];
      break;
    }
    case 3: {
      const float us[3] = {0.0f, 0.5f, c};
      u = us[column];
      break;
    }
    default: u = column == 0 ? 0.0f : _uMargin - 0.05f;
  }
  float v = 0.0f;
  const float top = face <= 1 ? cz : ch;
  switch (rows) {
    case 4: {
      const float vs[4] = {top, top - _vMargin, _vMargin, 0.0f};
      v = vs[row];
      break;
    }
    case 3: {
      const float vs[3] = {top, 0.5f, 0.0f};
      v = vs[row];
      break;
    }
    default:
      if (face <= 1) {
        v = row == 0 ? _vMargin - 0.05f : 0.0f;
      } else {
        v = row == 0 ? ch : ch - _vMargin;
      }
  }
  return engine::Vector2(u, v);
}

// The middle panel of a face with four rows and four columns belongs to the
// centre object; the frame object draws everything else.
bool TileMultiConstructor::DrawsQuad(int, int row, int column, int rows, int columns) const {
  // On a face with fewer than four rows or columns no quad counts as the middle, so the frame
  // draws it whole and the centre object adds nothing there.
  const bool middle = rows == 4 && columns == 4 && row == 1 && column == 1;
  return middle == I_AmCenter;
}

// ---------------------------------------------------------------- thin top

void TileTopConstructor::CheckSize() {
  const engine::Vector3 s = transform()->lossyScale();
  // The row count is fixed, but x and z have different limits and can end up with different column
  // counts. UV reads both column counts, so this has to run first.
  maxRows = 2;
  maxColumnsX = ThinCount(_xBase, s.x, 0.43763673f, 0.21881837f);
  maxColumnsZ = ThinCount(_zBase, s.z, 0.6666667f, 0.33333334f);
}

engine::Vector2 TileTopConstructor::UV(int face, int row, int column, int rows, int columns) const {
  const engine::Vector3 s = transform()->lossyScale();
  const float g = std::ceil(s.z);
  const float f = std::ceil(s.x);
  // Unlike g, this goes up by one on whole numbers too: a z scale of 2 gives 3 here and 2 in g.
  // The inset j below follows c1, not g, because both serve faces 0 and 1.
  const float c1 = std::trunc(s.z) + 1.0f;
  const float j = _vMargin + _vMargin * (1.0f - Frac(s.z)) / s.z;
  const auto topU = [&](int count) {
    switch (count) {
      case 4: {
        const float us[4] = {0.0f, _uMargin, f - _uMargin, f};
        return us[column];
      }
      case 3: {
        const float us[3] = {0.0f, 0.05f, 0.1f};
        return us[column];
      }
      default: return column == 0 ? 0.0f : 0.1f;
    }
  };
  switch (face) {
    case 0:
    case 1: {
      float v = 0.0f;
      switch (rows) {
        case 4: {
          const float vs[4] = {c1, c1 - j, j, 0.0f};
          v = vs[row];
          break;
        }
        case 3: {
          const float vs[3] = {c1, 0.5f, 0.0f};
          v = vs[row];
          break;
        }
        default: v = row == 0 ? c1 : 0.9f;
      }
      return engine::Vector2(topU(columns), v);
    }
    case 2: {
      // The strip is half a border high and is taken from the opposite end of the texture when z
      // has fewer than four columns.
      const bool shortZ = maxColumnsZ < 4;
      const float v = row == 0 ? (shortZ ? 1.0f - _vMargin * 0.5f : _vMargin * 0.5f) : (shortZ ? 1.0f : 0.0f);
      return engine::Vector2(topU(columns), v);
    }
    case 3: {
      const float v = row == 0 ? 1.0f - _vMargin * 0.5f : 1.0f;
      float u = 0.0f;
      switch (columns) {
        case 4: {
          const float us[4] = {f, f - _uMargin, _uMargin, 0.0f};
          u = us[column];
          break;
        }
        case 3: {
          const float us[3] = {f, 0.95f, 0.9f};
          u = us[column];
          break;
        }
        default: u = column == 0 ? f : 0.9f;
      }
      return engine::Vector2(u, v);
    }
    case 4: {
      // On faces 4 and 5 the axes swap: the row picks u across the strip and the column picks v
      // along it. Face 4 counts v down from g, and face 5 counts it up from 0.
      const float u = row == 0 ? _uMargin * 0.5f : 0.0f;
      float v = 0.0f;
      switch (columns) {
        case 4: {
          const float vs[4] = {g, g - _vMargin, _vMargin, 0.0f};
          v = vs[column];
          break;
        }
        case 3: {
          const float vs[3] = {g, 0.5f, 0.0f};
          v = vs[column];
          break;
        }
        default: v = column == 0 ? g : g - 0.1f;
      }
      return engine::Vector2(u, v);
    }
    default: {
      const bool shortX = maxColumnsX < 4;
      const float u = row == 0 ? (shortX ? _uMargin * 0.5f : 1.0f - _uMargin * 0.5f) : (shortX ? 0.0f : 1.0f);
      float v = 0.0f;
      switch (columns) {
        case 4: {
          const float vs[4] = {0.0f, _vMargin, g - _vMargin, g};
          v = vs[column];
          break;
        }
        case 3: {
          const float vs[3] = {0.0f, 0.5f, g};
          v = vs[column];
          break;
        }
        default: v = column == 0 ? 0.0f : 0.1f;
      }
      return engine::Vector2(u, v);
    }
  }
}
