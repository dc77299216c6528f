#pragma once
// The component on the root of every object placed in a level, by the level
// editor or by loading a level file. It knows the catalogue entry the object
// came from and its level-wide unique index (1 and up, 0 none), by which
// animations and triggers name it; it finds the object's editable values (the
// marked fields of its components and of its active descendants' components)
// and marked methods, stores and restores those values, tells listeners of
// changes, keeps snapshots while an animation is edited, and measures its
// bounds and swaps its materials for the editor's selection look.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/persistence/records/CustomInspectorValue.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "editor/animation/AnimatedPropertyType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "levels/objects/LevelEditorMethod.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

// Implemented by components that must hear before the editor deletes their object.
class ILevelEditorDeleteListener {
 public:
  virtual ~ILevelEditorDeleteListener() = default;
  virtual void OnAboutToBeDeleted() = 0;
};

class LevelEditorAnimation;
class LevelEditorToolRestriction;
class LevelEnemySpawner;

// Implemented by components that react when the materials of their object change.
class IOnMaterialChanged {
 public:
  virtual ~IOnMaterialChanged() = default;
  virtual void OnMaterialChanged() = 0;
};

class ObjectPlacedInLevel : public engine::Behaviour {
 public:
  using FieldNameCallback = engine::Delegate<void(const std::string&)>;
  using AnimationCallback = engine::Delegate<void(LevelEditorAnimation*)>;

  std::shared_ptr<::LevelObjectEntry> LevelObjectEntry;
  std::int32_t UniqueIndex = 0;

  // Set on templates whose visible body is a character controller (a robot).
  bool _isUsingCharacterController = false;

  static constexpr engine::Vector3 FallBackBoundsSize{2.0f, 2.0f, 2.0f};

  // ---- set-up and values
  void Initialize(engine::Transform* levelRoot);
  void SetTunableValuesToObjectsCurrentState();
  // The editable values; empty when the set-up never ran (see HasValues).
  const std::vector<std::shared_ptr<CustomInspectorValue>>& GetCustomInspectorValues() const;
  bool HasCustomInspectorValues() const { return _customInspectorValues.has_value(); }
  const std::vector<LevelEditorMethod>& GetLevelEditorMethods() const { return _levelEditorMethods; }
  const std::vector<LevelEditorMethod>& GetMethodsCalledFromAnimation() const { return _methodsCalledFromAnimation; }

  // Applies values read from a level file: every live value takes the value
  // of each stored value with its class and field name, brought into its
  // mark (see the source).
  void SetCustomInspectorValuesFromData(const std::vector<std::shared_ptr<CustomInspectorValue>>& stored);

  void SetCustomInspectorIntValue(std::string_view className, std::string_view fieldName, std::int32_t value);
  void SetCustomInspectorBoolValue(std::string_view className, std::string_view fieldName, bool value);
  void SetCustomInspectorStringValue(std::string_view className, std::string_view fieldName,
                                     const std::optional<std::string>& value);
  CustomInspectorFloatValue* GetFloatValue(std::string_view className, std::string_view fieldName) const;
  CustomInspectorBoolValue* GetBoolValue(std::string_view className, std::string_view fieldName) const;

  // ---- listeners
  void AddValueChangedListener(const FieldNameCallback& callback) { _valueChangeListeners.push_back(callback); }
  void OnValueSetOnObject(const std::string& fieldName);
  void AddFloatValueAnimationChangedListener(const FieldNameCallback& callback);
  void AddBoolValueAnimationChangedListener(const FieldNameCallback& callback);
  void RemoveFloatValueAnimationChangedListener(const FieldNameCallback& callback);
  void RemoveBoolValueAnimationChangedListener(const FieldNameCallback& callback);
  void AddAnimationStartedListener(const AnimationCallback& callback);
  void AddAnimationStoppedListener(const AnimationCallback& callback);
  void OnAnimationStarted(LevelEditorAnimation* animation);
  void OnAnimationStopped(LevelEditorAnimation* animation);

  // ---- animations
  void SetFloatValueFromAnimation(std::string_view className, std::string_view fieldName, float value);
  void SetBoolValueFromAnimation(std::string_view className, std::string_view fieldName, bool value);
  void ExecuteMethodFromAnimation(std::string_view methodName);
  const LevelEditorMethod* GetMethodCalledFromAnimation(std::string_view methodName) const;

  void OnPositionAboutToChange();
  void OnRotationAboutToChange();
  void OnScaleAboutToChange();
  void OnFloatValueAboutToChangeFromAnimation(std::string_view className, std::string_view fieldName);
  void OnBoolValueAboutToChangeFromAnimation(std::string_view className, std::string_view fieldName);
  void OnPositionChanged();
  void OnRotationChanged();
  void OnScaleChanged();
  engine::Vector3 GetValueBeforeAnimation(AnimatedPropertyType propertyType) const;
  void RestoreValuesChangedByAnimation();

  // ---- identity
  std::int32_t GetUniqueIndex() const { return UniqueIndex; }
  void ForceNewUniqueIndex();
  void OnUniqueIndexDeserialized();
  bool IsSameObject(const ::LevelObjectEntry& entry) const;
  void SetLoadedFromSaveFile(bool loaded) { _wasLoadedFromSaveFile = loaded; }
  bool WasLoadedFromSaveFile() const { return _wasLoadedFromSaveFile; }
  const std::string& GetDisplayName() const { return _displayName; }
  void SetDisplayName(const std::string& displayName);
  void MakeObjectUnDeletable() { _canBeDeleted = false; }
  bool CanBeDeleted() const { return _canBeDeleted; }
  engine::Transform* GetLevelRoot() const { return _levelRoot.get(); }
  void OnObjectAboutToBeDeleted();

