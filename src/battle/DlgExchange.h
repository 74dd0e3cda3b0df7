#pragma once
// The merit exchange (dialog 149): the player's exploit and repute and the
// rewards they buy, four to a page of the reward page (template 292). The
// list comes whole in one reply; paging is done here.
#include "battle/DlgExchangeInside.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgExchange : public CMyDialog {
 public:
  enum {
    IDD = 149,
    IDC_BTN_HELP = 1002,
    IDC_BTN_CLOSE = 1004,
    IDC_STATIC_REPUTE = 1006,
    IDC_STATIC_EXPLOIT = 1008,
    IDC_BTN_FIRST = 1010,
    IDC_BTN_PREVIOUS = 1011,
    IDC_BTN_NEXT = 1012,
    IDC_BTN_LAST = 1013,
    IDC_STATIC_PAGE = 1014,
    IDC_EDIT_PAGE = 1017,
    IDC_BTN_GO = 1018,
    IDC_DLG_INSIDE = 1099,
  };
  static constexpr int kImageIds[] = {1001, 1003, 1009, 1016};
  static constexpr int kLabelIds[] = {1005, 1007, 1015};
  enum { kOpList = 1021, kOpListReply = 1022, kOpExchange = 1023 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: ask for the rewards.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnHelpClick() {}
  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnFirstPageClick();
  void OnBtnPreviousClick();
  void OnBtnNextClick();
  void OnBtnLastPageClick();
  void OnBtnGoClick() {}

  int Page() const { return m_nPage; }
  int Pages() const { return m_nPages; }

  CMyUIImage m_imgDeco[4];
  CCtrlStatic m_stLabels[3];
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stRepute;
  CCtrlStatic m_stExploit;
  CMyUIButton m_btnPages[4];  // first, previous, next, last
  CCtrlStatic m_stPage;
  CCtrlEdit m_editPage;
  CMyUIButton m_btnGo;
  CDlgExchangeInside m_dlgInside;

 private:
  void ShowPage(int page);

  int m_nPages = 0;
  int m_nPage = 1;
};
