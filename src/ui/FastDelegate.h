#pragma once
// Bound callbacks of the toolkit: a control's click, touch and value
// notifications, usually bound to a member function of the owning dialog.
// Calling an unbound delegate does nothing.
#include <functional>
#include <utility>

template <typename... Args>
class FastDelegate {
 public:
  FastDelegate() = default;
  template <typename T, typename R>
  FastDelegate(T* object, R (T::*method)(Args...)) {
    bind(object, method);
  }

  template <typename T, typename R>
  void bind(T* object, R (T::*method)(Args...)) {
    if (!object || !method) {
      m_fn = nullptr;
      return;
    }
    m_fn = [object, method](Args... args) { (object->*method)(args...); };
  }
  // Any callable taking the delegate's arguments (tests, small adapters).
  void bind(std::function<void(Args...)> fn) { m_fn = std::move(fn); }
  void clear() { m_fn = nullptr; }
  bool empty() const { return !m_fn; }
  explicit operator bool() const { return static_cast<bool>(m_fn); }

  void operator()(Args... args) const {
    if (m_fn) m_fn(args...);
  }

 private:
  std::function<void(Args...)> m_fn;
};

using FastDelegate0 = FastDelegate<>;
template <typename A, typename B>
using FastDelegate2 = FastDelegate<A, B>;

template <typename T, typename R, typename... Args>
FastDelegate<Args...> MakeDelegate(T* object, R (T::*method)(Args...)) {
  return FastDelegate<Args...>(object, method);
}
