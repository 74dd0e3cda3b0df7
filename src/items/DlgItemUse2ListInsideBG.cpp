/*
 * Keeps the values that SetItemType and SetDisplayData hand over and turns a click into a server
 * request or a follow-up box. Both setters have to run before a click, because the handlers work
 * from the stored members alone. A use click opens the quantity box for types 1 to 10 and
 * otherwise sends the text built by UseRequest, while a buy click fills m_buy for the purchase
 * box.
 */
#include "items/DlgItemUse2ListInsideBG.h"

#include <cstdio>

#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgItemUse2ListInsideBG, CDlgItemUse2ListInsideBG::IDD);

void CDlgItemUse2ListInsideBG::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_BTN_USE, m_btnUse);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
}

void CDlgItemUse2ListInsideBG::BindEvent() {
  m_btnUse.m_OnClick.bind(this, &CDlgItemUse2ListInsideBG::OnBtnUseClick);
  m_btnBuy.m_OnClick.bind(this, &CDlgItemUse2ListInsideBG::OnBtnBuyClick);
}

bool CDlgItemUse2ListInsideBG::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

// Only the id that belongs to targetKind is overwritten. The other two keep their old values,
// which nothing reads while m_nKind names another kind.
void CDlgItemUse2ListInsideBG::SetItemType(int targetId, int type, int targetKind) {
  m_nType = type;
  m_nKind = targetKind;
  if (targetKind == kTargetHero) m_nHeroId = targetId;
  if (targetKind == kTargetManor) m_nManorId = targetId;
  if (targetKind == kTargetQueue) m_nQueueId = targetId;
}

void CDlgItemUse2ListInsideBG::SetDisplayData(int sourceMode, int id, int itemID, bool plain, int num, int goodsID,
                                              int price, int gift) {
  m_nSourceMode = sourceMode;
  m_nId = id;
  m_nItemID = itemID;
  m_bPlain = plain;
  m_nNum = num;
  m_nGoodsID = goodsID;
  m_nPrice = price;
  m_nGift = gift;
  if (num == 0) m_btnUse.SetStatus(enSTATUS_DISABLED);
  // Goods ids start at 1, so the initial -1 counts as nothing to buy.
  if (goodsID < 1) m_btnBuy.SetStatus(enSTATUS_DISABLED);
  m_name = getSysResManager()->GetIniString(7, itemID, 1);
  m_stName.SetWindowTextWithUTF8(m_name.c_str());
  m_stCount.SetWindowText(std::to_string(num).c_str());
  ShowShopIcon(m_imgIcon, itemID, !plain);
}

// The count is fixed at 1: id 12 on hero 7 gives {"id":12, "args":{"num":1, "heroID":7}}. The
// format and the target are chosen together, so the key always fits the id behind it.
std::string CDlgItemUse2ListInsideBG::UseRequest() const {
  const char* format = nullptr;
  int target = -1;
  switch (m_nKind) {
    case kTargetHero:
      format = "{\"id\":%d, \"args\":{\"num\":%d, \"heroID\":%d}}";
      target = m_nHeroId;
      break;
    case kTargetManor:
      format = "{\"id\":%d, \"args\":{\"num\":%d, \"manorID\":%d}}";
      target = m_nManorId;
      break;
    case kTargetQueue:
      format = "{\"id\":%d, \"args\":{\"num\":%d, \"queueID\":%d}}";
      target = m_nQueueId;
      break;
    default: return std::string();
  }
  char body[256];
  std::snprintf(body, sizeof body, format, m_nId, 1, target);
  return body;
}

void CDlgItemUse2ListInsideBG::OnBtnUseClick() {
  const int target = m_nKind == kTargetHero    ? m_nHeroId
                     : m_nKind == kTargetManor ? m_nManorId
                     : m_nKind == kTargetQueue ? m_nQueueId
                                               : -1;
  const std::string request = UseRequest();
  if (m_nType >= 1 && m_nType <= 10) {
    IUI* ui = GetUI();
    const int box = ui->CreateDialog(kDlgQuantity, 0);
    // The order has to match what CDlgUsePropBg::SetParam unpacks: kind first, item id second,
    // target id last at index 7. An unknown kind passes -1 as its target.
    m_boxValues = {m_nKind, m_nId, m_nItemID, m_bPlain ? 1 : 0, m_nNum, m_nGoodsID, m_nPrice, target};
    ui->SetParam(box, 0, &m_boxValues);
    ui->SetShow(box, true, true);
    return;
  }
  // A target of no known kind has no request: nothing to tell the server.
  if (!request.empty()) getNetDataCenter()->SendOP(kOpUseItem, request.c_str());
}

void CDlgItemUse2ListInsideBG::OnBtnBuyClick() {
  m_buy.itemID = m_nItemID;
  // Source mode 1 buys by goods id; other modes buy by the row's own id.
  m_buy.id = m_nSourceMode == 1 ? m_nGoodsID : m_nId;
  m_buy.iconTag = -1;
  m_buy.price = m_nPrice;
  m_buy.name = m_name;
  m_buy.isEquip = false;
  IUI* ui = GetUI();
  const int box = ui->CreateDialog(kDlgPurchase, 0);
  ui->SetParam(box, 0, &m_buy);
  ui->SetParam(box, 1, HeroParam(1));
  ui->SetShow(box, true, true);
}
