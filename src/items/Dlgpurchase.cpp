/*
 * Runs the box that buys a number of pieces of one goods entry. An opener hands in the goods
 * record through SetParam, which copies it, starts the count at 1 and redraws the box. The plus
 * and minus buttons change m_nCount and redraw the count and total from it. The sure button only
 * sends the order; hiding the box after a purchase is left to newNetPackage, once the matching
 * reply has come in.
 */
#include "items/Dlgpurchase.h"

#include <cstdio>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgpurchase, CDlgpurchase::IDD);

void CDlgpurchase::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_COUNT, m_imgCount);
  DDX_Control(data, IDC_IMG_TOTAL, m_imgTotal);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_STATIC_PRICE, m_stPrice);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_BTN_DECREASE, m_btnDecrease);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_BTN_INCREASE, m_btnIncrease);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabel3);
  DDX_Control(data, IDC_STATIC_TOTAL, m_stTotal);
  DDX_Control(data, IDC_BTN_SURE, m_btnSure);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgpurchase::BindEvent() {
  m_btnDecrease.m_OnClick.bind(this, &CDlgpurchase::OnBtndecreaseClick);
  m_btnIncrease.m_OnClick.bind(this, &CDlgpurchase::OnBtnincreaseClick);
  m_btnSure.m_OnClick.bind(this, &CDlgpurchase::OnBtnsureClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgpurchase::OnBtncancelClick);
}

bool CDlgpurchase::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editDesc.m_bReadOnly = true;
  m_editDesc.m_bMultiLine = true;
  return true;
}

void CDlgpurchase::SetParam(int code, void* data) {
  if (code == kCodeGoods) {
    if (!data) return;
    // The record is copied, so later changes to the opener's own do not reach an open box. The
    // count must be set before the drawing calls, since they work out the total from m_nCount.
    m_res = *static_cast<const s_buy_res*>(data);
    m_nCount = 1;
    DisplayBuyRes(&m_res);
    DisplayBuyCount(m_nCount);
    ResetEditPos();
  } else if (code == kCodeChooserRefresh) {
    m_nChooserRefresh = HeroParamInt(data);
  }
}

void CDlgpurchase::DisplayBuyRes(const s_buy_res* res) {
  if (!res) return;
  ISysResManager* resman = getSysResManager();
  m_stName.SetWindowTextWithUTF8(res->name.c_str());
  // An icon the sprite lacks keeps the picture of the last opening.
  ShowShopIcon(m_imgIcon, res->itemID, res->isEquip);
  char price[32];
  std::snprintf(price, sizeof price, "%s", FillNumbers(resman->GetIniString(57, 600, 52), {res->price}).c_str());
  m_stPrice.SetWindowTextWithUTF8(price);
  m_editDesc.Clear();
  m_editDesc.SetWindowTextWithUTF8(
      (std::string(resman->GetIniString(57, 600, 9)) + resman->GetIniString(7, res->itemID, 3)).c_str());
  DisplayBuyCount(m_nCount);
}

// The count text shows the argument but the total uses m_nCount, so m_nCount must be up to date
// before the call. At price 300 and count 2147483647 the total is 644245094100, far beyond 32
// bits.
void CDlgpurchase::DisplayBuyCount(int count) {
  m_stCount.SetWindowText(std::to_string(count).c_str());
  // The count has no upper bound: the total is worked out in 64 bits.
  const long long total = static_cast<long long>(m_nCount) * m_res.price;
  m_stTotal.SetWindowText(std::to_string(total).c_str());
}

void CDlgpurchase::OnBtnincreaseClick() {
  // Stops at the largest 32-bit value, as one more step would overflow.
  if (m_nCount < INT32_MAX) ++m_nCount;
  DisplayBuyCount(m_nCount);
}

void CDlgpurchase::OnBtndecreaseClick() {
  // The count may go down to 0; SenNetDataBuyItems then refuses to send.
  if (m_nCount > 0) --m_nCount;
  DisplayBuyCount(m_nCount);
}

bool CDlgpurchase::SenNetDataBuyItems() {
  if (m_nCount <= 0) {
    ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 600, 53));
    return false;
  }
  char body[128];
  std::snprintf(body, sizeof body, "{\"id\":%d,\"num\":%d,\"type\":%d}", m_res.id, m_nCount, 0);
  getNetDataCenter()->SendOP(kOpShopBuy, body);
  return true;
}

void CDlgpurchase::newNetPackage(void* packet) {
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt() || op.asInt() != kOpShopBuyReply) return;
  // This runs before the test of num below, so the chooser reloads even on a reply without num.
  // The flag is not cleared here and holds until the next SetParam with its code.
  if (m_nChooserRefresh == 1) {
    IUI* ui = GetUI();
    ui->SetParam(ui->CreateDialog(kDlgChooser, 0), kChooserCodeReload, HeroParam(1));
  }
  // Without num the box stays open and shows no message.
  if (jsonget::Member(reply, "num").isNull()) return;
  ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 600, 98));
  GetNetServiceProxy()->Refresh_PKG202();
  SetShow(false);
}
