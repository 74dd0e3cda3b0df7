/*
 * Runs the two sliding panels of the battle map, one for a city at rest and one for a replayed
 * battle. Both give their background to an image, pass the refresh on to an inner body dialog and
 * let m_slide handle the opening and folding. The replay panel reads the global battle record in
 * Refresh, which also decides what its action button does. Finishing a battle runs from that
 * button through a message box to a server request, and the matching reply switches the scene to
 * the world map.
 */
#include "battle/DlgBattlefieldInfo.h"

#include <json/json.h>

#include <string>

#include "battle/ArmyObj.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "items/BagItems.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgBattlefieldInfo, CDlgBattlefieldInfo::IDD);
REGISTER_DIALOG(CDlgBattlefieldInfo1, CDlgBattlefieldInfo1::IDD);

namespace dlg_battlefield_info {

// The first background image spans the panel and takes the panel's own
// background, which the panel then drops (the slide cuts the panel, the
// image is cut with it).
void TakeBackground(CMyDialog& panel, CMyUIImage& image) {
  const K5_RECT rc = panel.GetClientRect();
  // The image lies inside the panel, so the rectangle is shifted to the origin: a panel from x 100
  // to 300 gives an image from 0 to 200.
  image.SetClientRect(K5_RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
  image.SetBgAni(panel.GetBgAni(), panel.m_nBgMode, panel.m_nBgBorder);
  panel.SetBgAni(nullptr, 0, 0);
}

std::string CityTitle(int cityId) {
  return getSysResManager()->GetCityName(cityId) + getSysResManager()->GetIniString(57, 600, 59);
}

// A missing text becomes an empty string, so callers can pass the result straight to a label.
const char* LangText(int id) {
  const char* text = getIMultLangController()->get_SysResStringByID(id);
  return text ? text : "";
}

}  // namespace dlg_battlefield_info

// ---- dialog 160

void CDlgBattlefieldInfo::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BG, m_imgBg);
  DDX_Control(data, IDC_BG, m_imgBg2);
  for (int i = 0; i < 3; ++i) DDX_Control(data, 1002 + i, m_stText[i]);
  DDX_Control(data, IDC_BTN_ARMY, m_btnArmy);
  DDX_Control(data, IDC_BTN_WEAVE, m_btnWeave);
  DDX_Control(data, IDC_BTN_ARRAY, m_btnArray);
  DDX_Control(data, IDC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_POP, m_btnPop);
  DDX_Control(data, IDC_BTN_POP2, m_btnPop2);
  DDX_Control(data, IDC_BODY, m_dlgBody);
}

void CDlgBattlefieldInfo::BindEvent() {
  m_btnArmy.m_OnClick.bind(this, &CDlgBattlefieldInfo::OnBtnarmyClick);
  m_btnWeave.m_OnClick.bind(this, &CDlgBattlefieldInfo::OnBtnweaveClick);
  m_btnArray.m_OnClick.bind(this, &CDlgBattlefieldInfo::OnBtnarrayClick);
  m_btnPop.m_OnClick.bind(this, &CDlgBattlefieldInfo::OnBtnpopbtnClick);
  m_btnPop2.m_OnClick.bind(this, &CDlgBattlefieldInfo::OnBtnpopup2Click);
}

bool CDlgBattlefieldInfo::OnInitDialog() {
  CMyDialog::OnInitDialog();
  dlg_battlefield_info::TakeBackground(*this, m_imgBg);
  m_btnPop2.PushAni();
  m_bDragScroll = false;
  // Only the first initialisation hands the rectangle to the slide; later ones keep the first one
  // as the reference, wherever the panel stands by then.
  if (!m_rectTaken) {
    m_rectTaken = true;
    m_slide.SetRect(GetClientRect());
  }
  if (!m_slide.IsExpanded()) ResetPosition();
  m_stTitle.SetWindowText("");
  // Starts the clock of DoPaintForeground here, so the first paint adds only the time since this
  // point.
  m_lastPaint = TimeGetTime();
  return true;
}

void CDlgBattlefieldInfo::SetParam(int code, void* data) {
  switch (code) {
    case 0: m_dlgBody.SetParam(0, nullptr); break;
    case 1:
      // The title is not set here: DoPaintForeground picks the new city up at its next title
      // refresh.
      m_cityID = HeroParamInt(data);
      m_dlgBody.SetParam(1, data);
      break;
    case 3: m_weavePass = HeroParamInt(data); break;
    default: break;
  }
}

