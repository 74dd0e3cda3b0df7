/*
 * Shows twelve plots of a manor and uses a bomb item on the one ticked. The item and the manor id
 * come in through SetParam, and the manor id sets off the request for the plots. OnPlots turns the
 * answer into names, check boxes and the bomb count, and the turn-on button sends the item, count,
 * manor and chosen plot together. A successful use asks for the plots again, so the dialog follows
 * the new state.
 */
#include "city/DlgBombOpenBg.h"

#include <cstdio>

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBombOpenBg, CDlgBombOpenBg::IDD);

// The slot number indexes this table, m_stName and m_chk alike, so reordering it moves the plots
// on screen: slot 4 stands for plot 8.
const int CDlgBombOpenBg::kPlotIds[kSlots] = {9, 15, 22, 29, 8, 14, 21, 28, 7, 13, 20, 27};

namespace dlgbombopenbg {

// These ids have gaps, so they are listed, while the other groups count up from a first id. The
// lengths must match the loops in DoDataExchange and the member arrays.
const int kLaidImages[] = {1001, 1002, 1004, 1009};
const int kLaidTexts[] = {1005, 1008, 1010};

// What a plot of the landform is good for: the meadow's name, the yield
// bonus of landforms 3 to 6; empty for any other.
std::string LandformName(int landform) {
  if (landform == 2) return citydlg::KeyText(20, 2, 1);
  return citydlg::LandformBonus(landform);
}

}  // namespace dlgbombopenbg

void CDlgBombOpenBg::DoDataExchange(void* data) {
  for (int i = 0; i < 4; ++i) DDX_Control(data, dlgbombopenbg::kLaidImages[i], m_imgLaid[i]);
  for (int i = 0; i < 13; ++i) DDX_Control(data, IDC_IMG_PLOT_FIRST + i, m_imgPlot[i]);
  for (int i = 0; i < 3; ++i) DDX_Control(data, dlgbombopenbg::kLaidTexts[i], m_stLaid[i]);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_TURN_ON, m_btnTurnOn);
  DDX_Control(data, IDC_BOMBS, m_stBombs);
  for (int i = 0; i < kSlots; ++i) {
    DDX_Control(data, IDC_NAME_FIRST + i, m_stName[i]);
    DDX_Control(data, IDC_CHK_FIRST + i, m_chk[i]);
  }
}

void CDlgBombOpenBg::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgBombOpenBg::OnBtnHelpBtnClick);
  m_btnClose.m_OnClick.bind(this, &CDlgBombOpenBg::OnBtnCloseBtnClick);
  m_btnTurnOn.m_OnClick.bind(this, &CDlgBombOpenBg::OnBtnTurnOnBtnClick);
  // The click handlers take no argument, so each slot has its own method that passes its number on
  // to OnChkClick. The order here must be the slot order.
  void (CDlgBombOpenBg::*const clicks[kSlots])() = {
      &CDlgBombOpenBg::OnChkClick0, &CDlgBombOpenBg::OnChkClick1, &CDlgBombOpenBg::OnChkClick2,
      &CDlgBombOpenBg::OnChkClick3, &CDlgBombOpenBg::OnChkClick4, &CDlgBombOpenBg::OnChkClick5,
      &CDlgBombOpenBg::OnChkClick6, &CDlgBombOpenBg::OnChkClick7, &CDlgBombOpenBg::OnChkClick8,
      &CDlgBombOpenBg::OnChkClick9, &CDlgBombOpenBg::OnChkClick10, &CDlgBombOpenBg::OnChkClick11};
  for (int i = 0; i < kSlots; ++i) m_chk[i].m_OnClick.bind(this, clicks[i]);
}

void CDlgBombOpenBg::SetParam(int code, void* data) {
  switch (code) {
    case kCodeItem:
      if (data) m_item = *static_cast<const bag_items*>(data);
      break;
    case kCodeManor:
      // Stored before the request below, which puts m_iManorID in its body.
      m_iManorID = citydlg::PtrInt(data);
      SetParam(kCodeAsk, citydlg::IntPtr(1));
      break;
    case kCodeAsk:
      if (citydlg::PtrInt(data) == 0) break;
      char body[64];
      std::snprintf(body, sizeof body, "{\"manorID\":%d}", m_iManorID);
      getNetDataCenter()->SendOP(721, body);
      break;
    default:
      break;
  }
}

void CDlgBombOpenBg::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const int op = citydlg::OpOf(*reply);
  if (op == 722) {
    OnPlots(*reply);
  } else if (op == 1402) {
    // A 1402 reply without "info" is no success: no alert is shown and nothing is refreshed.
    if (jsonget::Member(*reply, "info").isNull()) return;
    citydlg::Alert(citydlg::KeyText(57, 600, 64));
    SetParam(kCodeAsk, citydlg::IntPtr(1));
    ISceneController* scene = CSystemDirector::getActiveScene();
    // Passes the change on to the manor scene if that is the active one, so its map can follow
    // too.
    if (scene && scene->getSceneID() == SCENE_MANOR) scene->SetParam(703, citydlg::IntPtr(1));
  } else if (op == 104 && isVisible()) {
    // Any generic result with an error text is shown, whatever its "c_op"; a hidden dialog stays
    // silent.
    const Json::Value& error = jsonget::Member(*reply, "errstr");
    if (!error.isNull()) citydlg::Alert(jsonget::ToString(error));
  }
}

void CDlgBombOpenBg::OnPlots(const Json::Value& reply) {
  const Json::Value& tiles = jsonget::Member(reply, "tiles");
  if (tiles.isNull()) return;
  m_iBombNum = jsonget::Int(reply, "bombNum");
  char count[48];
  // Bombs needed over bombs held: "3/5" means an opening takes 3 and the bag item has 5. The item
  // must have been passed in before this reply for the second number to be right.
  std::snprintf(count, sizeof count, "%d/%d", m_iBombNum, m_item.num);
  m_stBombs.SetWindowTextWithUTF8(count);
  if (!tiles.isArray()) return;
  for (const Json::Value& tile : tiles) {
    const int id = jsonget::Int(tile, "id");
    const bool locked = jsonget::Int(tile, "isLock") >= 1;
    const std::string name = dlgbombopenbg::LandformName(jsonget::Int(tile, "landform"));
    for (int slot = 0; slot < kSlots; ++slot) {
      // Plots outside the table match no slot and are passed over.
      if (kPlotIds[slot] != id) continue;
      m_stName[slot].SetWindowTextWithUTF8(name.c_str());
      // An open plot loses its check box, so it cannot be ticked.
      m_chk[slot].SetVisible(locked);
    }
  }
}

void CDlgBombOpenBg::ResetAllCheckCtl() {
  for (CCtrlCheckBox& box : m_chk) box.SetChecked(false);
}

void CDlgBombOpenBg::OnChkClick(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // Clearing all boxes first makes them act as one choice: ticking slot 4 unticks the others and
  // sets m_iChosen to 8.
  ResetAllCheckCtl();
  m_chk[slot].SetChecked(true);
  m_iChosen = kPlotIds[slot];
}

void CDlgBombOpenBg::OnBtnTurnOnBtnClick() {
  char body[256];
  std::snprintf(body, sizeof body, "{\"id\":%d, \"args\":{\"num\":%d, \"manorID\":%d, \"tileID\":%d}}", m_item.id,
                m_iBombNum, m_iManorID, m_iChosen);
  getNetDataCenter()->SendOP(1401, body);
}
