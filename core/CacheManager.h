#pragma once
// Remembers, per transform and component type, the answer of the first
// component look-up (a missing component included), so hits, contacts and
// ray casts that yield a transform find its robot, body part or projectile
// with one map access. Answers hold until the caches are cleared at level
// clean-up: a component added or removed later is not noticed, and a
// remembered component that was destroyed reads as absent.
//
// The named look-ups are templates over their component type so that this
// header needs only declarations; a caller includes the component's header.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FirstPersonMover;
class Character;
class GarbageTarget;
class MovingPlatform;
class JumpPadReference;
class ConveyorBelt;
class MechBodyPart;
class IgnoreAsPlayerTrigger;
class BulletProjectile;
class ArrowProjectile;
class SwordBlockArea;
class BattleCruiserController;
class BattleCruiserShields;
class AntiMissileBattleCruiserProjectile;
class BattleCruiserMissile;
class LevelEditorPlaySound;
class BaseBodyPart;
class MindSpaceBodyPart;
namespace Cubrix {
class Chunk;
class Volume;
}  // namespace Cubrix
namespace engine {
class ParticleSystem;
}

class CacheManager : public Singleton<CacheManager> {
 public:
  CacheManager() = default;
  CacheManager(const CacheManager&) = delete;
  CacheManager& operator=(const CacheManager&) = delete;

  class CacheBase {
   public:
    virtual ~CacheBase() = default;
    virtual void Clear() = 0;
  };

  // The remembered look-ups of one component type, keyed by the transform's
  // identity (a later transform at the same address is a different key). An
  // open-addressed table: a new transform's first look-up in a fight adds no
  // heap node; the table only grows, doubling, and keeps its room when cleared.
  template <class T>
  class CacheForGetComponent final : public CacheBase {
   public:
    T* GetScript(engine::Transform* transform) {
      if (transform == nullptr) return nullptr;
      const std::uint64_t key = (static_cast<std::uint64_t>(transform->slot()) << 32) | transform->generation();
      if (Entry* found = find(key)) return found->object.get();
      if ((_count + 1) * 4 > _entries.size() * 3) grow();
      Entry& entry = emptyEntryFor(key);
      entry.used = true;
      entry.key = key;
      entry.object = engine::Ref<T>(transform->gameObject()->GetComponent<T>());
      ++_count;
      return entry.object.get();
    }
    void Clear() override {
      for (Entry& entry : _entries) entry = Entry();
      _count = 0;
    }
    std::size_t size() const { return _count; }

   private:
    struct Entry {
      std::uint64_t key = 0;
      engine::Ref<T> object;
      bool used = false;
    };
    static std::size_t hash(std::uint64_t key) {
      key ^= key >> 33;
      key *= 0xff51afd7ed558ccdULL;
      key ^= key >> 33;
      return static_cast<std::size_t>(key);
    }
    Entry* find(std::uint64_t key) {
      if (_entries.empty()) return nullptr;
      const std::size_t mask = _entries.size() - 1;
      for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
        Entry& entry = _entries[i];
        if (!entry.used) return nullptr;
        if (entry.key == key) return &entry;
      }
    }
    Entry& emptyEntryFor(std::uint64_t key) {
      const std::size_t mask = _entries.size() - 1;
      std::size_t i = hash(key) & mask;
      while (_entries[i].used) i = (i + 1) & mask;
      return _entries[i];
    }
    void grow() {
      std::vector<Entry> old(_entries.empty() ? kFirstRoom : _entries.size() * 2);
      old.swap(_entries);
      for (Entry& entry : old)
        if (entry.used) emptyEntryFor(entry.key) = entry;
    }
    static constexpr std::size_t kFirstRoom = 256;  // a power of two
    std::vector<Entry> _entries;
    std::size_t _count = 0;
  };

  // The look-up of any component type through the current instance's cache.
  template <class T>
  static T* GetCached(engine::Transform* transform) {
    return RequireInstance().template CacheFor<T>().GetScript(transform);
  }

  template <class T = FirstPersonMover>
  static T* GetFirstPersonMover(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = Character>
  static T* GetCharacter(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = GarbageTarget>
  static T* GetGarbageTarget(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = MovingPlatform>
  static T* GetMovingPlatform(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = JumpPadReference>
  static T* GetJumpPadReference(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = ConveyorBelt>
  static T* GetConveyorBelt(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = Cubrix::Chunk>
  static T* GetChunk(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = Cubrix::Volume>
  static T* GetVolume(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = MechBodyPart>
  static T* GetMechBodyPart(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = IgnoreAsPlayerTrigger>
  static T* GetIgnoreAsPlayerTrigger(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = BulletProjectile>
  static T* GetBulletProjectile(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = ArrowProjectile>
  static T* GetArrowProjectile(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = SwordBlockArea>
  static T* GetSwordBlockArea(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = engine::ParticleSystem>
  static T* GetParticleSystem(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = BattleCruiserController>
  static T* GetBattleCruiserController(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = BattleCruiserShields>
  static T* GetBattleCruiserShields(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = AntiMissileBattleCruiserProjectile>
  static T* GetAntiMissileProjectile(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = BattleCruiserMissile>
  static T* GetBattlecruiserMissile(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = LevelEditorPlaySound>
  static T* GetPlaySound(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = BaseBodyPart>
  static T* GetBaseBodyPart(engine::Transform* t) {
    return GetCached<T>(t);
  }
  template <class T = MindSpaceBodyPart>
  static T* GetMindSpaceBodyPart(engine::Transform* t) {
    return GetCached<T>(t);
  }

  // Clears every cache of the live instance; logs an error when there is none.
  static void CreateOrClearInstance();

  template <class T>
  CacheForGetComponent<T>& CacheFor() {
    const std::size_t index = TypeIndex<T>();
    if (index >= _caches.size()) _caches.resize(index + 1);
    if (!_caches[index]) _caches[index] = std::make_unique<CacheForGetComponent<T>>();
    return static_cast<CacheForGetComponent<T>&>(*_caches[index]);
  }

 protected:
  void Awake() override;

 private:
  static CacheManager& RequireInstance();
  static std::size_t NextTypeIndex();
  template <class T>
  static std::size_t TypeIndex() {
    static const std::size_t index = NextTypeIndex();
    return index;
  }

  std::vector<std::unique_ptr<CacheBase>> _caches;
};
