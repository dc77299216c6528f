/*
 * Keeps three views of each replicated value: the slot that setters write, the copy from the last
 * sweep, and a smoothed value for display. On the owner, changes set bits in a pending mask, and
 * the sweep turns those bits into a list of indices that differ from the last copy. SweepStates
 * pulls bound transforms first, then sweeps, then runs callbacks, so movement of a bound object
 * goes out in the same pass. On a receiver, ReadEntityUpdate reports each value it has read
 * through Applied, which starts a blend or snaps. Ticks then advance the blend, and the getters
 * and bound transforms read from it.
 */
#include "engine/net/NetState.h"

#include <algorithm>
#include <cmath>

#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"

#include "engine/core/Transform.h"

namespace engine::net {
namespace {

bool ValueKind(PropertyKind kind) { return kind != PropertyKind::String && kind != PropertyKind::ProtocolToken; }

// Strings and tokens have no copy in the last-sent slots to compare with, so a pending mark alone
// counts as a change for them.
bool SlotChanged(const PropertyDescriptor& d, const PropertySlot& before, const PropertySlot& after) {
  switch (d.kind) {
    case PropertyKind::Bool:
    case PropertyKind::Int: return before.i != after.i;
    // NaN equals nothing, itself included, so a pending NaN always counts as changed; 0 and -0
    // count as equal.
    case PropertyKind::Float: return !(before.f == after.f);
    case PropertyKind::Vector: return VectorChanged(before.v, after.v);
    case PropertyKind::Quaternion: return QuaternionChanged(before.q, after.q);
    case PropertyKind::Transform:
      return VectorChanged(before.v, after.v) || (d.transformRotation && QuaternionChanged(before.q, after.q));
    case PropertyKind::NetworkId: return before.id != after.id;
    case PropertyKind::String:
    case PropertyKind::ProtocolToken: return true;
  }
  return true;
}

// Copies the values the change tests compare (strings and tokens are tested by identity).
void CopyNumeric(PropertySlot& to, const PropertySlot& from) {
  to.i = from.i;
  to.f = from.f;
  to.id = from.id;
  to.v = from.v;
  to.q = from.q;
}

// The result lies within -180 to 180. From 350 to 10 the difference is -340, which wraps to 20;
// from 10 to 350 it is 340, which wraps to -20.
float DeltaAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
  // A quaternion and its negation are the same rotation. Flipping b when the dot product is
  // negative makes the blend take the shorter arc.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = Quaternion(-b.x, -b.y, -b.z, -b.w);
  Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // After the flip the two no longer point apart, so the sum vanishes only when an input is itself
  // near zero. Returning b avoids dividing by that length.
  if (length < 1e-12f) return b;
  return Quaternion(q.x / length, q.y / length, q.z / length, q.w / length);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

float Distance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// The pending mask holds one bit per property, rounded up to whole words: 70 properties need (70 +
// 63) / 64 = 2. The smoothing list is built here once, and only floats, vectors and transforms
// enter it, even if another kind is flagged for interpolation.
NetState::NetState(const TypeDescriptor& meta)
    : NetObject(meta),
      _pending(static_cast<std::size_t>((meta.propertyCount() + 63) / 64), 0),
      _sent(static_cast<std::size_t>(meta.propertyCount())),
      _callbackOf(static_cast<std::size_t>(meta.propertyCount()), -1) {
  for (const auto& property : meta.properties()) {
    if (!property.interpolate) continue;
    if (property.kind != PropertyKind::Float && property.kind != PropertyKind::Transform &&
        property.kind != PropertyKind::Vector)
      continue;
    Smoothing s;
    s.index = property.wireIndex;
    _smoothing.push_back(s);
  }
}

NetState::~NetState() = default;

bool NetState::AddCallback(std::string_view property, Callback callback) {
  std::size_t list = _callbacks.size();
  for (std::size_t i = 0; i < _callbacks.size(); ++i)
    if (_callbacks[i].name == property) list = i;
  if (list == _callbacks.size()) {
    bool found = false;
    for (const auto& d : meta().properties()) {
      if (d.name != property) continue;
      // Several properties may share a name, as array elements do, so the scan goes on and points
      // them all at the one list.
      _callbackOf[static_cast<std::size_t>(d.wireIndex)] = static_cast<int>(list);
      found = true;
    }
    if (!found) return false;
    _callbacks.push_back(CallbackList{std::string(property), {}});
  }
  _callbacks[list].callbacks.push_back(std::move(callback));
  return true;
}

// Removes one matching callback per call, so one added twice still runs once. An emptied list
// stays, because _callbackOf refers to lists by position.
void NetState::RemoveCallback(std::string_view property, const Callback& callback) {
  for (auto& list : _callbacks) {
    if (list.name != property) continue;
    const auto it = std::find(list.callbacks.begin(), list.callbacks.end(), callback);
    if (it != list.callbacks.end()) list.callbacks.erase(it);
  }
}

bool NetState::IsPending(int index) const {
  return (_pending[static_cast<std::size_t>(index >> 6)] >> (index & 63)) & 1u;
}

bool NetState::IsPending(std::string_view property) const {
  for (const auto& d : meta().properties())
    if (d.name == property && IsPending(d.wireIndex)) return true;
  return false;
}

void NetState::PropertyChanged(int index) {
  _pending[static_cast<std::size_t>(index >> 6)] |= std::uint64_t{1} << (index & 63);
}

void NetState::Sweep(std::vector<int>& changed) {
  changed.clear();
  for (std::size_t word = 0; word < _pending.size(); ++word) {
    std::uint64_t bits = _pending[word];
    // The word is emptied before the tests, so a value set back to what was last sent loses its
    // mark. A setter called from a callback after the sweep marks the property for the next one.
    _pending[word] = 0;
    while (bits) {
      const int bit = __builtin_ctzll(bits);
      bits &= bits - 1;
      const int index = static_cast<int>(word * 64) + bit;
      const auto& d = meta().property(index);
      PropertySlot& sent = _sent[static_cast<std::size_t>(index)];
      const PropertySlot& now = slot(index);
      if (!SlotChanged(d, sent, now)) continue;
      if (ValueKind(d.kind)) CopyNumeric(sent, now);
      changed.push_back(index);
    }
  }
}

void NetState::InvokeCallbacks(int index) {
  const int list = _callbackOf[static_cast<std::size_t>(index)];
  if (list < 0) return;
  // Index loop: a callback may add callbacks to the same list.
  auto& callbacks = _callbacks[static_cast<std::size_t>(list)].callbacks;
  for (std::size_t i = 0; i < callbacks.size(); ++i) {
    // Runs a copy, since a callback that adds to this list may reallocate it while the call is in
    // progress.
    const Callback callback = callbacks[i];
    callback();
  }
}

NetState::Smoothing* NetState::FindSmoothing(int index) {
  for (auto& s : _smoothing)
    if (s.index == index) return &s;
  return nullptr;
}

const NetState::Smoothing* NetState::FindSmoothing(int index) const {
  for (const auto& s : _smoothing)
    if (s.index == index) return &s;
  return nullptr;
}

void NetState::Applied(int index, bool smooth) {
  // Keep the sent copy in step so an owner that later takes over starts clean.
  const PropertySlot& now = slot(index);
  CopyNumeric(_sent[static_cast<std::size_t>(index)], now);
  Smoothing* s = FindSmoothing(index);
  if (!s) return;
  const PropertyDescriptor& d = meta().property(index);
  const bool first = s->t < 0.0f;
  // The new blend starts from the value now shown, not from the old target. With a blend from 0 to
  // 10 standing at 5, a new value of 20 continues from 5.
  s->fromF = s->currentF;
  s->fromV = s->currentV;
  s->fromQ = s->currentQ;
  s->toF = now.f;
  s->toV = now.v;
  s->toQ = now.q;
  s->t = 0.0f;
  bool snap = !smooth || first;
  // Zero turns the distance test off. Vectors and transforms are judged by position alone, so a
  // large turn by itself still blends.
  if (d.snapMagnitude > 0.0f) {
    if (d.kind == PropertyKind::Float) {
      const float delta = d.isAngle ? DeltaAngle(s->fromF, s->toF) : s->toF - s->fromF;
      snap = snap || std::fabs(delta) > d.snapMagnitude;
    } else {
      snap = snap || Distance(s->fromV, s->toV) > d.snapMagnitude;
    }
  }
  if (snap) {
    s->currentF = s->fromF = s->toF;
    s->currentV = s->fromV = s->toV;
    s->currentQ = s->fromQ = s->toQ;
    s->t = 1.0f;
  }
}

// Adds the fraction to t until it reaches 1, so 0.25 per tick ends a blend in four ticks. Negative
// t, with nothing received, is skipped. An angle going from 350 to 10 reads 10 - 20 * 0.75 = -5 at
// t = 0.25, so smoothed angles can leave the 0 to 360 range.
void NetState::AdvanceSmoothing(float fraction) {
  for (auto& s : _smoothing) {
    if (s.t >= 1.0f || s.t < 0.0f) continue;
    s.t = std::min(1.0f, s.t + fraction);
    const PropertyDescriptor& d = meta().property(s.index);
    if (d.kind == PropertyKind::Float) {
      // Angles go the short way and land exactly on the received value.
      s.currentF = d.isAngle ? s.toF - DeltaAngle(s.fromF, s.toF) * (1.0f - s.t) : s.fromF + (s.toF - s.fromF) * s.t;
    } else {
      s.currentV = Lerp(s.fromV, s.toV, s.t);
      s.currentQ = Nlerp(s.fromQ, s.toQ, s.t);
    }
  }
}

// Until a first value has been applied, the blend holds nothing useful, so the raw slot is
// returned.
float NetState::GetFloat(int index) const {
  if (_smooth)
    if (const Smoothing* s = FindSmoothing(index)) return s->t < 0.0f ? slot(index).f : s->currentF;
  return slot(index).f;
}

Vector3 NetState::TransformPosition(int index) const {
  if (_smooth)
    if (const Smoothing* s = FindSmoothing(index); s && s->t >= 0.0f) return s->currentV;
  return slot(index).v;
}

Quaternion NetState::TransformRotation(int index) const {
  if (_smooth)
    if (const Smoothing* s = FindSmoothing(index); s && s->t >= 0.0f) return s->currentQ;
  return slot(index).q;
}

// Rotation is stored in any case, but it marks the slot pending only when the property replicates
// rotation.
void NetState::SetTransform(int index, const Vector3& position, const Quaternion& rotation) {
  PropertySlot& s = slot(index);
  const bool changed =
      VectorChanged(s.v, position) || (meta().property(index).transformRotation && QuaternionChanged(s.q, rotation));
  s.v = position;
  s.q = rotation;
  if (changed) PropertyChanged(index);
}

// Keeps at most one binding per slot. Passing null empties an existing entry, which the pull and
// push loops then skip.
void NetState::BindTransform(int index, Transform* transform) {
  for (auto& b : _bindings) {
    if (b.index != index) continue;
    b.transform = Ref<Transform>(transform);
    return;
  }
  if (transform) _bindings.push_back(Binding{index, Ref<Transform>(transform)});
}

Transform* NetState::boundTransform(int index) const {
  for (const auto& b : _bindings)
    if (b.index == index) return b.transform.get();
  return nullptr;
}

void NetState::PullBoundTransforms() {
  for (const auto& b : _bindings)
    if (Transform* t = b.transform.get()) SetTransform(b.index, t->localPosition(), t->localRotation());
}

// Goes through the smoothed getters, so on a proxy the object follows the blend. Its rotation is
// left alone when the property does not replicate it.
void NetState::PushBoundTransforms() const {
  for (const auto& b : _bindings) {
    Transform* t = b.transform.get();
    if (!t) continue;
    t->SetLocalPosition(TransformPosition(b.index));
    if (meta().property(b.index).transformRotation) t->SetLocalRotation(TransformRotation(b.index));
  }
}

void NetState::ClearValues() {
  NetObject::ClearValues();
  std::fill(_pending.begin(), _pending.end(), 0);
  for (auto& s : _sent) CopyNumeric(s, PropertySlot{});
  for (auto& list : _callbacks) list.callbacks.clear();
  _callbacks.clear();
  std::fill(_callbackOf.begin(), _callbackOf.end(), -1);
  for (auto& s : _smoothing) {
    // The index must outlive the reset, because only the constructor fills this list.
    const int index = s.index;
    s = Smoothing{};
    s.index = index;
    s.t = -1.0f;  // nothing received yet: the first value snaps
  }
  _bindings.clear();
  _smooth = false;
  _entity = nullptr;
}

}  // namespace engine::net
