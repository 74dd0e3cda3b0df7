#pragma once
// One row of the speed-up item chooser (dialog 312): an item the player
// can spend on the chooser's target, with its icon, name and count, a use
// button (through the item quantity box for the speed-up kinds, else at
// once) and a buy button that opens the purchase box for its goods entry.
#include <string>
#include <vector>

#include "items/ShopRecords.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgItemUse2ListInsideBG : public CMyDialog {
 public:
  enum {
    IDD = 312,
    IDC_IMG_BG = 1001,
    IDC_IMG_ICON = 1002,
    IDC_STATIC_NAME = 1003,
    IDC_STATIC_LABEL = 1004,
    IDC_STATIC_COUNT = 1005,
    IDC_BTN_USE = 1006,
    IDC_BTN_BUY = 1007,
  };
  enum { kDlgQuantity = 351, kDlgPurchase = 222 };
  // Target kinds.
  enum { kTargetHero = 0, kTargetManor = 1, kTargetQueue = 2 };

  int GetTemplateID() override { return IDD; }
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void*) override {}

  void SetItemType(int targetId, int type, int targetKind);
  void SetDisplayData(int sourceMode, int id, int itemID, bool plain, int num, int goodsID, int price, int gift);
  void OnBtnUseClick();
  void OnBtnBuyClick();

  // The use request of the row's target kind; empty for another kind.
  std::string UseRequest() const;
  const std::vector<int>& PassedToBox() const { return m_boxValues; }

  CMyUIImage m_imgBg, m_imgIcon;
  CCtrlStatic m_stName, m_stLabel, m_stCount;
  CMyUIButton m_btnUse, m_btnBuy;

 private:
  int m_nHeroId = -1;
  int m_nManorId = -1;
  int m_nQueueId = -1;
  int m_nKind = 0;
  int m_nType = 0;
  int m_nSourceMode = 0;
  int m_nId = 0;
  int m_nItemID = 0;
  bool m_bPlain = true;
  int m_nNum = 0;
  int m_nGoodsID = -1;
  int m_nPrice = -1;
  int m_nGift = -1;
  std::string m_name;
  std::vector<int> m_boxValues;  // handed to the quantity box, which copies them
  s_buy_res m_buy;               // handed to the purchase box, which copies it
};
