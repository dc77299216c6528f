/*
 * Callers push items under one mutex and wake one worker; workers, or RunPending on the calling
 * thread, pop from the front and run each item with the mutex released, so an item may queue
 * further work itself.
 */
#include "voxels/MeshJobPool.h"

#include <algorithm>
#include <utility>

namespace Cubrix {

MeshJobPool::MeshJobPool(int threadCount, std::size_t queueLimit) : _queueLimit(queueLimit) {
  for (int i = 0; i < threadCount; ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

MeshJobPool::~MeshJobPool() {
  Shutdown();
  for (std::thread& worker : _workers) worker.join();
}

MeshJobPool& MeshJobPool::Shared() {
  // hardware_concurrency may report 0, so the clamp to 2..9 less one gives 1 to 8 workers: a
  // reported 0 gives 1, 4 gives 3 and 16 gives 8.
  static MeshJobPool pool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1));
  return pool;
}

bool MeshJobPool::QueueUserWorkItem(std::function<void()> item) {
  {
    std::lock_guard lock(_mutex);
    if (_stopping || _queue.size() >= _queueLimit) return false;
    _queue.push_back(std::move(item));
  }
  _wake.notify_one();
  return true;
}

int MeshJobPool::RunPending() {
  int ran = 0;
  for (;;) {
    std::function<void()> item;
    {
      std::lock_guard lock(_mutex);
      if (_queue.empty()) return ran;
      item = std::move(_queue.front());
      _queue.pop_front();
    }
    item();
    ++ran;
  }
}

void MeshJobPool::Shutdown() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex so that a worker cannot miss it between testing its wait condition and
    // going to sleep.
    _stopping = true;
  }
  _wake.notify_all();
}

std::size_t MeshJobPool::pending() const {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

void MeshJobPool::WorkerLoop() {
  for (;;) {
    std::function<void()> item;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_queue.empty()) return;  // stopping and drained
      item = std::move(_queue.front());
      _queue.pop_front();
    }
    item();
  }
}

}  // namespace Cubrix
