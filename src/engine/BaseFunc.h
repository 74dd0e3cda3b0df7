#pragma once
// The engine's base layer: the millisecond clock of every timer and
// animation, the day's log file, the debug message sink, the string hash,
// in-place lower-casing and the lock that guards shared engine tables.
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

#define K5_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

// Milliseconds since program start, modulo 2^32 (wraps after about 49.7
// days). Reads the platform clock, so tests can drive it.
uint32_t TimeGetTime();

// Appends one line "<message> -- y-m-d h:m:s" to the day's log file
// "<log folder>/K5_<year>_<month>_<day>.log" (local time). Nothing is written
// while the log folder is unset. Messages of 1024 bytes or more are cut.
void LogMsg(const char* format, ...) K5_PRINTF_FORMAT(1, 2);

// The same as LogMsg with the local time given, so the file and line naming
// can be checked for any date.
void LogMsgAt(const std::tm& localTime, const char* format, ...) K5_PRINTF_FORMAT(2, 3);

// Debug output the shipped engine discards.
void DebugMsg(const char* format, ...) K5_PRINTF_FORMAT(1, 2);

// The log folder (the documents folder), set by the device start; an empty
// text unsets it.
void SetLogFolderPath(const std::string& folder);
std::string GetLogFolderPath();

// h = h * 33 + byte over the unsigned bytes of the text, modulo 2^32; 0 for an
// empty or missing text.
uint32_t Str2ID(const char* text);

// Lowers 'A' to 'Z' in place (C locale) and returns the text.
char* strlwr(char* text);

// Guards an engine table that a worker thread could touch. Re-entrant, so a
// locked operation may call another operation of the same object.
class CMyCs {
 public:
  CMyCs() = default;
  ~CMyCs() = default;
  CMyCs(const CMyCs&) = delete;
  CMyCs& operator=(const CMyCs&) = delete;

  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }
  // Kept for callers that release a lock object explicitly; nothing to free.
  void Destroy() {}

 private:
  std::recursive_mutex m_mutex;
};

// Holds a CMyCs for one scope.
class CMyCsLock {
 public:
  explicit CMyCsLock(CMyCs& cs) : m_cs(cs) { m_cs.Lock(); }
  ~CMyCsLock() { m_cs.Unlock(); }
  CMyCsLock(const CMyCsLock&) = delete;
  CMyCsLock& operator=(const CMyCsLock&) = delete;

 private:
  CMyCs& m_cs;
};