void CDlgBattlefieldInfo::OnBtnweaveClick() {
  IUI* ui = GetUI();
  // m_hWeaveList starts at -1, so KeptDialog has to run before the handle is used below.
  KeptDialog(m_hWeaveList, kDlgWeaveList);
  ui->SetShow(m_hWeaveList, true, true);
  ui->SetParam(m_hWeaveList, 0, HeroParam(m_cityID));
  ui->SetParam(m_hWeaveList, 3, HeroParam(m_weavePass));
  ui->SetParam(m_hWeaveList, 4, HeroParam(3));
  getNetDataCenter()->SendOP(kOpHeroList, nullptr);
}

void CDlgBattlefieldInfo::OnBtnarmyClick() { ShowDeveloping(); }
void CDlgBattlefieldInfo::OnBtnarrayClick() { ShowDeveloping(); }

void CDlgBattlefieldInfo::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // The slide is asked first; an action it does not claim goes on to the base class.
  if (!m_slide.OnAction(action, pos, finished)) CMyDialog::ActionCallBack(action, pos, finished);
}

void CDlgBattlefieldInfo::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                            const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  const uint32_t now = TimeGetTime();
  // Unsigned subtraction stays right when the millisecond counter wraps: 5 after 0xFFFFFFFB gives
  // 10.
  m_titleAccum += now - m_lastPaint;
  m_lastPaint = now;
  // The title is rebuilt only once more than 200 ms have gathered, not at each paint. With paints
  // 120 ms apart the sum is 120, then 240, which sets the title and starts again from 0.
  if (m_titleAccum <= kTitleMs) return;
  m_titleAccum = 0;
  m_stTitle.SetWindowTextWithUTF8(dlg_battlefield_info::CityTitle(m_cityID).c_str());
}

// ---- dialog 164

void CDlgBattlefieldInfo1::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BG, m_imgBg);
  DDX_Control(data, IDC_BG, m_imgBg2);
  for (int i = 0; i < 3; ++i) DDX_Control(data, 1002 + i, m_stText[i]);
  DDX_Control(data, IDC_CHECK_FOLLOW, m_chkFollow);
  DDX_Control(data, IDC_BTN_WEAVE, m_btnWeave);
  DDX_Control(data, IDC_BTN_GOTO, m_btnGoto);
  DDX_Control(data, IDC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_POP, m_btnPop);
  DDX_Control(data, IDC_TEXT, m_stText10);
  DDX_Control(data, IDC_BTN_POP2, m_btnPop2);
  DDX_Control(data, IDC_BODY, m_dlgBody);
}

void CDlgBattlefieldInfo1::BindEvent() {
  m_chkFollow.m_OnClick.bind(this, &CDlgBattlefieldInfo1::OnBtnCheckBox);
  m_btnWeave.m_OnClick.bind(this, &CDlgBattlefieldInfo1::OnBtnweaveClick);
  m_btnGoto.m_OnClick.bind(this, &CDlgBattlefieldInfo1::OnBtngotoClick);
  m_btnPop.m_OnClick.bind(this, &CDlgBattlefieldInfo1::OnBtnpopbtnClick);
  m_btnPop2.m_OnClick.bind(this, &CDlgBattlefieldInfo1::OnBtnpopbtn2Click);
}

bool CDlgBattlefieldInfo1::OnInitDialog() {
  CMyDialog::OnInitDialog();
  dlg_battlefield_info::TakeBackground(*this, m_imgBg);
  m_btnPop2.PushAni();
  m_bDragScroll = false;
  // Place computes from this untouched rectangle, so placing the panel repeatedly does not add up
  // the shifts.
  m_laidOut = GetClientRect();
  m_slide.SetRect(m_laidOut);
  m_chkFollow.SetChecked(true);
  return true;
}

void CDlgBattlefieldInfo1::SetParam(int code, void* data) {
  switch (code) {
    case 0: Refresh(); break;
    case 1:
      m_cityID = HeroParamInt(data);
      m_stTitle.SetWindowTextWithUTF8(dlg_battlefield_info::CityTitle(m_cityID).c_str());
      break;
    case kCodePlace:
    case kCodePlaceFolded:
      // The data is a pair of ints, x then y; null leaves the panel where it is.
      if (data) {
        const int* at = static_cast<const int*>(data);
        Place(at[0], at[1], code == kCodePlace);
      }
      break;
    // Code 9 here is the replay step, which the body takes as its own code 1.
    case 9: m_dlgBody.SetParam(1, data); break;
    case 99:
      // The troops of a record that came after the box was switched off
      // keep the camera where the player left it.
      m_follow = static_cast<CArmyObj*>(data);
      if (m_follow) m_follow->SetDynamicFocus(m_chkFollow.GetChecked());
      break;
    default: break;
  }
}

