/*
 * Keeps the ids of one own troop and turns each button into a call on the battlefield object,
 * another dialog or a server request. SetParam delivers the context in separate calls: code 0 the
 * troop, 1 the city, 2 the battlefield object, and the handlers read whatever has been stored by
 * then. Disbanding takes three steps: the question, its answer in MessageBoxCallBack, and the
 * server's result in newNetPackage, which closes the menu.
 */
#include "battle/DlgBattleCmd.h"

#include <json/json.h>

#include "battle/BattleTroopLookup.h"
#include "battle/CrossObj.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgBattleCmd, CDlgBattleCmd::IDD);

void CDlgBattleCmd::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_MOVE, m_btnMove);
  DDX_Control(data, IDC_BTN_MARCH, m_btnMarch);
  DDX_Control(data, IDC_BTN_SUPPLY, m_btnSupply);
  DDX_Control(data, IDC_BTN_REWEAVE, m_btnReweave);
  DDX_Control(data, IDC_BTN_DISBAND, m_btnDisband);
  DDX_Control(data, IDC_BTN_HERO, m_btnHero);
  DDX_Control(data, IDC_BTN_GRANARY, m_btnGranary);
}

void CDlgBattleCmd::BindEvent() {
  m_btnMove.m_OnClick.bind(this, &CDlgBattleCmd::OnBtnmoveClick);
  m_btnMarch.m_OnClick.bind(this, &CDlgBattleCmd::OnBtnmarchClick);
  m_btnSupply.m_OnClick.bind(this, &CDlgBattleCmd::OnBtnsupplyClick);
  m_btnReweave.m_OnClick.bind(this, &CDlgBattleCmd::OnBtnreweaveClick);
  m_btnDisband.m_OnClick.bind(this, &CDlgBattleCmd::OnBtndisbandClick);
  m_btnHero.m_OnClick.bind(this, &CDlgBattleCmd::OnBtnheroClick);
  m_btnGranary.m_OnClick.bind(this, &CDlgBattleCmd::OnBtngranaryClick);
}

void CDlgBattleCmd::SetParam(int code, void* data) {
  switch (code) {
    case 0: {
      m_troopID = HeroParamInt(data);
      // The hero comes from the troop's record. If the id has no record, m_heroID keeps its
      // earlier value, -1 at the start.
      if (const bf_troops* troop = FindBattleTroop(m_troopID)) m_heroID = troop->heroID;
      m_battleType = Vela_GLOBAL_DATA::m_battleJson.type;
      break;
    }
    case 1: m_cityID = HeroParamInt(data); break;
    case 2: m_crossObj = static_cast<CCrossObj*>(data); break;
    default: break;
  }
}

void CDlgBattleCmd::OnBtnmoveClick() {
  // Without a battlefield object no move starts, but the menu is hidden all the same.
  if (m_crossObj) m_crossObj->StartMove(m_troopID);
  SetShow(false);
}

void CDlgBattleCmd::OnBtnmarchClick() {
  IUI* ui = GetUI();
  const int march = ui->CreateDialog(kDlgMarch, 0);
  ui->SetShow(march, true, true);
  ui->SetParam(march, 0, nullptr);
  ui->SetParam(march, 2, HeroParam(m_heroID));
  ui->SetParam(march, 110, HeroParam(m_cityID));
}

void CDlgBattleCmd::OnBtnsupplyClick() {
  // The battlefield object is told first, then the supply dialog gets the troop id. The dialog is
  // opened even when m_crossObj is null.
  if (m_crossObj) m_crossObj->StartSupply();
  IUI* ui = GetUI();
  ui->SetParam(ui->CreateDialog(kDlgSupply, 0), 0, HeroParam(m_troopID));
  SetShow(false);
}

void CDlgBattleCmd::OnBtnreweaveClick() {
  // The weave dialog wants a manor, not a city, so the id is translated here; code 1 must have set
  // m_cityID before.
  const int manor = getSysResManager()->GetManorID(m_cityID);
  IUI* ui = GetUI();
  const int weave = ui->CreateDialog(kDlgWeave, 0);
  ui->SetParam(weave, 2, HeroParam(m_heroID));
  ui->SetParam(weave, 3, HeroParam(manor));
  ui->SetParam(weave, 4, HeroParam(3));
  ui->SetShow(weave, true, true);
}

void CDlgBattleCmd::OnBtndisbandClick() {
  ISysResManager* res = getSysResManager();
  // The returned id is kept because the answer comes later through MessageBoxCallBack, which has
  // to tell this question from another.
  m_disbandQuestion = SysMessageBox(res->GetIniString(53, 189, 1), 1, this, res->GetIniString(57, 0, 44),
                                    res->GetIniString(57, 0, 45));
}

void CDlgBattleCmd::MessageBoxCallBack(int msgId, int button) {
  // Button 1 confirms; another button, or the answer to another question, sends nothing. The menu
  // stays open until the server replies.
  if (msgId != m_disbandQuestion || button != 1) return;
  if (CRVLog::Format("{\"troopID\":%d,\"type\":%d}", m_troopID, m_battleType)) {
    getNetDataCenter()->SendOP(kOpDisband, CRVLog::tmpBuffer());
  }
}

void CDlgBattleCmd::OnBtnheroClick() {
  IUI* ui = GetUI();
  const int hero = ui->CreateDialog(kDlgHero, 0);
  ui->SetParam(hero, 233, HeroParam(m_heroID));
  ui->SetShow(hero, true, true);
}

void CDlgBattleCmd::OnBtngranaryClick() {
  IUI* ui = GetUI();
  const int granary = ui->CreateDialog(kDlgGranary, 0);
  ui->SetShow(granary, true, true);
  ui->SetParam(granary, 0, HeroParam(m_cityID));
}

void CDlgBattleCmd::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::as::Int(reply, "op") != kOpResult || !jsonget::as::IsInt(reply, "op")) return;
  // Results share one op, and c_op names the request they answer. The type of ret is checked as
  // well as its value, so a reply without ret does not count as success. A refusal leaves the menu
  // open.
  if (jsonget::as::IsInt(reply, "c_op") && jsonget::as::Int(reply, "c_op") == kOpDisband &&
      jsonget::as::IsInt(reply, "ret") && jsonget::as::Int(reply, "ret") == 0) {
    SetShow(false);
  }
}
