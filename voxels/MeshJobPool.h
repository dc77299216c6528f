#pragma once
// The thread pool that runs chunk mesh jobs: a bounded queue of work items and
// a few worker threads. A full queue, or a pool that is shutting down, refuses
// new items (the caller then does the work itself). A pool made with no
// threads holds its items until RunPending() runs them on the calling thread,
// which lets tests decide exactly when a job runs.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Cubrix {

class MeshJobPool {
 public:
  explicit MeshJobPool(int threadCount, std::size_t queueLimit = 4096);
  ~MeshJobPool();
  MeshJobPool(const MeshJobPool&) = delete;
  MeshJobPool& operator=(const MeshJobPool&) = delete;

  // The pool mesh jobs use: one worker per spare core, made on first use.
  static MeshJobPool& Shared();

  // False when the item was refused.
  bool QueueUserWorkItem(std::function<void()> item);
  // Runs every queued item on the calling thread; returns how many ran.
  int RunPending();
  // Refuses every later item and lets the workers finish what is queued.
  void Shutdown();
  std::size_t pending() const;

 private:
  void WorkerLoop();

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _queue;
  std::vector<std::thread> _workers;
  std::size_t _queueLimit;
  bool _stopping = false;
};

}  // namespace Cubrix
