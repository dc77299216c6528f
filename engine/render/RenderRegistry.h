#pragma once
// The components the renderer drives: enabled renderers, cameras and lights
// join here in OnEnable and leave in OnDisable. Removal swaps the last entry
// into the gap, so both are constant time.

#include <vector>

namespace engine {

class Renderer;
class Camera;
class Light;

class RenderRegistry {
 public:
  static void Add(Renderer* renderer);
  static void Remove(Renderer* renderer);
  static void Add(Camera* camera);
  static void Remove(Camera* camera);
  static void Add(Light* light);
  static void Remove(Light* light);

  static const std::vector<Renderer*>& renderers() { return s().renderers; }
  static const std::vector<Camera*>& cameras() { return s().cameras; }
  static const std::vector<Light*>& lights() { return s().lights; }

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item);
  struct State {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
  };
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace engine
