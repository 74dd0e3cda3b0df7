/*
 * Sends a purchase of mini-game plays and stays open until the server has accepted it. The
 * purchase click checks the count, picks the operation by the active scene and sends it; the
 * answer arrives later in newNetPackage as a generic reply that names the request it belongs to.
 * On success the box asks for the plays again and hides. The two payment boxes hold the payment
 * choice, which is read at the moment of the click.
 */
#include "minigames/DlgBuyGameTimes.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBuyGameTimes, CDlgBuyGameTimes::IDD);

namespace dlg_buy_game_times {

const int kOpGeneric = 104;

// False as well when no scene is active, so the archery operations are the fallback.
bool InCityScene() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene && scene->getSceneID() == SCENE_CITY;
}

}  // namespace dlg_buy_game_times

void CDlgBuyGameTimes::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_PURCHASE, m_btnPurchase);
  DDX_Control(data, IDC_IMG_DECOR1, m_imgDecor1);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_IMG_DECOR2, m_imgDecor2);
  DDX_Control(data, IDC_EDIT_COUNT, m_editCount);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabel3);
  DDX_Control(data, IDC_STATIC_LABEL4, m_stLabel4);
  DDX_Control(data, IDC_IMG_DECOR3, m_imgDecor3);
  DDX_Control(data, IDC_CHECK_MONEY, m_chkMoney);
  DDX_Control(data, IDC_IMG_DECOR4, m_imgDecor4);
  DDX_Control(data, IDC_CHECK_GIFT, m_chkGift);
}

void CDlgBuyGameTimes::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgBuyGameTimes::OnBtnCloseBtnClick);
  m_btnPurchase.m_OnClick.bind(this, &CDlgBuyGameTimes::OnBtnPurchaseBtnClick);
  m_chkMoney.m_OnClick.bind(this, &CDlgBuyGameTimes::OnBtnMoneyClick);
  m_chkGift.m_OnClick.bind(this, &CDlgBuyGameTimes::OnBtnGiftMoneyClick);
}

bool CDlgBuyGameTimes::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_chkMoney.SetChecked(true);
  m_chkGift.SetChecked(false);
  return true;
}

void CDlgBuyGameTimes::SetShow(bool show) {
  CMyDialog::SetShow(show);
  if (show) m_editCount.SetWindowTextWithUTF8("1");
}

// Both boxes are set outright, not toggled, so a click on the one already chosen cannot end with
// neither checked.
void CDlgBuyGameTimes::OnBtnMoneyClick() {
  m_chkMoney.SetChecked(true);
  m_chkGift.SetChecked(false);
}

void CDlgBuyGameTimes::OnBtnGiftMoneyClick() {
  m_chkGift.SetChecked(true);
  m_chkMoney.SetChecked(false);
}

void CDlgBuyGameTimes::OnBtnPurchaseBtnClick() {
  std::string text;
  m_editCount.GetWindowText(text);
  // atoi takes the leading digits and gives 0 without any: "3x" buys 3, while "abc" and an empty
  // box fall to the check below.
  const int num = std::atoi(text.c_str());
  // Nothing, a naught or a count below one buys nothing, and says so.
  if (num < 1) {
    ShowUsrAlertMsg_UTF8(HudText(kTextNoPlays));
    return;
  }
  char body[64];
  // Type 1 pays with gift money, 0 with money. Even a ten-digit count makes a body of 34
  // characters, which fits the buffer.
  std::snprintf(body, sizeof body, "{\"id\":2,\"num\":%d,\"type\":%d}", num, m_chkGift.GetChecked() ? 1 : 0);
  getNetDataCenter()->SendOP(dlg_buy_game_times::InCityScene() ? kOpBuyMatching : kOpBuyArchery, body);
}

void CDlgBuyGameTimes::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != dlg_buy_game_times::kOpGeneric) return;
  // c_op holds the operation a generic reply answers; replies to anything but the two purchases
  // are left alone.
  const int request = jsonget::Int(reply, "c_op");
  if (request != kOpBuyMatching && request != kOpBuyArchery) return;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  // Success is ret 0; a null ret says neither yes nor no, so the box stays open.
  if (ret.isNull()) return;
  // The frame loop answers a refusal: with the server's words, or without
  // them with its code. The box stays open.
  if (jsonget::ToInt(ret) != 0) return;
  // The game of the scene active now asks for its plays.
  if (dlg_buy_game_times::InCityScene()) {
    getNetDataCenter()->SendOP(kOpMatchingPlays, nullptr);
  } else {
    getNetDataCenter()->SendOP(kOpArcheryPlays, "{\"id\":2}");
  }
  SetShow(false);
}
