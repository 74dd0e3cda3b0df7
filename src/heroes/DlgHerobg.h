#pragma once
// The hero screen (dialog 172): the hero list pane on one side, four hero
// pages behind four tabs (attributes, equipment, skills, army) and a bag
// pane with two item grids beside them. The screen keeps the hero list
// reply and passes it to the pane and the pages; the pane tells everyone
// which hero is selected; every request that changes a hero or the bag is
// followed by a fresh hero list and bag.
//
// The bag pane pages two fixed tabs of the bag (equipment pieces and other
// items, three columns, twelve entries a page); from it the player equips
// the selected hero, uses an item on it, opens the strengthening dialog,
// sells or discards a piece and publishes an entry into the chat.
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "heroes/DlgHeroArmy.h"
#include "heroes/DlgHeroDetail.h"
#include "heroes/DlgHeroEquip.h"
#include "heroes/DlgHeroSkill.h"
#include "heroes/DlgHerolist.h"
#include "heroes/HeroTip.h"
#include "items/PageInfo.h"
#include "social/DlgChatTip.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

struct hero_sub_tab {
  int id = 0;
  std::string name;
};

// One bag tab of reply 1302.
struct hero_tab {
  int id = 0;
  std::string name;
  std::vector<hero_sub_tab> subTabs;
};

// One cell of the item grid.
struct s_item_id {
  int id = -1;
  int iconID = -1;
  int itemID = -1;  // the icon id again
  int num = -1;
  int useTarget = -1;
};

