/*
 * Runs a panel that folds and unfolds, with the city's name, its manor buttons and an inner dialog
 * that receives the city and detail data. StartDlgAni picks a direction from m_bExpanded, the move
 * action reports to ActionCallBack, and SetCutDialog resizes the window at each step. The name is
 * filled in from the paint routine. Entering a manor goes through IsHasFarm; if that fails the
 * player is asked, op 705 may be sent, and its success brings a second question before the manor
 * scene.
 */
#include "city/DlgCityInfoFloat.h"

#include "city/CityShared.h"
#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

REGISTER_DIALOG(CDlgCityInfoFloat, CDlgCityInfoFloat::IDD);

namespace dlgcityinfofloat {

const int kConfirm = 57000044;
const int kCancel = 57000045;

// Returns the message id, which the caller keeps so that MessageBoxCallBack can tell its two
// questions apart.
int Ask(const std::string& text, IMessageBoxDelegate* delegate) {
  return SysMessageBox(text.c_str(), 1, delegate, citydlg::LangText(kConfirm).c_str(),
                       citydlg::LangText(kCancel).c_str());
}

}  // namespace dlgcityinfofloat

void CDlgCityInfoFloat::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_ENTER, m_btnEnter);
  DDX_Control(data, IDC_BTN_FARMVIEW, m_btnFarmView);
  DDX_Control(data, IDC_BTN_GOTO, m_btnGoTo);
  DDX_Control(data, IDC_NAME, m_stName);
  DDX_Control(data, IDC_BTN_POPUP, m_btnPopup);
  DDX_Control(data, IDC_BTN_POPUP2, m_btnPopup2);
  DDX_Control(data, IDC_DLG_INSIDE, m_dlgInside);
}

void CDlgCityInfoFloat::BindEvent() {
  m_btnEnter.m_OnClick.bind(this, &CDlgCityInfoFloat::OnBtnEnterFarmlandClick);
  m_btnFarmView.m_OnClick.bind(this, &CDlgCityInfoFloat::OnBtnFarmlandViewClick);
  m_btnGoTo.m_OnClick.bind(this, &CDlgCityInfoFloat::OnBtngotoClick);
  m_btnPopup.m_OnClick.bind(this, &CDlgCityInfoFloat::OnBtnpopupClick);
  m_btnPopup2.m_OnClick.bind(this, &CDlgCityInfoFloat::OnBtnpopup2Click);
}

bool CDlgCityInfoFloat::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stName.SetWindowTextWithUTF8("");
  m_btnPopup2.PushAni();
  // Taken before anything is cut: SetCutDialog computes from this full rectangle, so repeated cuts
  // do not add up.
  m_rcDlg = GetClientRect();
  const int width = m_rcDlg.right - m_rcDlg.left, height = m_rcDlg.bottom - m_rcDlg.top;
  m_imgBg.SetClientRect(K5_RECT{0, 0, width, height});
  // The background goes to the image before the dialog's own is cleared; in the other order
  // GetBgAni would have nothing left to hand over.
  m_imgBg.SetBgAni(GetBgAni(), m_nBgMode, m_nBgBorder);
  SetBgAni(nullptr, 0, 0);
  m_bDragScroll = false;
  // The shift and the cut belong to the layout: the small screen's scaled
  // panel stands as far right and folds away as far as the large one's.
  m_bWide = getSysResManager()->getScreenWidth() == 1024;
  m_iShift = LayoutX(kWideShift);
  m_iCut = LayoutY(kCut);
  if (!m_bHomeSet) {
    m_bHomeSet = true;
    m_home = K5_POS{m_rcDlg.left + m_iShift, m_rcDlg.top};
  }
  // The panel starts folded. DrawUp and DrawDown refuse to start while either pointer is set, so
  // they rely on KillAction clearing it.
  if (!m_bExpanded) {
    m_lastPos = K5_POS{m_home.x, m_home.y - m_iCut};
    SetCutDialog(m_iCut);
    IActionManager::KillAction(m_pUp);
    IActionManager::KillAction(m_pDown);
  }
  m_uLastPaint = TimeGetTime();
  return true;
}

void CDlgCityInfoFloat::SetCutDialog(int cut) {
  SetViewPos(K5_POS{0, 0});
  // Folding moves just the bottom edge. With top 100, bottom 400 and a cut of 250 the window ends
  // at 150; a cut of 0 shows it whole.
  SetClientRect(K5_RECT{m_rcDlg.left + m_iShift, m_rcDlg.top, m_rcDlg.right + m_iShift, m_rcDlg.bottom - cut});
}

void CDlgCityInfoFloat::StartDlgAni() {
  BindToBack();
  if (m_bExpanded) {
    DrawDown();
  } else {
    DrawUp();
  }
  m_btnPopup2.ExchangeAni();
}

