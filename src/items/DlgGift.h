/*
 * Declares the gift pack window together with the state that links its three stages: what the
 * opener passed in, how many packs to open, and the last reply cut into pages. The button handlers
 * change the open count or the current page and then redraw through the private helpers. Entry
 * pictures, slot frames and counts are parallel arrays, so one slot index addresses all three.
 */
#pragma once
// Gift packs (dialog 345): the pack's icon, name and how many are held; the
// player opens one or all of them, and the box shows what they gave, three
// entries to a page with page buttons.
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/GeoHelpers.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgGift : public CMyDialog {
 public:
  enum {
    IDD = 345,
    // Sizes the slot arrays and the page split alike. DoDataExchange binds indexes 0 to 2 by hand,
    // so a larger value also needs new control ids and bindings there.
    kPerPage = 3,
    IDC_STATIC_TITLE_LABEL = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_BG = 1003,
    IDC_IMG_TITLEBAR = 1004,
    IDC_IMG_ICONFRAME = 1005,
    IDC_IMG_ICON = 1006,
    IDC_STATIC_NAME = 1007,
    IDC_STATIC_HELD_LABEL = 1008,
    IDC_STATIC_HELD = 1009,
    IDC_STATIC_OPEN_LABEL = 1010,
    IDC_IMG_OPEN = 1011,
    IDC_EDIT_OPEN = 1012,
    IDC_BTN_ALL = 1013,
    IDC_BTN_UNSEAL = 1014,
    IDC_IMG_GAINED = 1015,
    IDC_IMG_SLOT0 = 1016,
    IDC_IMG_SLOT1 = 1017,
    IDC_IMG_SLOT2 = 1018,
    IDC_IMG_ICON0 = 1019,
    IDC_IMG_PAGEBAR = 1020,
    IDC_IMG_ICON1 = 1021,
    IDC_IMG_GOFRAME = 1022,
    IDC_IMG_ICON2 = 1023,
    IDC_STATIC_COUNT0 = 1024,
    IDC_STATIC_COUNT1 = 1025,
    IDC_STATIC_COUNT2 = 1026,
    IDC_BTN_FIRSTPAGE = 1027,
    IDC_BTN_LASTPAGE = 1028,
    IDC_BTN_PREVIOUS = 1029,
    IDC_BTN_NEXT = 1030,
    IDC_STATIC_PAGE = 1031,
    IDC_STATIC_GAINED_LABEL = 1032,
    IDC_IMG_RULE = 1033,
    IDC_EDIT_PAGE = 1034,
    IDC_BTN_GO = 1035,
  };
  // SetParam codes of the opener.
  enum { kCodeId = 1, kCodeIcon = 2, kCodeHeld = 3, kCodeName = 4, kCodeEquip = 5 };

  int GetTemplateID() override { return IDD; }
  void SetParam(int code, void* data) override;
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void* packet) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnAllBtnClick();
  void OnBtnUnsealBtnClick();
  void OnBtnFirstPageBtnClick() { TurnTo(0); }
  // With no pages this passes -1, which DisplayPageInfo answers with blank slots and "0/0".
  void OnBtnLastPageBtnClick() { TurnTo(m_nPageCount - 1); }
  // Stops at the first page: from page 0 it shows page 0 again.
  void OnBtnPreviousBtnClick() { TurnTo(m_nCurPage - 1 < 0 ? 0 : m_nCurPage - 1); }
  // Stops at the last page: with 3 pages, page 1 goes to 2 and page 2 stays at 2.
  void OnBtnNextBtnClick() { TurnTo(m_nCurPage + 1 > m_nPageCount - 1 ? m_nPageCount - 1 : m_nCurPage + 1); }
  void OnBtnGOClick() {}

  int Held() const { return m_nHeld; }
  int OpenCount() const { return m_nOpen; }
  int PageCount() const { return m_nPageCount; }
  int CurrentPage() const { return m_nCurPage; }

  CCtrlStatic m_stTitleLabel;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitleBar;
  CMyUIImage m_imgIconFrame;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlStatic m_stHeldLabel;
  CCtrlStatic m_stHeld;
  CCtrlStatic m_stOpenLabel;
  CMyUIImage m_imgOpen;
  CCtrlEdit m_editOpen;
  CMyUIButton m_btnAll;
  CMyUIButton m_btnUnseal;
  CMyUIImage m_imgGained;
  CMyUIImage m_imgSlot[kPerPage];
  CMyUIImage m_imgEntry[kPerPage];
  CMyUIImage m_imgPageBar;
  CMyUIImage m_imgGoFrame;
  CCtrlStatic m_stEntryCount[kPerPage];
  CMyUIButton m_btnFirstPage;
  CMyUIButton m_btnLastPage;
  CMyUIButton m_btnPrevious;
  CMyUIButton m_btnNext;
  CCtrlStatic m_stPage;
  CCtrlStatic m_stGainedLabel;
  CMyUIImage m_imgRule;
  CCtrlEdit m_editPage;
  CMyUIButton m_btnGo;

 private:
  bool SetImgIcon(int picture);
  // Returns a pointer into m_szNumber, valid until the next call.
  const char* Int2Char(int value);
  void ResetAllCtl();
  bool DisplayPageInfo(int page);
  bool Parser1402(const Json::Value& reply);
  void TurnTo(int page);

  // -1 stands for not yet given by the opener, here and in the two fields below.
  int m_nItemId = -1;
  int m_nIcon = -1;
  int m_nHeld = -1;
  int m_nOpen = 1;
  std::string m_strTitle;
  // The whole last reply, kept as the source of the entries for each page turn.
  Json::Value m_json1402;
  // Each point is used as an index range into the reply's items, not as a place on screen: x is
  // the first entry, y the last.
  std::vector<tagPOINT> m_pages;
  int m_nCurPage = 0;
  int m_nPageCount = 0;
  // Chooses the sprite for the pack's own icon; the entries choose theirs by their type.
  bool m_bEquip = false;
  char m_szNumber[16] = {};
};
