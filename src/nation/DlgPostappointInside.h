#pragma once
// One sub-master in the posts dialog's grid (template 339): the name and a
// dismiss button that asks before dismissing. Each cell holds its own
// instance, made with new and owned by the grid.
#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgPostappointInside : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { IDD = 339, IDC_STATIC_NAME = 1001, IDC_BTN_DISMISS = 1002 };
  enum { kOpDismiss = 1819 };
  static constexpr int kTextDismissAsk = 53038801;

  ~CDlgPostappointInside() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  void MessageBoxCallBack(int messageId, int button) override;

  void SetUserID(int id) { m_nUserId = id; }
  void SetUserName(const char* utf8);
  int UserId() const { return m_nUserId; }
  const std::string& UserName() const { return m_strName; }

  void OnBtnDismissClick();

  CCtrlStatic m_stName;
  CMyUIButton m_btnDismiss;

 private:
  int m_nUserId = 0;
  std::string m_strName;  // UTF-8
};
