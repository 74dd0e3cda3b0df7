/*
 * Shows the two sides of a battlefield encounter, actor at index 0 and target at index 1, with a
 * bar split between them in tenths. SetParam receives everything: a troop record for either side
 * is copied and written out by FillColumn, a new step blanks the columns, and a share moves the
 * split that Paint draws. The copies serve a second purpose: OnBtnupClick hides this dialog and
 * hands them to the collapsed one, CDlgbattlefield_head1. The codes are those of that class, so
 * both dialogs can be fed alike.
 */
#include "battle/DlgBattlefieldHead.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleSceneController.h"
#include "battle/DlgBattlefieldHead1.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/Utf8Convert.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgbattlefield_head, CDlgbattlefield_head::IDD);

namespace dlg_battlefield_head {

const char* const kUiAni = "./ani/ui.ani";
constexpr int kTextNoNation = 60000206;  // the side of a troop no nation sends

std::string Number(int value) { return std::to_string(value); }

}  // namespace dlg_battlefield_head

void CDlgbattlefield_head::DoDataExchange(void* data) {
  // For these four controls the target's id must directly follow the actor's, as the side is added
  // to it; the pairs below name both ids.
  for (int side = 0; side < 2; ++side) {
    DDX_Control(data, IDC_IMG_ACTOR_FACE + side, m_imgFace[side]);
    DDX_Control(data, IDC_ST_ACTOR_NAME + side, m_stName[side]);
    DDX_Control(data, IDC_IMG_ACTOR_FLAG + side, m_imgFlag[side]);
    DDX_Control(data, IDC_ST_ACTOR_NATION + side, m_stNation[side]);
  }
  DDX_Control(data, IDC_IMG_SHARE, m_imgShare);
  DDX_Control(data, IDC_ST_ACTOR_ATTR, m_stAttr[0]);
  DDX_Control(data, IDC_ST_TARGET_ATTR, m_stAttr[1]);
  DDX_Control(data, IDC_ST_ACTOR_RES, m_stRes[0]);
  DDX_Control(data, IDC_ST_TARGET_RES, m_stRes[1]);
  DDX_Control(data, IDC_ST_ACTOR_LABEL, m_stLabel[0]);
  DDX_Control(data, IDC_ST_TARGET_LABEL, m_stLabel[1]);
  DDX_Control(data, IDC_ST_ACTOR_SOLDIERS, m_stSoldiers[0]);
  DDX_Control(data, IDC_ST_TARGET_SOLDIERS, m_stSoldiers[1]);
  DDX_Control(data, IDC_BTN_UP, m_btnUp);
  for (int i = 0; i < kBuffs; ++i) DDX_Control(data, IDC_IMG_BUFF_FIRST + i, m_imgBuff[i]);
}

void CDlgbattlefield_head::BindEvent() { m_btnUp.m_OnClick.bind(this, &CDlgbattlefield_head::OnBtnupClick); }

bool CDlgbattlefield_head::OnInitDialog() {
  CMyDialog::OnInitDialog();
  const char* label = getIMultLangController()->get_SysResStringByID(kLabelText);
  for (CCtrlStatic& text : m_stLabel) text.SetWindowTextWithUTF8(label ? label : "");
  m_bActor = m_bTarget = false;
  m_imgShare.SetVisible(true);
  m_rcShare = m_imgShare.GetClientRect();
  m_yellowAni.reset(CreateAniObject(dlg_battlefield_head::kUiAni, "battlefield_yellowpic"));
  m_blueAni.reset(CreateAniObject(dlg_battlefield_head::kUiAni, "battlefield_bluepic"));
  // If an animation cannot be loaded its pictures stay null. Paint then leaves the bar out, and
  // UpdateBuffer sets an empty picture.
  m_yellow.reset(m_yellowAni ? m_yellowAni->GetImageObj(0) : nullptr);
  m_blue.reset(m_blueAni ? m_blueAni->GetImageObj(0) : nullptr);
  m_buffAni.reset(CreateAniObject(dlg_battlefield_head::kUiAni, "battlefield_buff"));
  for (unsigned f = 0; f < 4; ++f) m_buffImages[f].reset(m_buffAni ? m_buffAni->GetImageObj(f) : nullptr);
  // The bar starts evenly split, five tenths to each side.
  m_left = 5;
  m_right = 5;
  // Has to follow the loading of the buff pictures, because it sets the indicators to their off
  // frames through UpdateBuffer.
  ClearData();
  return true;
}

