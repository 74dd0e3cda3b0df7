/*
 * Keeps one chosen building kind for an empty tile and turns it into a build request. Manor, slot,
 * landform and map come in through SetParam; the manor code asks for the buildable kinds, and
 * newNetPackage keeps the reply for Choose to look up. Preselect and the check boxes both go
 * through Choose, which sets the kind and the ticks together. The build click sends only with a
 * manor and a slot above 0.
 */
#include "city/DlgConstruct.h"

#include <cstdio>

#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "city/MapFarmObj.h"
#include "core/INetDataCenter.h"
#include "core/SpriteManage.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgConstruct, CDlgConstruct::IDD);

namespace dlgconstruct {

// The picture control of kind index i (kind i + 2).
int PictureId(int i) { return i < 7 ? CDlgConstruct::IDC_IMG_KIND_FIRST + i : CDlgConstruct::IDC_IMG_KIND_SECOND + i - 7; }

// The upgradeRequire array holds the four costs first and the duration in seconds as its fifth
// element.
house_build_info ReadHouse(const Json::Value& house) {
  house_build_info info;
  info.canBuild = jsonget::Int(house, "canBuild") != 0;
  info.effect = static_cast<float>(jsonget::Double(house, "effect"));
  const Json::Value& pre = jsonget::Member(house, "prehouses");
  if (pre.isArray()) {
    for (const Json::Value& kind : pre) info.prehouses.push_back(jsonget::ToInt(kind));
  }
  info.reason = jsonget::String(house, "reason");
  info.type = jsonget::Int(house, "type");
  const Json::Value& require = jsonget::Member(house, "upgradeRequire");
  for (unsigned k = 0; k < 4; ++k) info.cost[k] = jsonget::ToInt(jsonget::Element(require, k));
  info.seconds = static_cast<float>(jsonget::ToDouble(jsonget::Element(require, 4)));
  return info;
}

}  // namespace dlgconstruct

void CDlgConstruct::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_TITLE, m_stTitle);
  DDX_Control(data, IDC_HINT, m_stHint);
  DDX_Control(data, IDC_FOOT, m_stFoot);
  for (int i = 0; i < kKinds; ++i) {
    DDX_Control(data, IDC_IMG_FRAME_FIRST + i, m_imgFrame[i]);
    DDX_Control(data, dlgconstruct::PictureId(i), m_imgKind[i]);
    DDX_Control(data, IDC_NAME_FIRST + i, m_stName[i]);
    DDX_Control(data, IDC_CHK_FIRST + i, m_chk[i]);
  }
  DDX_Control(data, IDC_BTN_BUILD, m_btnBuild);
}

void CDlgConstruct::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgConstruct::OnBtncloseClick);
  m_btnBuild.m_OnClick.bind(this, &CDlgConstruct::OnBtnStartBuildClick);
  // Entry i leads to Choose(i + 1) and so to kind i + 2: m_chk[0] chooses kind 2 and m_chk[11]
  // kind 13.
  void (CDlgConstruct::*const choose[kKinds])() = {
      &CDlgConstruct::OnBtnChooseBG1Click,  &CDlgConstruct::OnBtnChooseBG2Click,  &CDlgConstruct::OnBtnChooseBG3Click,
      &CDlgConstruct::OnBtnChooseBG4Click,  &CDlgConstruct::OnBtnChooseBG5Click,  &CDlgConstruct::OnBtnChooseBG6Click,
      &CDlgConstruct::OnBtnChooseBG7Click,  &CDlgConstruct::OnBtnChooseBG8Click,  &CDlgConstruct::OnBtnChooseBG9Click,
      &CDlgConstruct::OnBtnChooseBG10Click, &CDlgConstruct::OnBtnChooseBG11Click, &CDlgConstruct::OnBtnChooseBG12Click};
  for (int i = 0; i < kKinds; ++i) m_chk[i].m_OnClick.bind(this, choose[i]);
}

bool CDlgConstruct::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_pMarker = GetSpriteManage()->GetSpriteViaID(kSpriteMarker);
  for (int i = 0; i < kKinds; ++i) manorbuild::ShowKindPicture(m_imgKind[i], kFirstKind + i);
  m_imgKind[kKinds - 1].SetStatus(2);
  m_iManorID = m_iLandform = m_iSlotID = -1;
  SetVisible(false);
  m_bSlide = true;
  m_nSlideDir = enSLIDE_RIGHT;
  m_nSlideTime = kSlideMs;
  return true;
}

