#pragma once
// One offer of an equipment market (dialog 197): the item's icon, its name
// in the quality colour, two texts, the price and the strength, a detail
// button that shows the shared detail panel while the finger rests on it,
// and a buy button (op 659). Both equipment markets make one cell with new
// for each offer of the offer list (reply 656) and leave it to their list.
//
// A buy is kept as pending until the market that shows the cell reads its
// purchase result: results come back in the order the buys were sent, so
// each result concerns the oldest pending buy of that market's list. A
// cell that goes (a new list) stays in the queue as a gap, so its result
// removes nothing and never reads the cell.
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCtrlList;
class CDlgChatTip;

// One offer as the market shows it (copied by value).
struct MARKET_ITEM {
  int id = 0;
  int itemID = 0;
  int num = 0;
  bool isBind = false;
  bool hasEquipment = false;
  int color = -1;  // the equipment's quality + 100; -1 (the default colour) without equipment
  int strength = 0;
  std::vector<std::string> effectsBase;
  std::vector<std::string> effects;
  int needCoin = 0;
};

// One element of the "equips" of an offer list.
MARKET_ITEM ReadMarketItem(const Json::Value& offer);

class CDlgChildMarketItem : public CMyDialog {
 public:
  enum {
    IDD = 197,
    IDC_IMG_ICON = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_STATIC_TEXT1 = 1003,
    IDC_STATIC_TEXT7 = 1004,
    IDC_STATIC_PRICE = 1005,
    IDC_STATIC_STRENGTH = 1006,
    IDC_BTN_CHECK = 1007,
    IDC_BTN_BUY = 1008,
    IDC_IMG_BG = 1009,
    IDC_STATIC_PRICE_LABEL = 1010,
    IDC_STATIC_STRENGTH_LABEL = 1011,
    IDC_STATIC_TEXT7_LABEL = 1012,
  };
  enum { kCodeNone = 0, kCodeItem = 1 };
  enum { kOpBuy = 659, kTipTemplate = 319, kAtlasIcons = 54 };
  enum { kTextSoldOut = 57000058, kTextBase = 57000059, kTextEffects = 57000060 };
  // A colour index above this is a valuable offer (equipment quality 2 up).
  static constexpr int kValuableColour = 101;

  CDlgChildMarketItem() = default;
  ~CDlgChildMarketItem() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void ShowData();
  void OnBtnbuyClick();
  void OnBtnbuyDown(unsigned flags, UITypes::CPoint point);
  void OnBtncheckClick() {}

  const MARKET_ITEM& GetItem() const { return m_item; }
  // The list whose market reads this cell's purchase results.
  void SetOwnerList(CCtrlList* list) { m_pOwner = list; }

  // The one detail panel of all cells; null before the first cell.
  static CDlgChatTip* Tip();

  CMyUIImage m_imgBg;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlStatic m_stText1;
  CCtrlStatic m_stText7;
  CCtrlStatic m_stPrice;
  CCtrlStatic m_stStrength;
  CCtrlStatic m_stPriceLabel;
  CCtrlStatic m_stStrengthLabel;
  CCtrlStatic m_stText7Label;  // the caption of item text 7, the level the piece needs
  CMyUIButton m_btnCheck;
  CMyUIButton m_btnBuy;

 private:
  MARKET_ITEM m_item;
  CCtrlList* m_pOwner = nullptr;
};

// What a market does with its list of offers.
namespace market_list {

// Rebuilds the list from an offer list (reply 656), one cell per offer in
// reply order; true when some offer is valuable.
bool Fill(CCtrlList& list, const Json::Value& reply);
// True when some cell of the list is valuable.
bool HasValuable(CCtrlList& list);
// A purchase result of the list's market arrived (every result, failed or
// not, answers one buy): takes the list's oldest pending buy. On success
// the row of its cell goes, when the cell is still listed, and valuable is
// recomputed from the rows left. False when the list has no pending buy;
// needCoin is the bought cell's price, 0 when the cell has gone.
bool TakePurchaseResult(CCtrlList& list, bool success, bool& valuable, int& needCoin);
// What the markets read of every packet: the reply, null for no packet
// or one without "op"; its "op", "ret" (when present) and "c_op".
struct Packet {
  const Json::Value* reply = nullptr;
  int op = 0;
  bool hasRet = false;
  int ret = 0;
  const Json::Value* cop = nullptr;
  int copNumber = 0;
};
Packet ReadPacket(void* packet);
// Pending buys of all lists, gaps included.
size_t PendingCount();

}  // namespace market_list
