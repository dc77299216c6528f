/*
 * Runs queued save jobs on one thread that the first job starts. Add puts a job in the queue under
 * the mutex and wakes the thread; run takes jobs out one by one and does the slow work with the
 * mutex released; WaitForAll sleeps until nothing is queued or running. The atomic _pending
 * mirrors that state, so asking whether there is work needs no lock.
 */
#include "core/persistence/BackgroundSaveWriter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "core/persistence/SaveFiles.h"
#include "engine/Log.h"

namespace {

struct Job {
  std::string Key;
  std::string FullPath;
  // Called later on the worker thread, so whatever it captures must still be valid then and not be
  // changed meanwhile.
  std::function<std::string()> BuildText;
  bool MakeBackup = false;
};

class Worker {
 public:
  ~Worker() {
    {
      const std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();  // the queued writes finish first
  }

  void Add(Job job) {
    {
      const std::lock_guard lock(_mutex);
      const auto same = std::find_if(_queue.begin(), _queue.end(),
                                     [&](const Job& queued) { return queued.FullPath == job.FullPath; });
      // The newer job takes over the older one's place in the queue. A job that is already running
      // has left the queue, so a new write of its file is queued behind it.
      if (same != _queue.end()) {
        // The earlier text never reaches the disk, so this write is the first:
        // it keeps the backup as it is when the earlier one was to.
        job.MakeBackup = job.MakeBackup && same->MakeBackup;
        *same = std::move(job);
      } else {
        _queue.push_back(std::move(job));
      }
      // Set under the lock: outside it, the worker could finish the job and clear the flag first,
      // leaving it set with no work left.
      _pending.store(true);
      if (!_thread.joinable()) _thread = std::thread([this] { run(); });
    }
    _wake.notify_all();
  }

  void WaitForAll() {
    if (!_pending.load()) return;
    std::unique_lock lock(_mutex);
    // An empty queue is not enough, since the last job is taken out before it is written.
    _idle.wait(lock, [this] { return _queue.empty() && !_running; });
  }

  bool IsBusy() const { return _pending.load(); }

 private:
  void run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_queue.empty()) return;  // stopping with nothing left
      Job job = std::move(_queue.front());
      _queue.pop_front();
      _running = true;
      lock.unlock();
      // A failed job is logged and the loop goes on; an exception that left the thread's function
      // would end the program.
      try {
        const std::string text = job.BuildText();
        SaveFiles::Write(job.FullPath, text, job.MakeBackup);
      } catch (const std::exception& e) {
        engine::Debug::LogWarning("Could not save \"{}\": {}", job.Key, e.what());
      }
      lock.lock();
      _running = false;
      if (_queue.empty()) {
        _pending.store(false);
        _idle.notify_all();
      }
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _queue;
  std::thread _thread;
  std::atomic<bool> _pending{false};
  bool _running = false;
  bool _stopping = false;
};

Worker& worker() {
  // Built on first use; its destructor drains the queue when the program ends.
  static Worker instance;
  return instance;
}

}  // namespace

void BackgroundSaveWriter::Write(std::string key, std::string fullPath, std::function<std::string()> buildText,
                                 bool makeBackup) {
  worker().Add(Job{std::move(key), std::move(fullPath), std::move(buildText), makeBackup});
}

void BackgroundSaveWriter::WaitForAll() { worker().WaitForAll(); }

bool BackgroundSaveWriter::IsBusy() { return worker().IsBusy(); }