void CDlgConstruct::SetParam(int code, void* data) {
  switch (code) {
    case kCodeManor:
      m_iManorID = citydlg::PtrInt(data);
      manorbuild::Send(809, "{\"op\":809,\"manorID\":%d}", m_iManorID);
      break;
    case kCodeSlot:
      m_iSlotID = citydlg::PtrInt(data);
      break;
    case kCodeLandform:
      m_iLandform = citydlg::PtrInt(data);
      Preselect(m_iLandform);
      break;
    case kCodeMap:
      m_pMap = static_cast<CMapFarmObj*>(data);
      break;
    default:
      break;
  }
}

void CDlgConstruct::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || citydlg::OpOf(*reply) != 810) return;
  // The raw reply is what Choose searches; m_houses only serves Houses(). The old list is emptied
  // before the array check, so a reply without houses leaves none of the former kinds behind.
  m_last810 = *reply;
  m_houses.clear();
  const Json::Value& houses = jsonget::Member(*reply, "houses");
  if (!houses.isArray()) return;
  for (const Json::Value& house : houses) m_houses.push_back(dlgconstruct::ReadHouse(house));
}

// Takes a box number, not a kind: n = 3 stores kind 4 and ticks m_chk[2]. Clearing every box first
// makes the twelve act as one choice. A kind that the kept reply does not list leaves the build
// button's status as it was.
void CDlgConstruct::Choose(int n) {
  if (n < 1 || n > kKinds) return;
  m_iChosen = n + 1;
  for (CCtrlCheckBox& box : m_chk) box.SetChecked(false);
  m_chk[n - 1].SetChecked(true);
  const Json::Value& houses = jsonget::Member(m_last810, "houses");
  if (!houses.isArray()) return;
  for (const Json::Value& house : houses) {
    if (jsonget::Int(house, "type") != m_iChosen) continue;
    m_btnBuild.SetStatus(jsonget::Int(house, "canBuild") != 0 ? 0 : 2);
    return;
  }
}

// Four pictures are enough, since Preselect marks only kinds 2 to 5, which are indices 0 to 3.
void CDlgConstruct::ClearMarkers() {
  for (int i = 0; i < 4; ++i) m_imgKind[i].m_pSprite = nullptr;
}

int CDlgConstruct::MarkedKind() const {
  for (int i = 0; i < kKinds; ++i) {
    if (m_imgKind[i].m_pSprite && m_imgKind[i].m_bSpriteShown) return kFirstKind + i;
  }
  return 0;
}

// Landform 5 gives kind 4, so Choose(3) runs and picture index 2 gets the marker. Outside
// landforms 3 to 6 the kind of the last build click is chosen again, if there was one.
void CDlgConstruct::Preselect(int landform) {
  ClearMarkers();
  if (landform >= 3 && landform <= 6) {
    const int kind = landform - 1;
    Choose(kind - 1);
    CMyUIImageEx& picture = m_imgKind[kind - kFirstKind];
    // The marker stands still on frame 2, so the sprite needs at least three frames; without them
    // the kind is still chosen but not marked.
    if (m_pMarker && m_pMarker->GetFrameCount() > kMarkerFrame) {
      picture.AppendSprite(m_pMarker);
      picture.m_bPlaying = false;
      picture.m_nSpriteFrame = kMarkerFrame;
      picture.SetDrawRect(tagPOINT{0, 0}, picture.m_sizeDraw);
    }
  } else if (m_iLastBuild >= kFirstKind && m_iLastBuild <= kLastKind) {
    Choose(m_iLastBuild - 1);
  }
}

void CDlgConstruct::OnBtnStartBuildClick() {
  if (m_iChosen == -1) {
    citydlg::Alert(citydlg::KeyText(57, 600, 80));
    return;
  }
  // Slot 0 is the mansion's; -1 is no manor.
  if (m_iManorID > 0 && m_iSlotID > 0) {
    if (m_pMap) m_pMap->SetSpBuild(m_iSlotID, m_iChosen);
    char body[128];
    // Slots count from 0 and the request's tile ids from 1: slot 5 goes out as tileID 6.
    std::snprintf(body, sizeof body, "{\"op\":803,\"manorID\":%d,\"tileID\":%d,\"houseType\":%d}", m_iManorID,
                  m_iSlotID + 1, m_iChosen);
    getNetDataCenter()->SendOP(803, body);
    SetShow(false);
    IUI* ui = GetUI();
    const int panel = ui->CreateDialog(manorbuild::kDlgBuilding, 0);
    // The panel reads code 0 as the landform and a manor id as the code for the slot; the manor id
    // is above 0 here, so the two cannot be confused.
    ui->SetParam(panel, 0, citydlg::IntPtr(m_iLandform));
    ui->SetParam(panel, m_iManorID, citydlg::IntPtr(m_iSlotID));
    ui->SetShow(panel, true, true);
  }
  m_iLastBuild = m_iChosen;
}