void CDlgCityInfoFloat::DrawUp() {
  if (m_pUp || m_pDown || m_bExpanded) return;
  // The y of this action is the cut, not a screen position: going from m_iCut to 0 unfolds the
  // panel, and DrawDown runs the same range backwards.
  m_pUp = get_MoveAction_2D(m_home.x, m_iCut, m_home.x, 0, kSlideMs, this, SPEED_EASE_IN, false);
}

void CDlgCityInfoFloat::DrawDown() {
  if (m_pUp || m_pDown || !m_bExpanded) return;
  m_pDown = get_MoveAction_2D(m_home.x, 0, m_home.x, m_iCut, kSlideMs, this, SPEED_EASE_IN, false);
}

void CDlgCityInfoFloat::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  if (action != m_pUp && action != m_pDown) {
    CMyDialog::ActionCallBack(action, pos, finished);
    return;
  }
  m_lastPos = K5_POS{pos.x, pos.y};
  SetCutDialog(pos.y);
  // m_bExpanded changes at the end of the slide, so until then the old state stands.
  if (!finished) return;
  if (action == m_pUp) {
    IActionManager::KillAction(m_pUp);
    m_bExpanded = true;
  } else {
    IActionManager::KillAction(m_pDown);
    m_bExpanded = false;
  }
}

void CDlgCityInfoFloat::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                          const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  // More than 1000 ms of paint time must add up before the name is read again. At 16 ms a paint
  // that is the 63rd, at 1008; a new city from SetParam gets its name on the panel by this route.
  m_uNameCount += citydlg::PaintElapsed(m_uLastPaint);
  if (m_uNameCount <= 1000) return;
  m_uNameCount = 0;
  m_stName.SetWindowTextWithUTF8(getSysResManager()->GetCityName(m_iCityID).c_str());
}

void CDlgCityInfoFloat::SetParam(int code, void* data) {
  switch (code) {
    case kCodeCity:
      m_iCityID = citydlg::PtrInt(data);
      m_dlgInside.SetParam(CDlgCityInside::kCodeCity, data);
      break;
    case kCodeDetail:
      m_dlgInside.SetParam(CDlgCityInside::kCodeDetail, data);
      break;
    default:
      break;
  }
}

// Not a plain query: it tells the player why the answer is no, except for an unknown city, which
// fails silently. A city with nation 0 skips the foreign test and depends on bHasManor alone.
bool CDlgCityInfoFloat::IsHasFarm() {
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(m_iCityID);
  if (!city) return false;
  if (city->iNationID >= 1 && city->iNationID != Vela_GLOBAL_DATA::s_OwnerNationID) {
    citydlg::Alert(citydlg::KeyText(57, 600, 24));
    return false;
  }
  if (city->bHasManor) return true;
  citydlg::Alert(citydlg::KeyText(57, 600, 25));
  return false;
}

void CDlgCityInfoFloat::OnBtnEnterFarmlandClick() {
  if (IsHasFarm()) {
    CSystemDirector::setActiveScene(SCENE_MANOR);
    if (m_iCityID != -1) citydlg::EnterScene(SCENE_MANOR, m_iCityID, {0});
    return;
  }
  m_iNewManorQuestion = dlgcityinfofloat::Ask(citydlg::KeyText(57, 600, 23), this);
}

void CDlgCityInfoFloat::MessageBoxCallBack(int msgId, int button) {
  // Any other button, or a city of -1, ends either question without a request or a scene change.
  if (button != 1 || m_iCityID == -1) return;
  if (msgId == m_iNewManorQuestion) {
    citydlg::SendNewManor(IDD, m_iCityID, true);
  } else if (msgId == m_iGoQuestion) {
    citydlg::EnterScene(SCENE_MANOR, m_iCityID, {0});
  }
}

void CDlgCityInfoFloat::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || citydlg::OpOf(*reply) < 0) return;
  if (citydlg::IsSuccessOf(*reply, 705) && citydlg::TakeNewManorResult(IDD)) {
    m_iGoQuestion = dlgcityinfofloat::Ask(citydlg::KeyText(57, 600, 22), this);
    citydlg::MarkOwnManor(m_iCityID);
  }
  // The base class gets the packet too, even a 705 success handled above; packets with a negative
  // op have already been dropped.
  CMyDialog::newNetPackage(packet);
}

void CDlgCityInfoFloat::OnBtnFarmlandViewClick() {
  const int list = GetUI()->CreateDialog(kDlgManorList, 0);
  GetUI()->SetParam(list, 603, citydlg::IntPtr(m_iCityID));
  GetUI()->SetShow(list, true, true);
}

void CDlgCityInfoFloat::OnBtngotoClick() {
  citydlg::EnsureDialog(m_hMarch, kDlgMarch);
  GetUI()->SetShow(m_hMarch, true, true);
  GetUI()->SetParam(m_hMarch, 0, nullptr);
  // The city is passed last, after the window is shown and code 0 is sent, the same order as in
  // CDlgCityCmdN.
  GetUI()->SetParam(m_hMarch, 110, citydlg::IntPtr(m_iCityID));
}
