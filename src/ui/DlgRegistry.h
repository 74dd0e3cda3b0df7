#pragma once
// The registry of dialog classes: before main runs, each dialog unit enters
// a builder for its dialog id with one line,
//   REGISTER_DIALOG(CDlgbag, CDlgbag::IDD);
// which defines the registrar CRegistDlgClass_CDlgbag. The builder makes the
// dialog once, on the first request, and keeps it for the whole run.
#include <map>

class CMyDialog;

class CMyDialogBuilder {
 public:
  virtual ~CMyDialogBuilder() = default;
  // The single instance, created and laid out on the first call (under
  // parent; later calls ignore it).
  virtual CMyDialog* CreateDialog(CMyDialog* parent) = 0;
};

// Dialog id -> builder; exists before the first registrar touches it.
std::map<int, CMyDialogBuilder*>& get_DlgBuilderMap();

// Enters a builder. A second class for the same id is a bug: the program
// stops with a message naming both.
void RegisterDlgBuilder(int dialogId, CMyDialogBuilder* builder, const char* className);

#define REGISTER_DIALOG(DialogClass, dialogId)                                                  \
  class CRegistDlgClass_##DialogClass : public CMyDialogBuilder {                               \
   public:                                                                                       \
    CRegistDlgClass_##DialogClass() { RegisterDlgBuilder(dialogId, this, #DialogClass); }        \
    CMyDialog* CreateDialog(CMyDialog* parent) override {                                        \
      if (!s_SingleDlg) {                                                                        \
        s_SingleDlg = new DialogClass;                                                           \
        s_SingleDlg->Create(dialogId, parent);                                                   \
      }                                                                                          \
      return s_SingleDlg;                                                                        \
    }                                                                                            \
    static DialogClass* s_SingleDlg;                                                             \
  };                                                                                             \
  DialogClass* CRegistDlgClass_##DialogClass::s_SingleDlg = nullptr;                             \
  static CRegistDlgClass_##DialogClass regMe_##DialogClass
