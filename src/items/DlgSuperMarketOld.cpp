/*
 * Shows the offer list with three refresh buttons and keeps no clock of its own. A refresh goes
 * out through SendRefresh, its success makes newNetPackage ask for the list, and the list reply
 * fills the rows and sets m_bValuable. That flag decides whether the next click on a refresh
 * button first goes through a message box.
 */
#include "items/DlgSuperMarketOld.h"

#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "items/DlgChildMarketItem.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgSuperMarketOld, CDlgSuperMarketOld::IDD);

void CDlgSuperMarketOld::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_IMG_BUTTONS_BG, m_imgButtonsBg);
  // Label and button ids each run in sequence, so one index serves both arrays.
  for (int i = 0; i < kButtons; ++i) {
    DDX_Control(data, IDC_STATIC_LABEL_1 + i, m_stLabel[i]);
    DDX_Control(data, IDC_BTN_REFRESH_1 + i, m_btnRefresh[i]);
  }
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgSuperMarketOld::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgSuperMarketOld::OnBtnCloseClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgSuperMarketOld::OnBtnHelpBgClick);
  m_btnRefresh[0].m_OnClick.bind(this, &CDlgSuperMarketOld::OnBtnBtn1Click);
  m_btnRefresh[1].m_OnClick.bind(this, &CDlgSuperMarketOld::OnBtnBtn2Click);
  m_btnRefresh[2].m_OnClick.bind(this, &CDlgSuperMarketOld::OnBtnBtn3Click);
}

bool CDlgSuperMarketOld::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Opening starts with a type 1 refresh rather than a list request; the list is asked for once
  // that refresh succeeds.
  SendRefresh(0);
  return true;
}

void CDlgSuperMarketOld::SendRefresh(int index) {
  char body[32];
  std::snprintf(body, sizeof body, "{\"type\":%d}", index + 1);
  getNetDataCenter()->SendOP(kOpRefresh, body);
}

void CDlgSuperMarketOld::Refresh(int index) {
  if (index < 0 || index >= kButtons) return;
  if (m_bValuable) {
    // The box id is stored per button so that MessageBoxCallBack can find the refresh it belongs
    // to.
    m_nMsgId[index] = SysMessageBox(HudText(kTextConfirm), 1, this);
  } else {
    SendRefresh(index);
  }
}

void CDlgSuperMarketOld::MessageBoxCallBack(int msgId, int button) {
  if (button != 1) return;
  for (int i = 0; i < kButtons; ++i) {
    if (msgId == m_nMsgId[i]) {
      SendRefresh(i);
      return;
    }
  }
}

void CDlgSuperMarketOld::newNetPackage(void* packet) {
  const market_list::Packet p = market_list::ReadPacket(packet);
  if (!p.reply) return;
  const int op = p.op;
  // A missing return code counts as success.
  const bool succeeded = !p.hasRet || p.ret == 0;
  // Purchases are handled before the general error return below, because a failed one must still
  // reach TakePurchaseResult.
  if (op == 104 && p.copNumber == kOpBuy) {
    // Every purchase result answers the oldest buy of this list, a failed
    // one too (the frame loop shows its text), whose cell stays.
    int needCoin = 0;
    market_list::TakePurchaseResult(m_list, succeeded, m_bValuable, needCoin);
    if (!succeeded) return;
    ShowUsrAlertMsg_UTF8(HudText(kTextBought));
    GetNetServiceProxy()->Refresh_PKG202();
    return;
  }
  if (p.hasRet && p.ret > 0) return;
  // The test above lets negative codes through; succeeded stops them here.
  if (op == 104 && succeeded && jsonget::as::IsInt(*p.cop) && p.copNumber == kOpRefresh) {
    getNetDataCenter()->SendOP(kOpList, nullptr);
    return;
  }
  if (op == kOpListReply) {
    m_bValuable = market_list::Fill(m_list, *p.reply);
    // Each filled list is followed by a request for the user record.
    getNetDataCenter()->SendOP(kOpOwnUser, "");
  }
}
