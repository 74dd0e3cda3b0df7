#pragma once
// A fixed local time zone for the life of the object, so code that breaks
// a time down as local time gives the same text on every machine. The
// zone is a POSIX TZ text: "UTC-8" is eight hours east of UTC.
#include <stdlib.h>
#include <time.h>

#include <string>

namespace testsupport {

class FixedTimeZone {
 public:
  explicit FixedTimeZone(const char* zone) {
    const char* old = getenv("TZ");
    m_had = old != nullptr;
    if (m_had) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~FixedTimeZone() {
    if (m_had) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  FixedTimeZone(const FixedTimeZone&) = delete;
  FixedTimeZone& operator=(const FixedTimeZone&) = delete;

 private:
  bool m_had = false;
  std::string m_old;
};

}  // namespace testsupport
