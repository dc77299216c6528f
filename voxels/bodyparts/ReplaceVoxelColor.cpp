/*
 * Recolours voxels by overwriting them in a volume's current frame and then rebuilding the chunks,
 * which is skipped when nothing matched. ReplaceVoxelColor handles one volume and compares with a
 * tolerance, while ReplaceVoxelColorsInChildren gathers the volumes of a whole hierarchy and
 * compares exact bytes. Both go through forEachActive, so voxels that are not Active keep their
 * colour.
 */
#include "voxels/bodyparts/ReplaceVoxelColor.h"

#include <cmath>

#include "core/BehaviourUpdateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/ReplaceVoxelColorOnDeath.h"

using Cubrix::Voxel;
using Cubrix::VoxelState;

namespace {
// Compares a byte channel with a 0 to 1 channel. The tolerance of 0.01 is about two and a half
// byte steps: 0.5 matches the bytes 125 to 130, but not 124 or 131.
bool near(std::uint8_t byte, float channel) { return std::fabs(static_cast<float>(byte) / 255.0f - channel) < 0.01f; }

// Every Active voxel of the frame, x outermost, then y, then z.
template <class Fn>
void forEachActive(const Cubrix::Frame& frame, Fn fn) {
  for (int x = 0; x < frame.XSize; ++x)
    for (int y = 0; y < frame.YSize; ++y)
      for (int z = 0; z < frame.ZSize; ++z) {
        const auto v = frame.GetVoxelAtArrayPosition(x, y, z);
        if (v && v->Active()) fn(x, y, z, *v);
      }
}

// Collects parents before children. An inactive object ends the descent, so volumes below it are
// left out too; a null root yields nothing.
void collectVolumes(engine::Transform* t, std::vector<Cubrix::Volume*>& out) {
  if (t == nullptr || !t->gameObject()->activeInHierarchy()) return;
  if (auto* v = t->gameObject()->GetComponent<Cubrix::Volume>()) out.push_back(v);
  for (engine::Transform* child : t->children()) collectVolumes(child, out);
}
}  // namespace

// Works on the current frame alone and returns false for a volume without frames. With
// replaceImmediately the chunks are rebuilt within this call, otherwise the rebuild is left for
// the next frame.
bool ReplaceVoxelColor::ReplaceColors(Cubrix::Volume& volume, const engine::Color& oldColor,
                                      const engine::Color& newColor, bool replaceImmediately) {
  if (volume.NumFrames() == 0) return false;
  const engine::Color32 replacement(newColor);
  Cubrix::Frame& frame = volume.GetCurrentFrame();
  bool changed = false;
  forEachActive(frame, [&](int x, int y, int z, const Voxel& v) {
    if (!near(v.Color.r, oldColor.r) || !near(v.Color.g, oldColor.g) || !near(v.Color.b, oldColor.b)) return;
    // Writes a whole new voxel with value 0, so the old voxel's value is not carried over.
    frame.SetVoxelAtArrayPosition(x, y, z, Voxel(VoxelState::Active, 0, replacement));
    changed = true;
  });
  if (changed) {
    if (replaceImmediately)
      frame.UpdateAllChunks();
    else
      frame.UpdateAllChunksNextFrame();
  }
  return changed;
}

void ReplaceVoxelColor::CopyValuesFrom(const ReplaceVoxelColorOnDeath& existingDeathReplacer) {
  Old = existingDeathReplacer.Old;
  New = existingDeathReplacer.New;
  ReplaceColorOnStart = existingDeathReplacer.ReplaceColorOnStart;
}

void ReplaceVoxelColor::Start() {
  if (!ReplaceColorOnStart) return;
  if (auto* volume = gameObject()->GetComponent<Cubrix::Volume>()) ReplaceColors(*volume, Old, New, false);
  BehaviourUpdateManager::Instance()->UpdateNextFrame();
}

void ReplaceVoxelColorsInChildren::ReplaceColors() { ReplaceColorsStatic(transform(), ColorsToReplace); }

// Changes the list and not the voxels: a later ReplaceColors applies it, still searching for each
// pair's Old. With pure blue as newColor, a New of (128, 0, 0) becomes (0, 0, 128), while a grey
// New has no saturation and stays grey.
void ReplaceVoxelColorsInChildren::HueShiftTargetColorsTo(const engine::Color& newColor) {
  float hue = 0.0f;
  float ignoredSaturation = 0.0f;
  float ignoredBrightness = 0.0f;
  engine::Color::RGBToHSV(newColor, hue, ignoredSaturation, ignoredBrightness);
  for (ColorPair& pair : ColorsToReplace) {
    float oldHue = 0.0f;
    float saturation = 0.0f;
    float brightness = 0.0f;
    engine::Color::RGBToHSV(pair.New, oldHue, saturation, brightness);
    engine::Color shifted = engine::Color::HSVToRGB(hue, saturation, brightness, false);
    // The HSV values carry no alpha, so it is taken over from the previous New.
    shifted.a = static_cast<engine::Color>(pair.New).a;
    pair.New = engine::Color32(shifted);
  }
}

void ReplaceVoxelColorsInChildren::ReplaceColorsStatic(engine::Transform* root, const std::vector<ColorPair>& pairs) {
  std::vector<Cubrix::Volume*> volumes;
  collectVolumes(root, volumes);
  for (Cubrix::Volume* volume : volumes) {
    if (volume->NumFrames() == 0) continue;
    Cubrix::Frame& frame = volume->GetCurrentFrame();
    bool changed = false;
    forEachActive(frame, [&](int x, int y, int z, const Voxel& v) {
      // The search does not stop at the first hit, which is what lets the last matching pair win.
      // As a voxel is written once, the pairs A to B and B to A swap two colours in a single pass.
      const ColorPair* match = nullptr;
      for (const ColorPair& pair : pairs)  // against the colour before this step: no chaining
        if (pair.Old.r == v.Color.r && pair.Old.g == v.Color.g && pair.Old.b == v.Color.b) match = &pair;
      if (match == nullptr) return;
      frame.SetVoxelAtArrayPosition(x, y, z, Voxel(VoxelState::Active, 0, match->New));
      changed = true;
    });
    if (changed) frame.UpdateAllChunks();
  }
}
