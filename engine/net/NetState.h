#pragma once
// The replicated state of an entity: typed properties in wire order with
// change callbacks by property name. The owner's setters mark a property
// pending when the kind's change test says it changed; at each send the
// pending properties whose value still differs from the last sent one become
// dirty for every connection (so a change undone within one send interval
// sends nothing) and their callbacks run. Receivers apply values and run the
// callbacks of each applied property; proxies smooth interpolated floats
// (angles the short way round) and transform slots.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/net/NetObject.h"

namespace engine::net {

class NetEntity;

class NetState : public NetObject {
 public:
  using Callback = Delegate<void()>;

  explicit NetState(const TypeDescriptor& meta);
  ~NetState() override;

  NetEntity* entity() const { return _entity; }

  // Change callbacks by property name ("Health", "Voxels[]" for every element).
  // False when the state has no property of that name.
  bool AddCallback(std::string_view property, Callback callback);
  void RemoveCallback(std::string_view property, const Callback& callback);

  // Whether a setter changed the property since the last send.
  bool IsPending(int index) const;
  bool IsPending(std::string_view property) const;

  // Proxies read interpolated floats smoothed.
  float GetFloat(int index) const override;

  // Transform slots: the replicated pose (smoothed on proxies).
  Vector3 TransformPosition(int index) const;
  Quaternion TransformRotation(int index) const;
  // The owner writes the slot (from the bound object, or by hand without one).
  void SetTransform(int index, const Vector3& position, const Quaternion& rotation);
  // Binds a transform slot to an object's transform: the owner reads the pose
  // from it, other peers write the replicated pose to it. Null unbinds.
  void BindTransform(int index, Transform* transform);
  Transform* boundTransform(int index) const;

  void ClearValues() override;

 protected:
  void PropertyChanged(int index) override;

 private:
  friend class NetEntity;
  friend class NetSession;
  friend struct NetSessionDetail;

  struct Smoothing {
    int index = -1;
    float fromF = 0, toF = 0, currentF = 0;
    Vector3 fromV, toV, currentV;
    Quaternion fromQ, toQ, currentQ;
    float t = 1.0f;
  };
  struct CallbackList {
    std::string name;
    std::vector<Callback> callbacks;
  };
  struct Binding {
    int index = -1;
    Ref<Transform> transform;  // a destroyed object reads as unbound
  };

  // Send sweep: pending properties that really changed since the last send;
  // returns them through `changed` (reused storage).
  void Sweep(std::vector<int>& changed);
  // Receiver: a value for `index` was applied.
  void Applied(int index, bool smooth);
  void InvokeCallbacks(int index);
  // Receivers: one tick of smoothing over the given fraction of a send interval.
  void AdvanceSmoothing(float fraction);
  // Owner: reads the bound transforms into their slots.
  void PullBoundTransforms();
  // Receivers: writes the slots' poses to the bound transforms.
  void PushBoundTransforms() const;
  Smoothing* FindSmoothing(int index);
  const Smoothing* FindSmoothing(int index) const;

  NetEntity* _entity = nullptr;
  std::vector<std::uint64_t> _pending;
  std::vector<PropertySlot> _sent;  // value at the last send (numeric kinds)
  std::vector<int> _callbackOf;     // property index -> _callbacks slot, -1 none
  std::vector<CallbackList> _callbacks;
  std::vector<Smoothing> _smoothing;
  std::vector<Binding> _bindings;
  bool _smooth = false;  // a proxy: getters read smoothed values
};

}  // namespace engine::net
