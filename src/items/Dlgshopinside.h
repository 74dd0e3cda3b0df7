#pragma once
// The shop's goods grid (dialog 219): twelve cells, each with a frame, the
// goods' icon, name, a label, the price text, a buy button and an optional
// mark. Holding a finger on an icon shows the goods' detail tip until two
// seconds after it lifts; a buy button opens the purchase box for its cell.
#include <map>
#include <string>

#include "heroes/HeroTip.h"
#include "items/ShopRecords.h"
#include "social/DlgChatTip.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgshopinside : public CMyDialog {
 public:
  enum {
    IDD = 219,
    kCells = 12,
    IDC_IMG_BG = 1001,     // to 1012
    IDC_IMG_FRAME = 1013,  // + cell index
    IDC_IMG_ICON = 1025,
    IDC_STATIC_NAME = 1037,
    IDC_STATIC_LABEL = 1049,
    IDC_STATIC_PRICE = 1061,
    IDC_BTN_BUY = 1073,
    IDC_IMG_MARK = 1085,
  };
  enum { kDlgPurchase = 222, kSpriteMark = 9 };

  // What the tip shows of one cell.
  struct s_tip_string {
    int iconFrame = -1;
    std::string name;
    std::string tipText3;
    std::string tipText2;
    bool isEquip = false;
  };

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }
  bool OnInitDialog() override;

  void SetAllCtlVisProp(bool show);
  // Indexes outside 0 to 11 do nothing.
  void SetCtlVisProp(int index, bool show);
  // Fills cell index (0 to 11) and its buy and tip records; false for an
  // index outside the grid.
  bool SetCtlProp(int index, int itemID, bool isEquip, int iconTag, int id, int price, const std::string& name);
  void ClearMapBuyRes();
  void HideTip();
  // Opens the purchase box for cell number n (1 to 12).
  void PopupBuyDlg(int n);
  void OnBtnbuyClick(int index) { PopupBuyDlg(index + 1); }

  // What the tests read.
  bool IsCellShown(int index) const;
  const s_buy_res* BuyRecord(int n) const;
  const s_tip_string* TipRecord(int index) const;
  CDlgChatTip& Tip() { return m_tip; }

  CMyUIImage m_imgBg[kCells];
  CMyUIImage m_imgFrame[kCells];
  CMyUIImage m_imgIcon[kCells];
  CCtrlStatic m_stName[kCells];
  CCtrlStatic m_stLabel[kCells];
  CCtrlStatic m_stPrice[kCells];
  CMyUIButton m_btnBuy[kCells];
  CMyUIImage m_imgMark[kCells];

 private:
  int GetImgCtlIndex(const CWndObject* image) const;
  void SetTipContent(int index);

  std::map<int, s_buy_res> m_buy;   // by cell number 1 to 12
  std::map<int, s_tip_string> m_tips;  // by cell index 0 to 11
  int m_hPurchase = -1;
  s_buy_res m_passed;  // the copy handed to the purchase box
  CDlgChatTip m_tip;
  CTipHideTimer m_tipTimer;
};
