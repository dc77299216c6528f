#pragma once
// A marked method of one component of a placed object: an inspector button
// (marked IncludeInLevelEditor) or an event a level animation can fire
// (marked CallFromAnimation).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LevelEditorMethod {
 public:
  std::string MethodName;
  void (*MethodInfo)(engine::Behaviour& component) = nullptr;
  bool OnlyShowInInspectorIfAnimating = false;
  bool AllowCallingInLevelEditor = false;

  LevelEditorMethod() = default;
  LevelEditorMethod(std::string methodName, void (*methodInfo)(engine::Behaviour&), engine::Behaviour* target,
                    bool onlyShowInInspectorIfAnimating, bool allowCallingInLevelEditor)
      : MethodName(std::move(methodName)),
        MethodInfo(methodInfo),
        OnlyShowInInspectorIfAnimating(onlyShowInInspectorIfAnimating),
        AllowCallingInLevelEditor(allowCallingInLevelEditor),
        _targetBehaviour(target) {}

  // Calls the method with no arguments when calling in the editor is allowed
  // or the game is not in editor mode; a gone component is not called.
  void TryCallMethod() const;
  engine::Behaviour* GetTargetBehaviour() const { return _targetBehaviour.get(); }

 private:
  engine::Ref<engine::Behaviour> _targetBehaviour;
};
