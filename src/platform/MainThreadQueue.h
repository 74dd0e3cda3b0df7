#pragma once
// Work that a worker thread hands to the main thread: a worker posts a task,
// and whoever drives the main thread (the frame loop of the application
// shell, or a test) runs the waiting tasks between frames. Callbacks that
// touch views and the game's objects reach them only this way.
#include <cstddef>
#include <functional>

namespace platform {

// Queues a task for the main thread; any thread may call it.
void PostToMainThread(std::function<void()> task);

// Runs, on the calling thread, the tasks queued before the call, in the order
// they were posted (tasks those post wait for the next call). Returns how
// many ran.
size_t RunMainThreadTasks();

}  // namespace platform
