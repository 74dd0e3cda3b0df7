#pragma once
// The equipment market without refresh timers (dialog 378), the market
// building's window for players whose own user record has no
// "refreshType": the same offer cells as the refreshable market, and three
// refresh buttons that send refresh types 1, 2 and 3 (op 657) with no gold
// reckoned here. The offers are asked for once, when the window is made,
// and after each refresh; with a valuable offer listed a refresh asks
// first.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSuperMarketOld : public CMyDialog, private IMessageBoxDelegate {
 public:
  enum {
    IDD = 378,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_IMG_LIST_BG = 1004,
    IDC_BTN_HELP = 1005,
    IDC_IMG_BUTTONS_BG = 1006,
    IDC_STATIC_LABEL_1 = 1012,  // 1012 to 1014: the refresh buttons' labels
    IDC_BTN_REFRESH_1 = 1015,   // 1015 to 1017: refresh types 1 to 3
    IDC_LIST = 1028,
  };
  enum { kButtons = 3 };
  enum { kCodeOpen = 0 };
  enum { kOpList = 655, kOpListReply = 656, kOpRefresh = 657, kOpBuy = 659, kOpOwnUser = 201 };
  enum { kTextBought = 57000080, kTextConfirm = 57000084 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override { (void)code, (void)data; }
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnBtn1Click() { Refresh(0); }
  void OnBtnBtn2Click() { Refresh(1); }
  void OnBtnBtn3Click() { Refresh(2); }
  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnHelpBgClick() {}

  bool HasValuableOffer() const { return m_bValuable; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgListBg;
  CMyUIButton m_btnHelp;
  CMyUIImage m_imgButtonsBg;
  CCtrlStatic m_stLabel[kButtons];
  CMyUIButton m_btnRefresh[kButtons];
  CMyListCtrl m_list;

 private:
  // Button index 0 to 2, refresh type index + 1.
  void Refresh(int index);
  void SendRefresh(int index);

  bool m_bValuable = false;
  int m_nMsgId[kButtons] = {0, 0, 0};
};