// Width of one tenth of the bar in whole pixels. The remainder is lost: a bar 305 wide gives 30,
// and ten tenths cover 300.
int CDlgbattlefield_head::Unit() const { return m_imgShare.GetWidth() / 10; }

// A frame that cannot be found clears the image, so the face or flag of an earlier troop does not
// remain.
void CDlgbattlefield_head::ShowAtlasFrame(CMyUIImage& image, unsigned atlas, int frame) {
  IImageObj* picture = nullptr;
  tagRECT rect{};
  if (getSysResManager()->getSpriteAtlasFrame(atlas, frame, picture, rect) && picture) {
    image.SetImage(picture, rect, true);
  } else {
    image.SetImage(nullptr, tagRECT{0, 0, 0, 0}, true);
  }
}

void CDlgbattlefield_head::UpdateBuffer(int indicator, bool on) {
  // Indicators count from 1, the arrays from 0; a number outside the range is ignored. The first
  // half belongs to the actor, the second to the target.
  if (indicator < 1 || indicator > kBuffs) return;
  // Off: frame 2 on the actor's side, 3 on the target's.
  const int frame = on ? 0 : (indicator <= kBuffs / 2 ? 2 : 3);
  m_buffFrames[indicator - 1] = frame;
  IImageObj* picture = m_buffImages[frame].get();
  tagRECT rect{0, 0, picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0};
  m_imgBuff[indicator - 1].SetImage(picture, rect, true);
}

// Blanks the display only. The stored troops and their flags m_bActor and m_bTarget remain, so
// OnBtnupClick can still pass them on.
void CDlgbattlefield_head::ClearData() {
  for (int side = 0; side < 2; ++side) {
    m_stAttr[side].SetWindowText("--");
    m_stSoldiers[side].SetWindowText("--");
    m_stName[side].SetWindowText("--");
    ShowAtlasFrame(m_imgFace[side], kFaceAtlas, 0);
    m_stNation[side].SetWindowText("");
  }
  for (int i = 1; i <= kBuffs; ++i) UpdateBuffer(i, false);
}

void CDlgbattlefield_head::FillColumn(int side, const bf_troops& troop) {
  m_stAttr[side].SetWindowText(dlg_battlefield_head::Number(troop.attrs[4]).c_str());
  m_stSoldiers[side].SetWindowText(dlg_battlefield_head::Number(troop.soldierNum).c_str());
  m_stRes[side].SetWindowText(dlg_battlefield_head::Number(troop.res[3]).c_str());
  // The converted name is a buffer this method has to release with free. It is released only after
  // the control has been given the text, and a null result shows as an empty name.
  char* name = ConvertUnicodeToUtf8(troop.heroName);
  m_stName[side].SetWindowTextWithUTF8(name ? name : "");
  std::free(name);
  ShowAtlasFrame(m_imgFace[side], kFaceAtlas, troop.faceID);
  auto nation = Vela_GLOBAL_DATA::s_mapNation.find(troop.nationID);
  if (nation != Vela_GLOBAL_DATA::s_mapNation.end()) {
    m_imgFlag[side].SetVisible(true);
    ShowAtlasFrame(m_imgFlag[side], kFlagAtlas, nation->second.iFlag);
    m_stNation[side].SetWindowTextWithUTF8(nation->second.strName.c_str());
  } else {
    m_imgFlag[side].SetVisible(false);
    // Only nation 0 gets the text for no nation. Another id missing from the table leaves the
    // nation text as it stands, which is empty after ClearData.
    if (troop.nationID == 0)
      m_stNation[side].SetWindowTextWithUTF8(
          getIMultLangController()->get_SysResStringByID(dlg_battlefield_head::kTextNoNation));
  }
}

