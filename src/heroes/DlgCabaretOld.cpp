/*
 * Shows the offer and has it refreshed by request type, driven by replies alone and without a
 * timer. OnInitDialog asks the hero list and the offer; the offer reply rebuilds the rows and sets
 * m_bRareHero. That flag decides whether a refresh click sends at once or goes through a message
 * box answered in MessageBoxCallBack. A successful refresh or hire brings a result reply, which
 * asks the offer again and so closes the circle.
 */
#include "heroes/DlgCabaretOld.h"

#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/scenes/LoadingLayer.h"
#include "heroes/DlgCabaretListItem.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCabaretOld, CDlgCabaretOld::IDD);

void CDlgCabaretOld::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_STATIC_COUNT_LABEL, m_stCountLabel);
  DDX_Control(data, IDC_STATIC_REFRESH_LABEL, m_stRefreshLabel);
  for (int i = 0; i < kTypes; ++i) DDX_Control(data, IDC_BTN_REFRESH_1 + i, m_btnRefresh[i]);
  DDX_Control(data, IDC_STATIC_PRICE, m_stPrice);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgCabaretOld::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCabaretOld::OnBtnCloseBtnClick);
  // i is captured by value, since the click comes long after the loop has ended. Button 0 stands
  // for type 1.
  for (int i = 0; i < kTypes; ++i) m_btnRefresh[i].m_OnClick.bind([this, i]() { OnBtnRefreshClick(i + 1); });
  // Help and buy do nothing.
}

bool CDlgCabaretOld::OnInitDialog() {
  CMyDialog::OnInitDialog();
  getNetDataCenter()->SendOP(kOpHeroList, "");
  getNetDataCenter()->SendOP(kOpOffer, "");
  // This wait is ended by RebuildOffer when the offer reply arrives.
  getLoadingLayer()->startLoading(kWaitMs);
  m_stCount.SetWindowText("--");
  m_stPrice.SetWindowText("--");
  return true;
}

void CDlgCabaretOld::OnBtnCloseBtnClick() { SetShow(false); }

void CDlgCabaretOld::SendRefresh(int type) {
  char body[32];
  std::snprintf(body, sizeof body, "{\"type\":%d}", type);
  getNetDataCenter()->SendOP(kOpRefresh, body);
}

void CDlgCabaretOld::OnBtnRefreshClick(int type) {
  // Keeps type - 1 inside m_nMsgId, which has kTypes entries.
  if (type < 1 || type > kTypes) return;
  if (m_bRareHero) {
    // Nothing is sent yet. The box's id is kept under its type, so that the answer can be traced
    // back to the button.
    m_nMsgId[type - 1] = SysMessageBox(HudText(kTextConfirm), 1, this);
    return;
  }
  SendRefresh(type);
  if (type == 1) getLoadingLayer()->startLoading(kWaitMs);
}

void CDlgCabaretOld::MessageBoxCallBack(int msgId, int button) {
  if (button == 0) return;
  for (int type = 1; type <= kTypes; ++type) {
    // The position of the id gives the type back: a match at index 2 sends type 3.
    if (msgId != m_nMsgId[type - 1]) continue;
    SendRefresh(type);
    if (type == kTypes) getLoadingLayer()->startLoading(kWaitMs);
    return;
  }
}

void CDlgCabaretOld::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  // A reply with a positive ret is dropped whole, so a refused hire neither shows the hired text
  // nor asks the offer again. A reply without an integer ret goes on.
  if (ret.isInt() && ret.asInt() > 0) return;
  switch (op.asInt()) {
    case kOpResult: {
      const Json::Value& cop = jsonget::Member(reply, "c_op");
      if (!cop.isInt()) return;
      // A result names the request it answers in c_op; both kinds handled here change the offer,
      // so it is asked again.
      if (cop.asInt() == kOpRefresh) {
        getNetDataCenter()->SendOP(kOpOffer, "");
      } else if (cop.asInt() == kOpRecruit) {
        ShowUsrAlertMsg_UTF8(HudText(kTextHired));
        getNetDataCenter()->SendOP(kOpOffer, "");
      }
      return;
    }
    case kOpHeroListReply: {
      const Json::Value& heroes = jsonget::Member(reply, "heroes");
      char text[32];
      // Five heroes read "5/13"; a reply without a hero array reads "0/13".
      std::snprintf(text, sizeof text, "%d/%d", heroes.isArray() ? static_cast<int>(heroes.size()) : 0, kMaxHeroes);
      m_stCount.SetWindowText(text);
      return;
    }
    case kOpOfferReply:
      // The new flag replaces the old one with every offer, so the confirmation always follows the
      // rows on show.
      m_bRareHero = CDlgCabaretListItem::RebuildOffer(m_list, reply);
      getNetDataCenter()->SendOP(kOpOwnUser, nullptr);
      return;
    default: return;
  }
}
