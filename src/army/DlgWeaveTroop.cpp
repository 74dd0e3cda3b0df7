#include "army/DlgWeaveTroop.h"

#include "army/Dlgtroopsinsidebg.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgWeaveTroop, CDlgWeaveTroop::IDD);

void CDlgWeaveTroop::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_CITY_LABEL, m_stCityLabel);
  DDX_Control(data, IDC_STATIC_CITY, m_stCity);
  DDX_Control(data, IDC_BTN_ACTIVITY, m_btnActivity);
}

void CDlgWeaveTroop::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgWeaveTroop::OnBtncloseClick);
  m_btnActivity.m_OnClick.bind(this, &CDlgWeaveTroop::OnBtnactivityClick);
}

void CDlgWeaveTroop::SetParam(int code, void* data) {
  const int value = HeroParamInt(data);
  switch (code) {
    case kCodeCity:
      m_nCityId = value;
      m_stCity.SetWindowTextWithUTF8(getSysResManager()->GetCityName(value).c_str());
      break;
    case kCodeManor: m_nManorId = value; break;
    case kCodeMode: m_nMode = value; break;
    case kCodeSaveScroll:
      if (value != 0) m_ptSaved = m_list.GetScrollPos();
      break;
    case kCodeRestoreScroll: m_bRestore = value != 0; break;
    case kCodeReload: getNetDataCenter()->SendOP(kOpHeroList, nullptr); break;
    default: break;
  }
}

void CDlgWeaveTroop::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (op.isNull() || !isVisible()) return;
  if (op.isInt() && op.asInt() == kOpHeroListReply) FillList(reply);
}

void CDlgWeaveTroop::FillList(const Json::Value& reply) {
  m_json402 = reply;
  m_heroes.clear();
  m_list.ClearAllItems();
  m_heroes = ParseHeroInfo(m_json402, m_nMode, m_nCityId, m_nManorId);
  for (const hero_info& info : m_heroes) {
    auto* row = new CDlgtroopsinsidebg;
    if (!AppendRowDialog(m_list, row, CDlgtroopsinsidebg::IDD)) break;
    row->SetWeaveType(m_nMode);
    row->DisplayHeroInfo(info);
    row->SetManorID(m_nManorId);
    row->SetStrategies(info.attackStrategy, info.defendStrategy, info.formationId, info.troopId);
  }
  m_btnActivity.SetStatus(WeaveShowsActivity(m_nMode) ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  if (m_bRestore) {
    m_list.SetScrollPos(m_ptSaved);
    m_bRestore = false;
  }
  if (m_heroes.empty()) ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 600, 31));
}