void CDlgBattlefieldInfo1::Refresh() {
  namespace d = dlg_battlefield_info;
  m_dlgBody.SetParam(0, nullptr);
  m_stTitle.SetWindowText("");
  m_btnGoto.SetWindowText("");
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  const int kind = record.type;
  // Kinds 1 to 5 are named by a text of their own, so kind 3 shows text 58000243. Their button
  // finishes the battle, and m_cityID keeps its former value.
  if (kind >= 1 && kind <= 5) {
    m_stTitle.SetWindowTextWithUTF8(d::LangText(58000240 + kind));
    m_btnGoto.SetWindowTextWithUTF8(d::LangText(55100201));
    m_finishNow = true;
    return;
  }
  // Only kind 0 takes its city from the record. A kind outside 0 to 5 keeps the title blanked
  // above, yet still gets the marching button.
  if (kind == 0) {
    m_cityID = record.field.cityID;
    m_stTitle.SetWindowTextWithUTF8(d::CityTitle(m_cityID).c_str());
  }
  m_btnGoto.SetWindowTextWithUTF8(d::LangText(58000066));
  m_finishNow = false;
}

void CDlgBattlefieldInfo1::Place(int x, int y, bool open) {
  MoveTo(x, y);
  // The panel keeps its laid-out columns (moved on the wide screen); its
  // top comes down to y and its bottom with it.
  m_slide.SetRect(K5_RECT{m_laidOut.left, y, m_laidOut.right, m_laidOut.bottom + (y - m_laidOut.top)});
  // Reset gives the folded state, where kCodePlaceFolded stops, and DrawUp opens from there, so
  // the rectangle must be set before both. With a laid-out top of 10 and bottom of 210, y = 50
  // gives 50 to 250: the height stays 200.
  m_slide.Reset();
  m_origin = K5_POS{x, y};
  if (open) m_slide.DrawUp();
}

void CDlgBattlefieldInfo1::OnBtnCheckBox() {
  // Before code 99 has brought an army there is nothing to switch; the box keeps its state, and
  // that code applies it on arrival.
  if (m_follow) m_follow->SetDynamicFocus(m_chkFollow.GetChecked());
}

void CDlgBattlefieldInfo1::OnBtngotoClick() {
  IUI* ui = GetUI();
  // Finishing needs the player's consent, so nothing is sent here; MessageBoxCallBack sends the
  // request.
  if (m_finishNow) {
    ISysResManager* res = getSysResManager();
    SysMessageBox(res->GetIniString(53, 232, 1), 1, this, res->GetIniString(57, 0, 44), res->GetIniString(57, 0, 45));
    return;
  }
  KeptDialog(m_hMarch, kDlgMarch);
  ui->SetShow(m_hMarch, true, true);
  ui->SetParam(m_hMarch, 0, nullptr);
  ui->SetParam(m_hMarch, 110, HeroParam(m_cityID));
}

void CDlgBattlefieldInfo1::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  // Format leaves its text in a shared buffer that tmpBuffer() returns, so it is sent at once, and
  // only if formatting succeeded. Battle 42 gives {"warID":42}.
  if (CRVLog::Format("{\"warID\":%d}", Vela_GLOBAL_DATA::m_battleJson.id)) {
    getNetDataCenter()->SendOP(kOpFinish, CRVLog::tmpBuffer());
  }
}

void CDlgBattlefieldInfo1::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!jsonget::as::IsInt(reply, "op") || jsonget::as::Int(reply, "op") != 104) return;
  // The reply comes under op 104 and names the request it answers in c_op. The scene changes only
  // for ret 0 and c_op 1029; each field is checked to be an integer before it is read, so an
  // incomplete reply changes nothing.
  if (jsonget::as::IsInt(reply, "ret") && jsonget::as::Int(reply, "ret") == 0 &&
      jsonget::as::IsInt(reply, "c_op") && jsonget::as::Int(reply, "c_op") == kOpFinish) {
    CSystemDirector::setActiveScene(kSceneWorldMap);
  }
}

void CDlgBattlefieldInfo1::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  if (!m_slide.OnAction(action, pos, finished)) CMyDialog::ActionCallBack(action, pos, finished);
}