class CDlgherobg : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 172,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_PAGES = 1005,
    IDC_BTN_HEROINFO = 1006,
    IDC_BTN_EQUIP = 1007,
    IDC_BTN_SKILL = 1008,
    IDC_BTN_ARMY = 1009,
    IDC_IMG_BAG = 1010,
    IDC_BTN_BAG_EQUIP = 1011,
    IDC_BTN_BAG_ITEM = 1012,
    IDC_IMG_GRID = 1013,
    IDC_BTN_USE = 1014,
    IDC_BTN_STRENGTHEN = 1015,
    IDC_BTN_SELL = 1016,
    IDC_BTN_ISSUANCE = 1017,
    IDC_BTN_CHUCK = 1018,
    IDC_LIST_EQUIP = 1019,
    IDC_LIST_ITEM = 1020,
    IDC_BTN_FIRSTPAGE = 1021,
    IDC_BTN_PREVIOUS = 1022,
    IDC_BTN_NEXT = 1023,
    IDC_BTN_LASTPAGE = 1024,
    IDC_STATIC_PAGE = 1025,
    IDC_IMG_PANE = 1026,
    IDC_DLG_LIST = 1027,
    IDC_DLG_DETAIL = 1028,
    IDC_DLG_EQUIP = 1029,
    IDC_DLG_SKILL = 1030,
    IDC_DLG_ARMY = 1031,
  };
  // SetParam codes.
  enum { kCodeShowHero = 1, kCodeHeroes = 401, kCodeBag = 1301 };
  enum {
    kOpHeroList = 401,
    kOpHeroListReply = 402,
    kOpManorList = 701,
    kOpManorListReply = 702,
    kOpResult = 104,
    kOpBagTabs = 1301,
    kOpBagTabsReply = 1302,
    kOpBagPage = 1303,
    kOpBagPageReply = 1304,
    kOpUseItem = 1401,
    kOpUseItemReply = 1402,
    kOpEquip = 1501,
    kOpEquipReply = 1502,
    kOpUnequip = 1503,
    kOpDiscard = 1507,
    kOpPrice = 1513,
    kOpPriceReply = 1514,
    kOpSell = 1515,
    kOpRename = 427,
  };
  // A grid has the layout's columns (the quality word on each piece needs
  // cells as wide as two a row give on the small screen) and the rows of a
  // page of twelve; the quality word has the default text size scaled with
  // the layout, as a layout's text is, down to the same legible floor.
  enum { kEquipTab = 3, kItemTab = 4, kPerPage = 12, kCellInset = 4, kLegibleSize = 10 };
  enum { kDlgIntensify = 329, kDlgChat = 104, kChatCodePublish = 233 };
  enum { kBoxNone = 0, kBoxSell = 1, kBoxDiscard = 2 };
  enum { kPageDetail = 0, kPageEquip = 1, kPageSkill = 2, kPageArmy = 3 };
  static constexpr unsigned kColourPlain = 0xFFFFFF;
  static constexpr unsigned kColourTooLow = 0xFF0000;
  static constexpr unsigned kColourName = 0xFFFF00;
  static constexpr unsigned kColourNote = 0x00FF00;
  // Said by an action on the bag's chosen entry when none is chosen.
  static constexpr int kTextChooseFirst = 17200017;

  // One cell of the equipment grid with its tooltip texts.
  struct s_equip_tip2 : equip_tip_texts {
    int id = -1;
    int num = -1;
  };
  // The tooltip texts of one item cell.
  struct s_tip_string {
    int id = -1;
    int iconID = -1;
    std::string name;
    std::string count;
    std::string effect;  // (7, icon, 3)
    std::string note;    // (7, icon, 2)
  };

  CDlgherobg();

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  bool WndProc(unsigned message, unsigned wParam, long lParam) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;
  // Shows nothing: the screen is shown by its openers.
  void OnCloseWindow();

  void OnBtncloseClick();
  void OnBtnheroinfoClick() { m_tabPages.SetCurSel(&m_btnHeroInfo); }
  void OnBtnequipClick() { m_tabPages.SetCurSel(&m_btnEquip); }
  void OnBtnskillClick() { m_tabPages.SetCurSel(&m_btnSkill); }
  void OnBtnarmyClick() { m_tabPages.SetCurSel(&m_btnArmy); }
  // The bag pane.
  void OnBtnHeroEquipClick();
  void OnBtnHeroItemClick();
  void OnBtnUseClick();
  void OnBtnstrengthenClick();
  void OnBtnsellClick();
  void OnBtnissuanceClick();
  void OnBtnchuckClick();
  void OnBtnfirstpageClick();
  void OnBtnpreviousClick();
  void OnBtnnextClick();
  void OnBtnlastpageClick();

  int GetSelectedRow() const { return m_nSelRow; }
  int GetSelectedHeroId() const { return m_nSelHeroId; }
  int GetSelectedHeroLevel() const { return m_nSelHeroLevel; }
  bool IsEquipGridShown() const { return m_bEquipGrid; }
  const page_info& EquipPage() const { return m_pageEquip; }
  const page_info& ItemPage() const { return m_pageItem; }
  int EquipTabId() const { return m_nEquipTabId; }
  int ItemTabId() const { return m_nItemTabId; }
  const std::vector<hero_tab>& Tabs() const { return m_tabs; }
  const std::vector<s_equip_tip2>& EquipEntries() const { return m_equipEntries; }
  const std::vector<s_item_id>& ItemEntries() const { return m_itemEntries; }
  // The cell windows of a grid, in entry order.
  const std::vector<CWndObject*>& EquipCells() const { return m_equipCells; }
  const std::vector<CWndObject*>& ItemCells() const { return m_itemCells; }
  // Selects the cell of entry index of a grid, as a tap on it does.
  void SelectCell(bool equipGrid, int index);

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitle;
  CMyUIImage m_imgPages;
  CMyUIImage m_imgBag;
  CMyUIImage m_imgGrid;
  CMyUIImage m_imgPane;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnHeroInfo;
  CTabCtrlBtn m_btnEquip;
  CTabCtrlBtn m_btnSkill;
  CTabCtrlBtn m_btnArmy;
  CTabCtrlBtn m_btnBagEquip;
  CTabCtrlBtn m_btnBagItem;
  CMyUIButton m_btnUse;
  CMyUIButton m_btnStrengthen;
  CMyUIButton m_btnSell;
  CMyUIButton m_btnIssuance;
  CMyUIButton m_btnChuck;
  CMyListCtrl m_listEquip;
  CMyListCtrl m_listItem;
  CMyUIButton m_btnFirstPage;
  CMyUIButton m_btnPrevious;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLastPage;
  CCtrlStatic m_stPage;
  CDlgherolist m_dlgHerolist;
  CDlgHeroDetail m_dlgHeroDetail;
  CDlgHeroEquip m_dlgHeroEquip;
  CDlgHeroSkill m_dlgHeroSkill;
  CDlgHeroArmy m_dlgHeroArmy;
  CDlgChatTip m_tip;

 protected:
  // Where a hero list reply goes, in order: the list pane and the four
  // pages.
  CMyDialog* m_pReceivers[5];

 private:
  void SendBagTabs();
  void OnHeroList(const Json::Value& reply);
  void OnResult(const Json::Value& reply);
  void RefreshAfterSuccess(const char* text);
  // The bag pane.
  void OnBagTabs(const Json::Value& reply);
  void OnBagPage(const Json::Value& reply);
  void OnPrice(const Json::Value& reply);
  void ResetGrid(CMyListCtrl& list, std::vector<CWndObject*>& cells);
  void ResetGrids();
  void AskPages();
  void AskPage(int tabId, int page);
  void FillEquipGrid(const Json::Value& items);
  void FillItemGrid(const Json::Value& items);
  // The row a cell of entry index goes to, added when it is a new one.
  static int Columns(CMyListCtrl& list);
  int GridRow(CMyListCtrl& list, int index);
  void ShowPageCaption();
  page_info& CurrentPage() { return m_bEquipGrid ? m_pageEquip : m_pageItem; }
  void TurnPage(int page);
  bool HeroAndEquipEntry() const;
  // Whether an entry of the grid shown (or of the equipment grid) is
  // chosen; when none is, says so.
  bool ChosenOrSay(bool equipGrid);
  void SetTipContent1(const s_equip_tip2& entry);
  void SetTipContent2(const s_tip_string& entry);

  CTabCtrl m_tabPages;
  CTabCtrl m_tabBag;
  int m_nSelRow = 0;
  int m_hDetail = -1;
  int m_hEquip = -1;
  int m_hSkill = -1;
  int m_hArmy = -1;
  int m_hIntensify = -1;
  int m_nSelHeroId = -1;
  int m_nSelHeroLevel = 0;
  Json::Value m_json402;

  bool m_bEquipGrid = true;
  std::vector<hero_tab> m_tabs;
  int m_nEquipTabId = -1;
  int m_nItemTabId = -1;
  page_info m_pageEquip;
  page_info m_pageItem;
  std::vector<s_equip_tip2> m_equipEntries;
  std::vector<s_item_id> m_itemEntries;
  int m_nSelEquip = -1;
  int m_nSelItem = -1;
  int m_nBoxId = -1;
  int m_nBoxPurpose = kBoxNone;
  Json::Value m_jsonEquipPage;
  Json::Value m_jsonItemPage;
  std::vector<CWndObject*> m_equipCells;  // owned by the grid
  std::vector<CWndObject*> m_itemCells;   // owned by the grid
  std::map<int, s_equip_tip2> m_equipTips;
  std::map<int, s_tip_string> m_itemTips;
  CTipHideTimer m_tipTimer;
};
