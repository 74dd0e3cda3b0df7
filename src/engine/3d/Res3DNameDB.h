#pragma once
// The resource database's sharing of 3-D objects by file name: the first
// request for a file creates the object, later ones take one more
// reference; releasing by reference frees the object with its last
// reference. Objects made as private copies are known here too, so that
// every object the database handed out is released the same way.
#include <map>
#include <string>

#include "engine/BaseFunc.h"

template <typename T>
class CRes3DNameDB {
 public:
  // missLog: the line logged when an object to release is unknown.
  explicit CRes3DNameDB(const char* missLog) : m_missLog(missLog) {}
  CRes3DNameDB(const CRes3DNameDB&) = delete;
  CRes3DNameDB& operator=(const CRes3DNameDB&) = delete;

  // The shared object of the file with one more reference, or null.
  T* Share(const std::string& file) {
    CMyCsLock guard(m_lock);
    const auto it = m_byName.find(file);
    if (it == m_byName.end()) return nullptr;
    ++it->second.references;
    return it->second.object;
  }

  bool Has(const std::string& file) const {
    CMyCsLock guard(m_lock);
    return m_byName.count(file) > 0;
  }

  // A new object of the file: shared ones start with one reference, private
  // copies are only remembered.
  void Enter(const std::string& file, T* object, bool shared) {
    CMyCsLock guard(m_lock);
    m_byObject[object] = file;
    if (shared) m_byName[file] = Named{object, 1};
  }

  // References the object holds; 1 for a private copy, 0 when unknown.
  int References(T* object) const {
    CMyCsLock guard(m_lock);
    const auto named = m_byObject.find(object);
    if (named == m_byObject.end()) return 0;
    const auto shared = m_byName.find(named->second);
    return shared != m_byName.end() && shared->second.object == object ? shared->second.references : 1;
  }

  // One reference less; the object is released with its last. False (and
  // logged) for an object this database never handed out.
  bool Release(T* object) {
    if (!object) return false;
    {
      CMyCsLock guard(m_lock);
      const auto named = m_byObject.find(object);
      if (named == m_byObject.end()) {
        LogMsg("%s", m_missLog);
        return false;
      }
      const auto shared = m_byName.find(named->second);
      if (shared != m_byName.end() && shared->second.object == object) {
        if (--shared->second.references > 0) return true;
        m_byName.erase(shared);
      }
      m_byObject.erase(named);
    }
    object->Release();
    return true;
  }

  // Objects alive, for statistics and tests.
  size_t Size() const {
    CMyCsLock guard(m_lock);
    return m_byObject.size();
  }

  template <typename Fn>
  void ForEach(Fn fn) const {
    CMyCsLock guard(m_lock);
    for (const auto& named : m_byObject) fn(named.first);
  }

 private:
  struct Named {
    T* object;
    int references;
  };

  const char* m_missLog;
  std::map<T*, std::string> m_byObject;
  std::map<std::string, Named> m_byName;
  mutable CMyCs m_lock;
};
