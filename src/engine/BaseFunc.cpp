#include "engine/BaseFunc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "platform/Clock.h"

namespace {

// Taken before main, like every static of the engine; the start's
// microseconds are not subtracted, so the first reading lies in 0..999.
const platform::ClockReading g_AppStartTime = platform::ClockNow();

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& LogFolder() {
  static std::string folder;
  return folder;
}

constexpr size_t kLogMessageSize = 1024;

void WriteLogLine(const std::tm& when, const char* format, va_list args) {
  std::lock_guard<std::mutex> guard(LogMutex());
  const std::string& folder = LogFolder();
  if (folder.empty()) return;

  char path[64];
  std::snprintf(path, sizeof path, "/K5_%u_%u_%u.log", static_cast<unsigned>(when.tm_year + 1900),
                static_cast<unsigned>(when.tm_mon + 1), static_cast<unsigned>(when.tm_mday));
  // The player's own file, as the other files of the documents folder:
  // readable by the player alone.
  const int fd = open((folder + path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  FILE* file = fdopen(fd, "a");
  if (!file) {
    close(fd);
    return;
  }

  char message[kLogMessageSize];
  std::vsnprintf(message, sizeof message, format, args);
  // Date and time padded, so that the lines of a day line up and sort.
  std::fprintf(file, "%s -- %d-%02d-%02d %02d:%02d:%02d\n", message, when.tm_year + 1900, when.tm_mon + 1,
               when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::fclose(file);
}

}  // namespace

uint32_t TimeGetTime() {
  const platform::ClockReading now = platform::ClockNow();
  const uint64_t ms = static_cast<uint64_t>(now.seconds - g_AppStartTime.seconds) * 1000u +
                      static_cast<uint64_t>(now.microseconds / 1000);
  return static_cast<uint32_t>(ms);
}

void LogMsg(const char* format, ...) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  va_list args;
  va_start(args, format);
  WriteLogLine(local, format, args);
  va_end(args);
}

void LogMsgAt(const std::tm& localTime, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLogLine(localTime, format, args);
  va_end(args);
}

void DebugMsg(const char*, ...) {}

void SetLogFolderPath(const std::string& folder) {
  std::lock_guard<std::mutex> guard(LogMutex());
  LogFolder() = folder;
}

std::string GetLogFolderPath() {
  std::lock_guard<std::mutex> guard(LogMutex());
  return LogFolder();
}

uint32_t Str2ID(const char* text) {
  uint32_t h = 0;
  if (!text) return h;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) h = h * 33u + *p;
  return h;
}

char* strlwr(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  return text;
}
