#pragma once
// The cities page (dialog 271) of the nation introduction: the nation's
// cities page by page with their satraps. A city's name opens the city
// information, a satrap's name that player's information; the king
// appoints a satrap to a city without one through the appointment popup
// and recalls one after a confirmation box. The city chosen is kept by id
// and name, so a list that arrives while the popup or the box is open
// changes nothing of what they concern.
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "nation/OfficesCommon.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

struct StruCityInfo {
  int iSatrapUserID = 0;
  int iCityID = 0;
  std::string strCityName;
};

class CDlgInfluenceCity : public CMyDialog, public IAppointedCallBack, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 271,
    IDC_LIST_CITY = 1001,
    IDC_BTN_FIRST = 1002,
    IDC_BTN_PREV = 1003,
    IDC_BTN_NEXT = 1004,
    IDC_BTN_LAST = 1005,
    IDC_STATIC_PAGE = 1006,
    IDC_IMG_BG = 1007,
  };
  enum { kColName = 0, kColSize, kColFeature, kColDroit, kColSatrap, kColAction, kCols };
  enum { kOpCities = 1107, kOpCitiesReply = 1108, kOpAppoint = 505, kOpRecall = 507 };
  enum { kTextAppointCell = 57040019, kTextRecallCell = 57040020, kTextPopup = 53040501, kTextRecallAsk = 53044401 };
  static constexpr unsigned kSatrapColour = 0x33BB00;

  ~CDlgInfluenceCity() override;

  int GetTemplateID() override { return IDD; }
  void OnAppointed(const char* userName) override;
  void MessageBoxCallBack(int msgId, int button) override;
  void DoShow(bool show) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void SendCommand(int page);
  void OnBtnFirstPageClick() { SendCommand(1); }
  void OnBtnPreviousClick() { SendCommand(m_nPage - 1); }
  void OnBtnNextClick() { SendCommand(m_nPage + 1); }
  void OnBtnLastPageClick() { SendCommand(m_nMaxPage); }

  void AppointedOfficial(int row);
  void RemoveOfficial(int cityId, const std::string& cityName);
  void ClearCityInfoList() { m_cities.clear(); }

  bool IsLoaded() const { return m_bLoaded; }
  int CurrentPage() const { return m_nPage; }
  const std::vector<std::unique_ptr<StruCityInfo>>& Cities() const { return m_cities; }

  CMyListCtrl m_list;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLast;
  CCtrlStatic m_stPage;
  CMyUIImage m_imgBg;

 private:
  void OnList(const Json::Value& reply);

  int m_nPage = 0;
  int m_nMaxPage = 0;
  bool m_bLoaded = false;
  StruCityInfo m_chosen;  // the city the popup or the box concerns; id 0: none
  std::vector<std::unique_ptr<StruCityInfo>> m_cities;
};
