#pragma once
// The main menu (dialog 100): the button row at the bottom right of every
// game scene. It slides up to show the buttons into the game's main windows
// and down again after each choice; its status line shows the world time and
// turns red while the connection is lost. On its first initialisation it
// also creates the HUD's three chat dialogs, places them along the bottom
// edge, wires them to one another and keeps two of them in step with its
// slide.
#include "ui/CtrlStatic.h"
#include "hud/HudSlide.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgMainMenu : public CMyDialog {
 public:
  enum {
    IDD = 100,
    IDC_BTN_POPUP = 1002,
    IDC_BTN_TASK = 1003,
    IDC_BTN_GENERAL = 1004,
    IDC_BTN_GOBATTLE = 1005,
    IDC_BTN_SCIENCE = 1006,
    IDC_BTN_CORPS = 1007,
    IDC_BTN_FORCE = 1008,
    IDC_BTN_BAG = 1009,
    IDC_BTN_SHOP = 1010,
    IDC_IMG_FRAME = 1011,
    IDC_ST_TIME = 1012,
    IDC_BTN_SETUP = 1013,
    IDC_IMG_LINK = 1014,
    IDC_IMG_UNLINK = 1015,
  };
  // SetParam codes (the pointer is not used).
  enum { kCodeDrawUp = 0, kCodeDrawDown = 1, kCodeWorldTime = 2 };
  // The windows the buttons open and the chat dialogs the menu places.
  enum {
    kDlgChat = 104,
    kDlgChatView = 153,
    kDlgChatViewPop = 154,
    kDlgHero = 172,
    kDlgGoOut = 190,
    kDlgBag = 214,
    kDlgShop = 218,
    kDlgScience = 225,
    kDlgCorpsList = 228,
    kDlgCorps = 229,
    kDlgTask = 245,
    kDlgNation = 263,
    kDlgSystemSetting = 313,
  };
  enum { kOpShop = 1201, kOpBag = 1301, kOpCorpsList = 1831 };
  static constexpr unsigned kColourOnline = 0xFF33BB00;
  static constexpr unsigned kColourLost = 0xFFFF0000;
  static constexpr int kSlideMs = 200;
  static constexpr unsigned kBlinkMs = 999;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  void Paint(const K5_POS& screenOrigin, const K5_RECT& clip) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  int MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseActive(CWndObject* oldWnd, CWndObject* newWnd, const K5_POS& pt, const void* data) override;

  // Opens the collapsed menu, closes the open one; nothing while it slides.
  void OnBtnpopupClick();
  void OnBtntaskClick();
  void OnBtngeneralClick();
  void OnBtngobattleClick();
  void OnBtnscienceClick();
  void OnBtncorpsClick();
  void OnBtnforceClick();
  void OnBtnbagClick();
  void OnBtnshopClick();
  void OnBtnSetUpClick();

  void DrawUp();
  void DrawDown();

  bool IsCollapsed() const { return m_slide.IsStowed(); }
  bool IsSliding() const { return m_slide.IsSliding(); }
  // Where the menu rests: its left edge, and its top when collapsed (only
  // the status line shows) and when open.
  int RestX() const;
  int CollapsedY() const;
  int OpenY() const;
  int ChatHandle(int dialogId) const;

  CMyUIImage m_imgFrame;
  CMyUIButton m_btnPopup;
  CMyUIButton m_btnTask;
  CMyUIButton m_btnGeneral;
  CMyUIButton m_btnGoBattle;
  CMyUIButton m_btnScience;
  CMyUIButton m_btnCorps;
  CMyUIButton m_btnForce;
  CMyUIButton m_btnBag;
  CMyUIButton m_btnShop;
  CMyUIButton m_btnSetUp;
  CCtrlStatic m_stTime;
  CMyUIImage m_imgLink;
  CMyUIImage m_imgUnlink;

 private:
  void CreateChatDialogs();
  // Sets the chat's expand button and bar side by side on a line, each by
  // its own height, and the chat view on the bar.
  void StandChat(int line);
  void ShowWorldTime();
  void ShowLinkSigns();
  void RaiseChat(bool show);
  // The window's handle, created on first use and kept; 0 while the window
  // cannot be made. With reset, an existing window's opening first resets
  // the active scene, closing the other windows.
  int OpenWindow(int& handle, int dialogId, bool reset);

  CHudSlide m_slide{this};
  bool m_bChatCreated = false;
  bool m_bBlinkOn = true;
  unsigned m_dwBlinkTick = 0;

  int m_hHero = -1;
  int m_hGoOut = -1;
  int m_hScience = -1;
  int m_hBag = -1;
  int m_hShop = -1;
  int m_hCorps = -1;
  int m_hTask = -1;
  int m_hNation = -1;
  int m_hSetting = -1;
  int m_hChat = -1;
  int m_hChatView = -1;
  int m_hChatViewPop = -1;
};
