/*
 * Implements the scalar helpers that need more than one expression: rounding, angle wrapping,
 * smoothing, noise, powers of two and the sRGB curves. Repeat is the base of the angle functions,
 * which reduce a difference to the shorter way round and then work as their linear counterparts
 * do. The damping overloads without a time step read it from a replaceable function pointer, the
 * one piece of mutable state here. Noise reads a permutation table built at compile time.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

namespace {

float DefaultFrameTime() { return 1.0f / 60.0f; }

// Never null, because SetDeltaTimeSource swaps null for the default, so defaultDeltaTime can call
// it unchecked. Being atomic, it can be replaced while another thread reads it.
std::atomic<Mathf::DeltaTimeSource> g_deltaTimeSource{&DefaultFrameTime};

// The noise lattice's permutation: a fixed shuffle of 0..255, repeated once so
// lookups of i + 1 need no wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::uint32_t s = 0x9E3779B9u;
  // A Fisher-Yates shuffle from the top down, with j in 0..i. The seed and the step constants fix
  // the table, so changing either changes the noise at every place that samples it.
  for (int i = 255; i > 0; --i) {
    s = s * 1664525u + 1013904223u;
    // The low bits of such a generator repeat with short periods, so they are shifted out before
    // the modulo.
    const auto j = static_cast<std::size_t>((s >> 8) % static_cast<std::uint32_t>(i + 1));
    const std::uint8_t t = p[static_cast<std::size_t>(i)];
    p[static_cast<std::size_t>(i)] = p[j];
    p[j] = t;
  }
  std::array<std::uint8_t, 512> out{};
  for (std::size_t i = 0; i < 512; ++i) out[i] = p[i & 255];
  return out;
}

constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring noise
// cells join without visible creases; Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// One of eight gradients by the hash's low bits: x + y, -x + y, x - y, -x - y,
// x, -x, y, -y. Read from a table rather than branched on: the hashes come in
// no order a branch predictor could follow (a crowd asks for thousands a frame).
float Gradient(int hash, float x, float y) {
  static constexpr float kX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
  static constexpr float kY[8] = {1, 1, -1, -1, 0, 0, 1, -1};
  const std::size_t h = static_cast<std::size_t>(hash & 7);
  return kX[h] * x + kY[h] * y;
}

}  // namespace

// A NaN in first place is returned, while a later one is skipped because its comparison is false.
// The other list overloads share this loop.
float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (const float v : values) m = v < m ? v : m;
  return m;
}

float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (const float v : values) m = v > m ? v : m;
  return m;
}

int Mathf::Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (const int v : values) m = v < m ? v : m;
  return m;
}

int Mathf::Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (const int v : values) m = v > m ? v : m;
  return m;
}

float Mathf::Round(float f) {
  if (!std::isfinite(f)) return f;
  float r = std::floor(f);
  const float frac = f - r;  // exact for every float
  // A tie goes up only when the floor is odd: 2.5 stays at 2, while -2.5 has floor -3 and goes to
  // -2.
  if (frac > 0.5f || (frac == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
  return std::copysign(r, f);
}

// The result is not wrapped: from 350 to 10 the delta is 20, so t = 0.5 gives 360.
float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself stops overshoot and rounding drift. A negative maxDelta does not pass
  // this test and moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Keeps to the turn current is in: from 350 towards 20 by 10 the goal becomes 380 and the result
// 360. Within reach, target is returned as passed in.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
  // The comparison is strict, so the small floor is what makes 0 equal 0. Around 1000 the
  // tolerance is 0.001.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor rather than truncation brings negatives into range: -30 with length 360 gives 330. The
  // clamp absorbs rounding error and admits length itself.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 lies 1 past the turning point and gives 2.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 0.3683 against 0.3679.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the working target closer to current; the overshoot test below
  // therefore needs originalTarget. An infinite maxSpeed leaves change as it is.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // At the target the spring is at rest (also on a paused frame with deltaTime 0).
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, defaultDeltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Moves the target to its nearest equivalent angle, so 350 towards 10 aims at 370; the result
  // can lie outside 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, defaultDeltaTime());
}

void Mathf::SetDeltaTimeSource(DeltaTimeSource source) {
  g_deltaTimeSource.store(source != nullptr ? source : &DefaultFrameTime);
}

float Mathf::defaultDeltaTime() { return g_deltaTimeSource.load()(); }

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Lattice cells repeat every 256 units; wrap in double so huge inputs stay defined.
  const auto xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
  const auto yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  const auto at = [](int i) { return static_cast<int>(kPerm[static_cast<std::size_t>(i)]); };
  // Both hashes reach at most 255 + 255 = 510, so a + 1 and b + 1 stay within the 512 entries.
  const int a = at(xi) + yi;
  const int b = at(xi + 1) + yi;
  const float n00 = Gradient(at(a), dx, dy);
  const float n10 = Gradient(at(b), dx - 1.0f, dy);
  const float n01 = Gradient(at(a + 1), dx, dy - 1.0f);
  const float n11 = Gradient(at(b + 1), dx - 1.0f, dy - 1.0f);
  const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
  return Clamp01(0.5f + 0.5f * n);
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  // Subtracting 1 first lets a power of two map to itself: 8 becomes 7, fills to 7 and returns 8,
  // while 9 returns 16. Above 2^30 no int can hold the answer, hence INT_MIN.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return v >= 0x7FFFFFFFu ? INT_MIN : static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  const int next = NextPowerOfTwo(value);
  if (next == INT_MIN) return 1 << 30;
  const int prev = next >> 1;
  // Ties go up: 12 is 4 away from both 8 and 16 and gives 16.
  return (value - prev < next - value) ? prev : next;
}

float Mathf::GammaToLinearSpace(float value) {
  if (value <= 0.04045f) return value / 12.92f;
  if (value < 1.0f) return std::pow((value + 0.055f) / 1.055f, 2.4f);
  // HDR values leave the sRGB curve for a plain 2.2 power; both meet at 1.
  return std::pow(value, 2.2f);
}

float Mathf::LinearToGammaSpace(float value) {
  if (value <= 0.0f) return 0.0f;
  if (value <= 0.0031308f) return 12.92f * value;
  if (value < 1.0f) return 1.055f * std::pow(value, 0.4166667f) - 0.055f;
  return std::pow(value, 0.45454545f);
}

}  // namespace engine
