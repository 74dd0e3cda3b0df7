/*
 * Gathers what is known of one city and starts actions there. Code 233 clears the window, stores
 * the city and sends ops 601 and 703 together; their answers are matched by cityID, so their order
 * does not matter. A 602 fills the figures, while a 704 with status 0 supplies the manor id and
 * sets the army button to status 0. A new manor asked for here is confirmed by a 104, which leads
 * to a question whose button 1 enters the manor scene.
 */
#include "city/DlgCityInfo.h"

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCityInfo, CDlgCityInfo::IDD);

namespace dlgcityinfo {

const int kConfirm = 57000044;
const int kCancel = 57000045;

void SetText(CCtrlStatic& control, const Json::Value& reply, const char* key) {
  control.SetWindowTextWithUTF8(jsonget::String(reply, key).c_str());
}

}  // namespace dlgcityinfo

void CDlgCityInfo::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  // Captions have the even ids 1002 to 1022, interleaved with the values on the odd ids 1003 to
  // 1023, hence the step of two.
  for (int i = 0; i < 11; ++i) DDX_Control(data, 1002 + 2 * i, m_stCaption[i]);
  DDX_Control(data, IDC_SIZE, m_stSize);
  DDX_Control(data, IDC_MANORS, m_stManors);
  DDX_Control(data, IDC_SATRAP, m_stSatrap);
  DDX_Control(data, IDC_SPECIALTY, m_stSpecialty);
  DDX_Control(data, IDC_DROIT, m_stDroit);
  DDX_Control(data, IDC_SOLDIERS, m_stSoldiers);
  DDX_Control(data, IDC_TRADE, m_stTrade);
  DDX_Control(data, IDC_DEFEND, m_stDefend);
  DDX_Control(data, IDC_TRAFFIC, m_stTraffic);
  DDX_Control(data, IDC_POLICE, m_stPolice);
  DDX_Control(data, IDC_CROP, m_stCrop);
  for (int i = 0; i < 6; ++i) DDX_Control(data, IDC_BTN_UPGRADE_FIRST + i, m_btnUpgrade[i]);
  DDX_Control(data, IDC_IMG, m_img);
  DDX_Control(data, IDC_BTN_GOTO, m_btnGoTo);
  DDX_Control(data, IDC_BTN_ARMY, m_btnArmy);
  DDX_Control(data, IDC_BTN_NEWFARM, m_btnNewFarm);
  DDX_Control(data, IDC_BTN_FARMVIEW, m_btnFarmView);
  DDX_Control(data, IDC_NAME, m_stName);
}

void CDlgCityInfo::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCityInfo::OnBtncloseClick);
  for (CMyUIButton& b : m_btnUpgrade) b.m_OnClick.bind(this, &CDlgCityInfo::OnBtnupgradeClick);
  m_btnGoTo.m_OnClick.bind(this, &CDlgCityInfo::OnBtnGoToClick);
  m_btnArmy.m_OnClick.bind(this, &CDlgCityInfo::OnBtnArmyClick);
  m_btnNewFarm.m_OnClick.bind(this, &CDlgCityInfo::OnBtnNewFarmClick);
  m_btnFarmView.m_OnClick.bind(this, &CDlgCityInfo::OnBtnFarmViewClick);
}

void CDlgCityInfo::Reset() {
  for (CCtrlStatic* value : {&m_stManors, &m_stSatrap, &m_stSoldiers, &m_stTrade, &m_stDefend, &m_stTraffic,
                             &m_stPolice, &m_stCrop, &m_stName})
    value->SetWindowTextWithUTF8("");
  m_iCityID = 0;
  m_iManorID = -1;
  // Status 2 goes with a manor id of -1: OnBtnArmyClick passes that id on, and it is not known
  // before a 704 answer.
  m_btnArmy.SetStatus(2);
}

void CDlgCityInfo::SetParam(int code, void* data) {
  if (code != kCodeOpen) return;
  Reset();
  m_iCityID = citydlg::PtrInt(data);
  m_stName.SetWindowTextWithUTF8(getSysResManager()->GetCityName(m_iCityID).c_str());
  if (!CRVLog::Format("{\"cityID\":%d}", m_iCityID)) return;
  // Copied because two requests use the same body while tmpBuffer belongs to whoever calls Format
  // next; the second send must not depend on what the first leaves there.
  const std::string body = CRVLog::tmpBuffer();
  getNetDataCenter()->SendOP(601, body.c_str());
  getNetDataCenter()->SendOP(703, body.c_str());
}

