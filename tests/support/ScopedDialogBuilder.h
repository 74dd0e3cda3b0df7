#pragma once
// Test stand-ins for dialogs: for the life of a ScopedDialogBuilder the
// registry builds the dialog id with the given builder, then the real one
// (or none) comes back. TestDialogBuilder makes one dialog of a test class
// and owns it, so it is destroyed with the test.
#include <memory>

#include "ui/DlgRegistry.h"
#include "ui/MyDialog.h"

namespace testsupport {

class ScopedDialogBuilder {
 public:
  ScopedDialogBuilder(int dialogId, CMyDialogBuilder* builder) : m_id(dialogId) {
    auto& builders = get_DlgBuilderMap();
    auto it = builders.find(dialogId);
    m_had = it != builders.end();
    m_old = m_had ? it->second : nullptr;
    builders[dialogId] = builder;
  }
  ~ScopedDialogBuilder() {
    auto& builders = get_DlgBuilderMap();
    if (m_had) {
      builders[m_id] = m_old;
    } else {
      builders.erase(m_id);
    }
  }
  ScopedDialogBuilder(const ScopedDialogBuilder&) = delete;
  ScopedDialogBuilder& operator=(const ScopedDialogBuilder&) = delete;

 private:
  int m_id;
  bool m_had = false;
  CMyDialogBuilder* m_old = nullptr;
};

template <typename T>
class TestDialogBuilder : public CMyDialogBuilder {
 public:
  explicit TestDialogBuilder(int dialogId) : m_id(dialogId) {}
  CMyDialog* CreateDialog(CMyDialog* parent) override {
    if (!m_dlg) {
      m_dlg = std::make_unique<T>();
      m_dlg->Create(m_id, parent);
    }
    return m_dlg.get();
  }
  T* Get() const { return m_dlg.get(); }

 private:
  int m_id;
  std::unique_ptr<T> m_dlg;
};

// A stand-in registered for the life of the object.
template <typename T>
class ScopedTestDialog {
 public:
  explicit ScopedTestDialog(int dialogId) : m_builder(dialogId), m_scope(dialogId, &m_builder) {}
  T* Get() const { return m_builder.Get(); }

 private:
  TestDialogBuilder<T> m_builder;
  ScopedDialogBuilder m_scope;
};

}  // namespace testsupport
