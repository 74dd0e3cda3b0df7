#pragma once
// The tavern without refresh timers (dialog 377), for accounts without the
// refresh flag: the same offer in the same rows, four buttons that refresh
// it directly (op 417 types 1 to 4, after a confirmation when a rare hero
// is offered), and the own hero count against a fixed 13. It asks the
// offer when it is created, never again on later showing.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCabaretOld : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 377,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_IMG_LIST_BG = 1004,
    IDC_BTN_HELP = 1005,
    IDC_STATIC_COUNT_LABEL = 1006,
    IDC_STATIC_REFRESH_LABEL = 1007,
    IDC_BTN_REFRESH_1 = 1018,  // 1018 to 1021: types 1 to 4
    IDC_STATIC_PRICE = 1022,
    IDC_STATIC_COUNT = 1023,
    IDC_BTN_BUY = 1026,
    IDC_LIST = 1037,
  };
  enum { kTypes = 4, kMaxHeroes = 13, kWaitMs = 5000 };
  enum { kOpHeroList = 401, kOpHeroListReply = 402, kOpOffer = 415, kOpOfferReply = 416 };
  enum { kOpRefresh = 417, kOpRecruit = 419, kOpOwnUser = 201, kOpResult = 104 };
  enum { kTextHired = 57000075, kTextConfirm = 57000077 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnCloseBtnClick();
  // Type t (1 to 4).
  void OnBtnRefreshClick(int type);

  bool IsRareHeroOffered() const { return m_bRareHero; }
  int GetMessageId(int type) const { return m_nMsgId[type - 1]; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgListBg;
  CMyUIButton m_btnHelp;
  CCtrlStatic m_stCountLabel;
  CCtrlStatic m_stRefreshLabel;
  CMyUIButton m_btnRefresh[kTypes];
  CCtrlStatic m_stPrice;
  CCtrlStatic m_stCount;
  CMyUIButton m_btnBuy;
  CMyListCtrl m_list;

 private:
  void SendRefresh(int type);

  bool m_bRareHero = false;
  int m_nMsgId[kTypes] = {-1, -1, -1, -1};
};