void CDlgCityInfo::ShowFigures(const Json::Value& reply) {
  const int droit = jsonget::Int(reply, "droit");
  // droit counts from 0 and these texts from 1, so droit 3 asks for text 4.
  m_stDroit.SetWindowTextWithUTF8(citydlg::KeyText(28, 2, droit + 1).c_str());
  dlgcityinfo::SetText(m_stManors, reply, "manorNum");
  // With satrapID 0 the field keeps the blank that Reset gave it.
  if (jsonget::Int(reply, "satrapID") != 0) dlgcityinfo::SetText(m_stSatrap, reply, "satrap");
  dlgcityinfo::SetText(m_stSize, reply, "size");
  dlgcityinfo::SetText(m_stTrade, reply, "trade");
  dlgcityinfo::SetText(m_stDefend, reply, "defend");
  dlgcityinfo::SetText(m_stTraffic, reply, "traffic");
  dlgcityinfo::SetText(m_stCrop, reply, "crop");
  dlgcityinfo::SetText(m_stPolice, reply, "police");
  dlgcityinfo::SetText(m_stSpecialty, reply, "specialty");
  dlgcityinfo::SetText(m_stSoldiers, reply, "soldierNum");
}

void CDlgCityInfo::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  switch (citydlg::OpOf(*reply)) {
    case 602:
      // The city scene asks op 601 too: only this window's city is shown.
      if (jsonget::Int(*reply, "cityID") == m_iCityID) ShowFigures(*reply);
      break;
    case 704:
      // A missing status must not pass for the 0 that stands for a manor of the player's, hence
      // the separate null test.
      if (jsonget::Member(*reply, "status").isNull() || jsonget::Int(*reply, "status") != 0) break;
      if (jsonget::Int(*reply, "cityID") != m_iCityID) break;
      m_iManorID = jsonget::Int(*reply, "id");
      m_btnArmy.SetStatus(0);
      break;
    case 104:
      // A 104 answers several ops, and CDlgCityInfoFloat asks for new manors too.
      // TakeNewManorResult is tried after the success test, with the same IDD that SendNewManor
      // was given, so that the window that asked is the one that reacts.
      if (citydlg::IsSuccessOf(*reply, 705) && citydlg::TakeNewManorResult(IDD)) {
        m_iGoQuestion = SysMessageBox(citydlg::KeyText(57, 600, 22).c_str(), 1, this, citydlg::LangText(dlgcityinfo::kConfirm).c_str(),
                      citydlg::LangText(dlgcityinfo::kCancel).c_str());
        // Done at once, whatever the player answers to the question.
        citydlg::MarkOwnManor(m_iCityID);
      }
      break;
    default:
      break;
  }
}

void CDlgCityInfo::MessageBoxCallBack(int msgId, int button) {
  if (msgId == m_iGoQuestion && button == 1) citydlg::EnterScene(SCENE_MANOR, m_iCityID, {0});
}

void CDlgCityInfo::OnBtnNewFarmClick() { citydlg::SendNewManor(IDD, m_iCityID, false); }

void CDlgCityInfo::OnBtnFarmViewClick() {
  const int list = GetUI()->CreateDialog(kDlgManorList, 0);
  GetUI()->SetParam(list, 603, citydlg::IntPtr(m_iCityID));
  GetUI()->SetShow(list, true, true);
}

void CDlgCityInfo::OnBtnArmyClick() {
  const int weave = GetUI()->CreateDialog(kDlgWeave, 0);
  GetUI()->SetShow(weave, true, true);
  GetUI()->SetParam(weave, 0, citydlg::IntPtr(m_iCityID));
  GetUI()->SetParam(weave, 3, citydlg::IntPtr(m_iManorID));
  GetUI()->SetParam(weave, 4, citydlg::IntPtr(1));
  // Sent last, after dialog 298 has been given its city and manor, so an answer finds both in
  // place.
  getNetDataCenter()->SendOP(401, nullptr);
}

void CDlgCityInfo::OnBtnGoToClick() {
  const int march = GetUI()->CreateDialog(kDlgMarch, 0);
  GetUI()->SetShow(march, true, true);
  GetUI()->SetParam(march, 110, citydlg::IntPtr(m_iCityID));
}
