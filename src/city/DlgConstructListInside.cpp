/*
 * Counts one queue entry down by itself: SetProp copies the entry and works out the seconds left
 * from world time, then OnTimer takes one off per call and redraws bar and texts. Both buttons act
 * on the queue id of that copy, so SetProp has to come first.
 */
#include "city/DlgConstructListInside.h"

#include <cstdint>

#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgConstructListInside, CDlgConstructListInside::IDD);

namespace dlgconstructlistinside {

// The level phrase: upgrading to level N.
const int kLevelText = 33300002;

}  // namespace dlgconstructlistinside

void CDlgConstructListInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_NAME, m_stName);
  DDX_Control(data, IDC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_PROGRESS, m_progress);
  DDX_Control(data, IDC_IMG_CLOCK, m_imgClock);
  DDX_Control(data, IDC_TIME, m_stTime);
  DDX_Control(data, IDC_BTN_SPEEDUP, m_btnSpeedUp);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgConstructListInside::BindEvent() {
  m_btnSpeedUp.m_OnClick.bind(this, &CDlgConstructListInside::OnBtnspeedupClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgConstructListInside::OnBtnCancelClick);
}

void CDlgConstructListInside::SetProp(const s_build_ing& building) {
  m_build = building;
  // Times come from replies: their differences are held within the int range.
  m_iRemain = WORLD_TIME::SecondsUntil(m_build.etime);
  // The bar shows elapsed seconds: with stime 1000, etime 1600 and 450 seconds left, the span is
  // 600 and the position 150. An end before the start leaves the bar's range as it was.
  const int span = HeldInt(int64_t{m_build.etime} - m_build.stime);
  if (span >= 0) {
    m_progress.m_nMin = 0;
    m_progress.m_nMax = span;
    m_progress.SetPos(0);
  }
  m_progress.SetPos(HeldInt(int64_t{span} - m_iRemain));
  // The queue makes its rows anew on every manor detail: a row written only
  // at the next tick would stand empty until then.
  ShowTexts();
}

// The tick from 1 to 0 still returns 1 and draws the zero; the next one returns 0.
int CDlgConstructListInside::OnTimer(int, void*) {
  if (m_iRemain <= 0) return 0;
  --m_iRemain;
  m_progress.SetPos(HeldInt(int64_t{m_build.etime} - m_build.stime - m_iRemain));
  ShowTexts();
  return 1;
}

void CDlgConstructListInside::ShowTexts() {
  m_stTime.SetWindowTextWithUTF8(manorbuild::Hms(m_iRemain).c_str());
  m_stName.SetWindowTextWithUTF8(citydlg::KeyText(21, m_build.houseType, 1).c_str());
  m_stLevel.SetWindowTextWithUTF8(
      FillNumbers(citydlg::LangText(dlgconstructlistinside::kLevelText), {HeldInt(int64_t{m_build.houseLv} + 1)}).c_str());
}

void CDlgConstructListInside::OnBtnCancelClick() {
  if (m_build.queueID != 0) manorbuild::Send(811, "{\"op\":811,\"queueID\":%d}", m_build.queueID);
}

// The gold request goes out only below the time limit and with a queue id other than 0; otherwise
// the item chooser opens, with pointers to the id and text in this row's own copy.
void CDlgConstructListInside::OnBtnspeedupClick() {
  if (m_iRemain < manorbuild::kGoldBelowSeconds && m_build.queueID != 0) {
    manorbuild::Send(815, "{\"op\":815,\"queueID\":%d,\"moneyType\":0,\"confirm\":1}", m_build.queueID);
    return;
  }
  manorbuild::OpenItemChooser(m_hItemUse, m_build.manorID, 4, &m_build.queueID, &m_build.text);
}
