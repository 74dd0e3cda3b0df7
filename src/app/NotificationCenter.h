#pragma once
// Named notifications between the game and the application shell, posted
// and observed on the main thread. An observer sees every notification and
// picks the names it handles.
#include <functional>
#include <map>
#include <string>

namespace app {

class CNotificationCenter {
 public:
  using Observer = std::function<void(const std::string& name, const std::string& object)>;

  static CNotificationCenter& Default();

  // The id to remove the observer with.
  int AddObserver(Observer observer);
  void RemoveObserver(int id);
  // Calls every observer in the order they were added. An observer added or
  // removed by a call takes effect for the next notification.
  void Post(const std::string& name, const std::string& object = std::string());

 private:
  std::map<int, Observer> m_observers;
  int m_nextId = 1;
};

}  // namespace app
