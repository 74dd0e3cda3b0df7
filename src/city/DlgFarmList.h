#pragma once
// The manors built around one city (dialog 132), page by page (op 603,
// reply 604): name, owner and founding time.
#include <json/json.h>

#include <string>

#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// "%04d-%02d-%02d %02d:%02d:%02d" of server seconds shifted by the world
// clock's zone offset, broken down as UTC.
std::string ManorFoundingText(long long serverSeconds, int zoneSeconds);

class CDlgFarmList : public CMyDialog {
 public:
  enum {
    IDD = 132,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_LIST = 1003,
    IDC_BTN_FIRST = 1004,
    IDC_BTN_LAST = 1005,
    IDC_BTN_PREVIOUS = 1006,
    IDC_BTN_NEXT = 1007,
    IDC_STATIC_PAGE = 1008,
    IDC_BTN_HELP = 1016,
  };
  enum { kCodeCity = 603, kOpPage = 603, kOpPageReply = 604 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 603: the city id in data; asks page 1.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnfirstpageClick() { AskPage(1); }
  void OnBtnlastpageClick() { AskPage(m_iLastPage); }
  void OnBtnpreviousClick() { AskPage(m_iPage - 1); }
  void OnBtnnextClick() { AskPage(m_iPage + 1); }
  void OnBtnhelpClick() {}

  int CityID() const { return m_iCityID; }
  int Page() const { return m_iPage; }
  int LastPage() const { return m_iLastPage; }

  CMyUIButton m_btnClose, m_btnFirst, m_btnLast, m_btnPrevious, m_btnNext, m_btnHelp;
  CCtrlStatic m_stTitle, m_stPage;
  CMyListCtrl m_list;
  CMyUIImage m_imgDeco[3];  // 1013 to 1015

 private:
  void AskPage(int page);

  int m_iCityID = 0;
  int m_iPage = 0;
  int m_iLastPage = 0;
};
