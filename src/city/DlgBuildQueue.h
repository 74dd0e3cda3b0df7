#pragma once
// The build queue (dialog 107): one row per running construction or
// upgrade of the manor, counting down on the manor map's one-second tick.
// The whole queue can be finished for gold (op 821 without "op", answered
// by 822 with the price) and extended with a speed-up item. Its rows follow
// every manor detail of the manor scene's current city.
#include <json/json.h>

#include <vector>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgConstructListInside;

class CDlgBuildQueue : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { IDD = 107 };
  enum {
    IDC_BTN_CLOSE = 1001,
    IDC_TITLE = 1002,
    IDC_IMG_BG = 1043,
    IDC_BTN_FINISH = 1044,
    IDC_HINT = 1046,
    IDC_IMG_RULE = 1047,
    IDC_LIST = 1048,
    IDC_BTN_ADD = 1049,
  };
  enum { kCodeDetail = 1 };

  CDlgBuildQueue() = default;
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 1 with a manor detail: copied, and the rows rebuilt from the copy.
  void SetParam(int code, void* data) override;
  // Counts every row down and removes the rows that reached zero.
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnFinishNowClick();
  void OnBtnAddRowClick();

  int ManorID() const { return m_iManorID; }
  int CityID() const { return m_iCityID; }
  const std::vector<CDlgConstructListInside*>& Rows() const { return m_rows; }

  CMyUIButton m_btnClose, m_btnFinish, m_btnAdd;
  CCtrlStatic m_stTitle, m_stHint;
  CMyUIImage m_imgBg, m_imgRule;
  CCtrlList m_list;

 private:
  void Rebuild(const Json::Value& detail);

  Json::Value m_detail;
  std::vector<CDlgConstructListInside*> m_rows;  // owned by the list cells
  int m_iManorID = 0;
  int m_iCityID = -1;
  int m_hItemUse = 0;
  bool m_bFinishPaid = false;
};
