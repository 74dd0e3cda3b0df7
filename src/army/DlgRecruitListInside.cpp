/*
 * Shows one recruiting as a list row that counts down from a stored record. SetProp keeps the
 * record and prepares the remaining seconds and the bar; the labels get their texts in OnTimer, so
 * they are first written on the first counted tick. The result of OnTimer tells the owner whether
 * the row is still running.
 */
#include "army/DlgRecruitListInside.h"


#include "city/ManorBuild.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgRecruitListInside, CDlgRecruitListInside::IDD);

namespace dlg_recruit_list_inside {

constexpr int kTextLevel = 57084013;  // the building's level in brackets
constexpr int kTextTraining = 57084007;  // soldier type and soldiers in training

}  // namespace dlg_recruit_list_inside

void CDlgRecruitListInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_CLOCK, m_imgClock);
  DDX_Control(data, IDC_STATIC_BUILDING, m_stBuilding);
  DDX_Control(data, IDC_STATIC_SOLDIER, m_stSoldier);
  DDX_Control(data, IDC_PROGRESS, m_progress);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
  DDX_Control(data, IDC_BTN_SPEEDUP, m_btnSpeedUp);
}

void CDlgRecruitListInside::BindEvent() {
  m_btnSpeedUp.m_OnClick.bind(this, &CDlgRecruitListInside::OnBtnSpeedUpClick);
}

void CDlgRecruitListInside::SetProp(const s_recruit_soldiers& record) {
  m_record = record;
  // The clock is consulted just here. Afterwards OnTimer takes one off per call, so the countdown
  // follows the ticks.
  m_nRemain = WORLD_TIME::SecondsUntil(record.end);
  // Widened to 64 bits before subtracting, so far-apart times cannot overflow an int.
  const int total = HeldInt(int64_t{record.end} - record.start);
  if (total >= 0) {
    m_progress.m_nMin = 0;
    m_progress.m_nMax = total;
  }
  // The bar shows elapsed time: 600 seconds in total with 450 left puts it at 150.
  m_progress.SetPos(total - m_nRemain);
}

int CDlgRecruitListInside::OnTimer(int, void*) {
  // The tick that brings the count to 0 still returns 1; the following one reports the end.
  if (m_nRemain < 1) return 0;
  --m_nRemain;
  m_progress.SetPos((m_record.end - m_record.start) - m_nRemain);
  m_stTime.SetWindowText(manorbuild::Hms(m_nRemain).c_str());
  ISysResManager* res = getSysResManager();
  const std::string level = FillFormat(HudText(dlg_recruit_list_inside::kTextLevel), {m_record.houseLv});
  m_stBuilding.SetWindowTextWithUTF8((std::string(res->GetIniString(21, m_record.houseType, 1)) + level).c_str());
  m_stSoldier.SetWindowTextWithUTF8(FillFormat(HudText(dlg_recruit_list_inside::kTextTraining),
                                               {res->GetIniString(5, m_record.soldierID, 1), m_record.num})
                                        .c_str());
  return 1;
}

void CDlgRecruitListInside::OnBtnSpeedUpClick() {
  manorbuild::OpenItemChooser(m_hChooser, m_record.manorID, kSpeedUpType, &m_record.queueID, &m_record.text);
}
