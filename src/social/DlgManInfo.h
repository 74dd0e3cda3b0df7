#pragma once
// The player's own information window (dialog 113), opened from the
// resource bar's head image (code 1, the profile) and its coin button
// (code 5, the levy): five tabs, each a page dialog of its own made as a
// child of the window (profile, friends, black list, manor yields, levy and
// salary). A tab's button selects its page and asks the server for the
// page's data. The window reads no reply: the dialog manager hands every
// reply to each page already, so passing replies on would deliver them
// twice.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgManInfo : public CMyDialog {
 public:
  enum {
    IDD = 113,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_BTN_INFO = 1003,
    IDC_BTN_FRIEND = 1004,
    IDC_BTN_BLACK = 1005,
    IDC_BTN_FARMLAND = 1006,
    IDC_BTN_DRAW = 1007,
    IDC_IMG_DECO1 = 1008,
    IDC_IMG_DECO2 = 1009,
    IDC_STATIC_TITLE = 1010,
  };
  enum { kTabs = 5 };
  // The pages in tab order.
  static constexpr int kPages[kTabs] = {198, 199, 349, 200, 201};
  // SetParam: the profile tab, the levy tab.
  static constexpr int kCodeProfile = 1;
  static constexpr int kCodeLevy = 5;
  static constexpr int kOpOwnRecord = 201;
  static constexpr int kOpPlayerInfo = 215;
  static constexpr int kOpFriends = 2001;
  static constexpr int kOpManors = 719;
  static constexpr int kOpLevy = 239;

  ~CDlgManInfo() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnInfoClick();
  void OnBtnFriendClick();
  void OnBtnBlackClick();
  void OnBtnFarmlandClick();
  void OnBtnDrawClick();

  // The page window of the selected tab, null when none.
  CWndObject* SelectedPage();

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnInfo;
  CTabCtrlBtn m_btnFriend;
  CTabCtrlBtn m_btnBlack;
  CTabCtrlBtn m_btnFarmland;
  CTabCtrlBtn m_btnDraw;
  CMyUIImage m_imgDeco1;
  CMyUIImage m_imgDeco2;
  CCtrlStatic m_stTitle;

 private:
  CTabCtrl m_tabCtrl;
};
