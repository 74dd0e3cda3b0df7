#pragma once
// The strategy page (dialog 283), the king's tab of the nation window: one
// row per strategy notice of the nation, and an Add button that opens the
// tactic editor. The list is rebuilt on every notice list the server sends,
// whoever asked for it; a city handed over by the nation window opens its
// notice in the editor once the list has come.
#include <json/json.h>

#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgForceNotification : public CMyDialog {
 public:
  enum {
    IDD = 283,
    IDC_IMG_BG = 1001,
    IDC_IMG_HEAD = 1002,
    IDC_STATIC_TITLE = 1003,
    IDC_BTN_ADD = 1004,
    IDC_LIST = 1005,
    IDC_STATIC_HINT = 1006,
  };
  enum { kOpList = 1169, kOpListReply = 1170, kDlgEditor = 289 };
  static constexpr int kCodeCity = 233;
  static constexpr int kCodeReset = 234;

  ~CDlgForceNotification() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnAddClick();

  bool IsLoaded() const { return m_bLoaded; }
  int PendingCity() const { return m_nPendingCity; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgHead;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnAdd;
  CCtrlList m_list;
  CCtrlStatic m_stHint;

 private:
  void OnList(const Json::Value& reply);

  bool m_bLoaded = false;
  int m_nPendingCity = 0;
};
