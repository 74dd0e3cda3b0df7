#include "ThreadWatch.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

// The address ranges of the code loaded when the program started. This and
// the records below are never destroyed: a driver's thread may still start
// or end while the process exits.
std::vector<std::pair<uintptr_t, uintptr_t>>& StartingCode() {
  static auto* ranges = new std::vector<std::pair<uintptr_t, uintptr_t>>();
  return *ranges;
}

bool IsStartingCode(const void* code) {
  const auto at = reinterpret_cast<uintptr_t>(code);
  for (const auto& range : StartingCode()) {
    if (at >= range.first && at < range.second) return true;
  }
  return false;
}

std::mutex& DriverLock() {
  static auto* lock = new std::mutex();
  return *lock;
}

// The driver's threads that run, by thread id.
std::set<pid_t>& DriverThreads() {
  static auto* threads = new std::set<pid_t>();
  return *threads;
}

struct DriverStart {
  void* (*routine)(void*);
  void* arg;
};

// A driver's thread, known by its id while its routine runs.
void* RunDriverThread(void* start) {
  const DriverStart call = *static_cast<DriverStart*>(start);
  delete static_cast<DriverStart*>(start);
  struct Known {
    pid_t tid = gettid();
    Known() {
      std::lock_guard<std::mutex> hold(DriverLock());
      DriverThreads().insert(tid);
    }
    ~Known() {
      std::lock_guard<std::mutex> hold(DriverLock());
      DriverThreads().erase(tid);
    }
  } known;
  return call.routine(call.arg);
}

// The folders of this process's threads under /proc/self/task.
std::vector<std::filesystem::path> Threads() {
  std::vector<std::filesystem::path> threads;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
    threads.push_back(it->path());
  return threads;
}

// The threads that are not the driver's.
std::vector<std::filesystem::path> OwnThreads() {
  std::vector<std::filesystem::path> own;
  std::lock_guard<std::mutex> hold(DriverLock());
  for (const std::filesystem::path& thread : Threads()) {
    if (DriverThreads().count(static_cast<pid_t>(std::atoi(thread.filename().c_str()))) == 0) own.push_back(thread);
  }
  return own;
}

}  // namespace

void NoteStartingCode() {
  StartingCode().clear();
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD) continue;
          const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          StartingCode().emplace_back(start, start + segment.p_memsz);
        }
        return 0;
      },
      nullptr);
}

int ThreadCount() { return static_cast<int>(Threads().size()); }

int OwnThreadCount() { return static_cast<int>(OwnThreads().size()); }

std::string OwnThreadNames() {
  std::string names;
  const std::string self = std::to_string(getpid());
  for (const std::filesystem::path& thread : OwnThreads()) {
    if (thread.filename() == self) continue;
    std::string name;
    if (FILE* comm = std::fopen((thread / "comm").c_str(), "r")) {
      char line[64] = {};
      if (std::fgets(line, sizeof line, comm)) name = line;
      std::fclose(comm);
    }
    if (!name.empty() && name.back() == '\n') name.pop_back();
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

}  // namespace testsupport

// Every thread of a test program starts here, the driver's too (the program
// exports this definition, so a library loaded later binds to it as well).
// One whose routine lies outside the code the program started with is the
// driver's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*),
                              void* arg) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  if (testsupport::StartingCode().empty() || testsupport::IsStartingCode(reinterpret_cast<const void*>(routine)))
    return create(thread, attr, routine, arg);
  auto* start = new testsupport::DriverStart{routine, arg};
  const int result = create(thread, attr, &testsupport::RunDriverThread, start);
  if (result != 0) delete start;
  return result;
}
