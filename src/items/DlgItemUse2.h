#pragma once
// The speed-up item chooser (dialog 311): lists the items of one kind
// ("type") that the player can spend on one target, a hero, a manor or a
// build or recruit queue, one row dialog (312) per item. Buildings,
// recruiting, manor buffs and heroes open it with their target and kind;
// after a use result it asks for its list again and tells the screens of
// its opener to refresh.
#include <json/json.h>

#include <string>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgItemUse2 : public CMyDialog {
 public:
  enum {
    IDD = 311,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_LIST = 1005,
    IDC_LIST = 1006,
    IDC_BTN_FIRSTPAGE = 1007,
    IDC_BTN_LASTPAGE = 1008,
    IDC_BTN_PREVIOUS = 1009,
    IDC_BTN_NEXT = 1010,
    IDC_STATIC_LABEL1 = 1011,
    IDC_STATIC_LABEL2 = 1012,
    IDC_IMG_PAGES = 1013,
    IDC_EDIT_PAGE = 1014,
    IDC_BTN_GO = 1015,
  };
  // SetParam codes.
  enum { kCodeHero = 1, kCodeManor = 2, kCodeQueue = 6, kCodeRefreshText = 7, kCodeList = 1305, kCodeReload = 1306 };
  enum { kTargetHero = 0, kTargetManor = 1, kTargetQueue = 2 };
  enum { kOpList = 1305, kOpListReply = 1306, kOpBuildingAsk = 801 };
  // Windows the use result refreshes, and what it passes them.
  enum { kDlgBuilding = 106, kDlgBarracks = 110, kDlgManorPanel = 156, kDlgHeroScreen = 172 };
  enum { kSceneManor = 2, kSceneCodeManor = 704, kManorPanelCodeBuffs = 2403, kHeroScreenCodeList = 401 };

  int GetTemplateID() override { return IDD; }
  void SetParam(int code, void* data) override;
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void* packet) override;

  void OnBtnCloseClick() { SetShow(false); }
  // The page buttons and GO are laid out but do nothing: every item of the
  // reply is listed.
  void OnBtnFirstPageClick() {}
  void OnBtnLastPageClick() {}
  void OnBtnpreviousClick() {}
  void OnBtnnextClick() {}
  void OnBtnGoClick() {}

  void SendNetData1305(int type);
  bool ParseQuicks(const Json::Value& reply);

  // What the tests read.
  int Type() const { return m_nType; }
  int TargetKind() const { return m_nKind; }
  const std::string& RefreshText() const { return m_strRefresh; }

  CMyUIImage m_imgBg, m_imgTitle, m_imgList, m_imgPages;
  CCtrlStatic m_stTitle, m_stLabel1, m_stLabel2;
  CMyUIButton m_btnClose, m_btnFirstPage, m_btnLastPage, m_btnPrevious, m_btnNext, m_btnGo;
  CMyListCtrl m_list;
  CCtrlEdit m_editPage;

 private:
  void OnUseResult(const Json::Value& reply);

  int m_nHeroId = -1;
  int m_nManorId = -1;
  int m_nQueueId = -1;
  int m_nKind = kTargetHero;
  int m_nType = 0;
  std::string m_strRequest;
  std::string m_strRefresh;
};