void CDlgbattlefield_head::SetParam(int code, void* data) {
  switch (code) {
    case CDlgbattlefield_head1::kCodeActor:
    case CDlgbattlefield_head1::kCodeTarget: {
      if (!data) return;
      // The record is copied, since OnBtnupClick needs it later, when the caller's own may be
      // gone.
      const bf_troops& troop = *static_cast<const bf_troops*>(data);
      const int side = code == CDlgbattlefield_head1::kCodeActor ? 0 : 1;
      (side == 0 ? m_actor : m_target) = troop;
      (side == 0 ? m_bActor : m_bTarget) = true;
      FillColumn(side, troop);
      return;
    }
    case CDlgbattlefield_head1::kCodeNewStep:
      ClearData();
      return;
    case CDlgbattlefield_head1::kCodeShare: {
      // The number travels in the pointer itself and is not an address. It is the actor's part in
      // tenths: 7 sets 7 to the left and 3 to the right.
      const int share = static_cast<int>(reinterpret_cast<intptr_t>(data));
      m_left = share;
      m_right = 10 - share;
      return;
    }
    default:
      return;
  }
}

void CDlgbattlefield_head::Paint(const K5_POS& screenOrigin, const K5_RECT& clip) {
  // The base class paints first so that the bar lies over the dialog's own controls.
  CMyDialog::Paint(screenOrigin, clip);
  if (!IsVisible() || !m_yellow || !m_blue) return;
  const K5_RECT bar = CWndObject::RectToScreen(m_imgShare.GetParent(), m_imgShare.GetClientRect());
  const int unit = Unit();
  const int height = std::min(bar.bottom - bar.top, m_blue->GetHeight());
  // With a bar 200 wide and a share of 7, a tenth is 20 pixels: yellow covers 140 and blue the 60
  // after it. A negative part counts as zero and is not drawn.
  const int yellow = std::max(0, m_left) * unit;
  const int blue = std::max(0, m_right) * unit;
  // The pictures' texels per tenth: each part shows its own stretch of them.
  const int texels = m_blue->GetWidth() / 10;
  // With pictures 400 texels wide a tenth is 40: yellow shows 0 to 280 and blue 280 to 400. The
  // blue picture's width is used for both, so the two must be equally wide.
  const int yellowTexels = std::max(0, m_left) * texels;
  if (yellow > 0) {
    tagRECT src = {0, 0, yellowTexels, m_yellow->GetHeight()};
    m_yellow->ShowEx(bar.left, bar.top, &src, static_cast<unsigned>(yellow), static_cast<unsigned>(height), 255, 0, 0);
  }
  if (blue > 0) {
    tagRECT src = {yellowTexels, 0, yellowTexels + std::max(0, m_right) * texels, m_blue->GetHeight()};
    m_blue->ShowEx(bar.left + yellow, bar.top, &src, static_cast<unsigned>(blue), static_cast<unsigned>(height), 255, 0,
                   0);
  }
}

void CDlgbattlefield_head::OnBtnupClick() {
  IUI* ui = GetUI();
  SetShow(false);
  const int collapsed = ui->CreateDialog(CDlgbattlefield_head1::IDD, 0);
  g_BattleTopDlg = collapsed;
  ui->SetShow(collapsed, true, true);
  // The new step goes ahead of the troops; in this class that code blanks the columns, and sent
  // last it would wipe them.
  ui->SetParam(collapsed, CDlgbattlefield_head1::kCodeNewStep, nullptr);
  // A side that has received no troop is passed as null, not as an unfilled record. The pointers
  // lead to this dialog's own copies, which stay valid while it exists, hidden or not.
  ui->SetParam(collapsed, CDlgbattlefield_head1::kCodeActor, m_bActor ? &m_actor : nullptr);
  ui->SetParam(collapsed, CDlgbattlefield_head1::kCodeTarget, m_bTarget ? &m_target : nullptr);
  CBattleSceneController::PlaceTopDialogs(collapsed);
}