  // ---- bounds
  engine::Bounds CalculateGlobalBounds() const;
  engine::Bounds calculateLocalBounds() const;
  const engine::Bounds& GetLocalBounds() const { return _localBounds; }
  engine::Vector3 GetGlobalMoveCenterPosition() const;
  engine::Vector3 GetCenterOfBoundsPosition() const;
  static engine::Vector3 GetCenterOfObjects(const std::vector<ObjectPlacedInLevel*>& objects, bool useMoveCenter);
  engine::Vector3 GetPointOnBoundsInDirection(const engine::Vector3& direction) const;
  engine::Vector3 GetWorldPositionOfLocalPointOpposite(const engine::Vector3& localDirection) const;
  float GetCrossSectionWorldLength() const;

  // The object's tool restriction and enemy spawner (null when it has none),
  // looked up once: they come with its template, and the editor asks for them
  // of every object a band encloses and of the whole selection at each change.
  LevelEditorToolRestriction* GetToolRestriction() const;
  LevelEnemySpawner* GetEnemySpawner() const;
  std::optional<engine::Bounds> GetGlobalRendererBounds() const;

  // ---- selection look
  void SetChildTransformSelected(std::string_view childName);
  bool HasChildTransformSelected() const { return static_cast<bool>(_selectedChildTransform); }
  std::optional<std::string> GetSelectedChildName() const;
  engine::Transform* GetSelectedChildOrRootTransform() const;
  void ChangeToSelectionVisuals();
  void ChangeToNotSelectedVisuals();
  void RefreshSelectionVisuals();
  bool IsCurrentlySelected() const { return _hasSelectionVisuals; }
  void SetGlowAmountOfMaterial(const engine::Color& color, float glowAmount);
  void SwapMaterialOut(const std::shared_ptr<engine::Material>& newMaterial, const engine::Color& color,
                       float glowAmount, float metallic, float smoothness, float alpha, bool isColorSelectionMaterial,
                       bool isGlowMaterial, bool isTransparentMaterial);

 protected:
  void OnDestroy() override;

 private:
  void initializeTunableValues();
  void discoverComponent(engine::Behaviour& component);
  template <class Holder>
  Holder* findFirst(std::string_view className, std::string_view fieldName) const;
  // The first value with these names, or null.
  CustomInspectorValue* firstNamed(std::string_view className, std::string_view fieldName) const;
  void warnKindMismatch(const CustomInspectorValue& holder, const char* wantedKind);
  const std::vector<engine::Ref<engine::Renderer>>& cachedRenderers();
  void swapInSelectionMaterial(engine::Renderer& renderer);
  void notifyMaterialChanged(engine::GameObject& object) const;

  bool _canBeDeleted = true;
  engine::Bounds _localBounds;
  std::vector<std::pair<engine::Ref<engine::Renderer>, std::shared_ptr<engine::Material>>>
      _currentlySelectedRenderersToOriginalMaterials;
  bool _hasSelectionVisuals = false;
  std::string _displayName;
  std::optional<std::vector<std::shared_ptr<CustomInspectorValue>>> _customInspectorValues;
  // Beside each value, its field name packed into a word (length and first
  // bytes): an animation frame looks its values up by name without reaching
  // into each one.
  std::vector<std::uint64_t> _customInspectorValueKeys;
  std::vector<LevelEditorMethod> _levelEditorMethods;
  std::vector<LevelEditorMethod> _methodsCalledFromAnimation;
  bool _wasLoadedFromSaveFile = false;
  std::vector<FieldNameCallback> _valueChangeListeners;
  std::optional<std::vector<FieldNameCallback>> _floatValueAnimationChangeListeners;
  std::vector<FieldNameCallback> _boolValueAnimationChangeListeners;
  std::vector<AnimationCallback> _animationStartedListeners;
  std::vector<AnimationCallback> _animationStoppedListeners;
  engine::Ref<engine::Transform> _selectedChildTransform;
  bool _hasPositionBeforeAnimation = false;
  bool _hasRotationBeforeAnimation = false;
  bool _hasScaleBeforeAnimation = false;
  engine::Vector3 _positionBeforeAnimation;
  engine::Vector3 _rotationBeforeAnimation;
  engine::Vector3 _scaleBeforeAnimation;
  std::optional<std::vector<std::pair<std::string, float>>> _floatValuesBeforeAnimation;
  std::optional<std::vector<std::pair<std::string, bool>>> _boolValuesBeforeAnimation;
  std::vector<engine::Ref<engine::Renderer>> _cachedRenderers;
  bool _hasCachedRenderers = false;
  mutable engine::Ref<engine::Behaviour> _toolRestriction;
  mutable engine::Ref<engine::Behaviour> _enemySpawner;
  mutable bool _hasLookedUpToolRestriction = false;
  mutable bool _hasLookedUpEnemySpawner = false;
  engine::Ref<engine::Transform> _levelRoot;
  std::vector<std::string> _warnedKindMismatches;
};
