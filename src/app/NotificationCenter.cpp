/*
 * Hands each posted notification to the registered observers in turn, through one shared center
 * whose map, keyed by rising ids, fixes the calling order.
 */
#include "app/NotificationCenter.h"

#include <vector>

namespace app {

CNotificationCenter& CNotificationCenter::Default() {
  static CNotificationCenter center;
  return center;
}

int CNotificationCenter::AddObserver(Observer observer) {
  const int id = m_nextId++;
  m_observers[id] = std::move(observer);
  return id;
}

void CNotificationCenter::RemoveObserver(int id) { m_observers.erase(id); }

void CNotificationCenter::Post(const std::string& name, const std::string& object) {
  // Copying the ids first lets observers add or remove entries without upsetting a loop over the
  // map.
  std::vector<int> ids;
  for (const auto& entry : m_observers) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = m_observers.find(id);
    if (it == m_observers.end()) continue;  // removed by an earlier observer
    const Observer observer = it->second;   // the observer may remove itself
    observer(name, object);
  }
}

}  // namespace app
