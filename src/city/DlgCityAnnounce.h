#pragma once
// The city notice (dialog 318): the notice the city's governor posted
// (op 511), and its change (op 627) for the governor, the king and senior
// officials, typed in the text input box.
#include <json/json.h>

#include <string>

#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCityAnnounce : public CMyDialog {
 public:
  enum {
    IDD = 318,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_AMEND = 1010,
    IDC_STATIC_NOTICE = 1011,
  };
  enum { kCodeCity = 0, kCodeText = 100, kDlgInput = 296 };
  enum { kOpNotice = 511, kOpNoticeReply = 512, kOpCity = 601, kOpCityReply = 602, kOpChange = 627 };
  enum { kTextChanged = 57040049, kTextTooLong = 31800010, kSeniorDroit = 7 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data, asks its notice; 100: the new notice typed in
  // the text input box (GB18030), sent as the change.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnAmendClick();

  int CityID() const { return m_iCityID; }
  // UTF-8.
  const std::string& Notice() const { return m_strNotice; }

  CMyUIImage m_imgDeco[4];     // 1001, 1003, 1005, 1006
  CCtrlStatic m_stCaption[4];  // 1002, 1007, 1008, 1009
  CMyUIButton m_btnClose;
  CMyUIButton m_btnAmend;
  CCtrlStatic m_stNotice;

 private:
  void SendChange(const char* gbText);
  void ShowRights(bool satrap);

  int m_iCityID = 0;
  std::string m_strNotice;
};
