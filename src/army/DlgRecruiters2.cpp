/*
 * Shows a running recruiting and counts it down on a timer of its own, so no owner has to tick it.
 * SetParam with kCodeRecruit works out the total and remaining seconds, fills the controls and
 * starts the timer. The other two codes store the manor id and request text, which the speed-up
 * button passes on.
 */
#include "army/DlgRecruiters2.h"

#include <cstdint>

#include "army/RecruitShared.h"
#include "city/ManorBuild.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgRecruiters2, CDlgRecruiters2::IDD);

// The timer holds this object as its delegate, so it must be stopped before the object goes.
CDlgRecruiters2::~CDlgRecruiters2() { StopTimer(); }

void CDlgRecruiters2::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_NUM, m_stNum);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
  DDX_Control(data, IDC_PROGRESS, m_progress);
  DDX_Control(data, IDC_BTN_SPEEDUP, m_btnSpeedUp);
}

void CDlgRecruiters2::BindEvent() { m_btnSpeedUp.m_OnClick.bind(this, &CDlgRecruiters2::OnBtnSpeedUpClick); }

void CDlgRecruiters2::SetParam(int code, void* data) {
  if (code == kCodeManor) {
    m_nManorId = HeroParamInt(data);
  } else if (code == kCodeText) {
    m_str801 = data ? static_cast<const char*>(data) : "";
  } else if (code == kCodeRecruit && data) {
    const Json::Value& recruit = *static_cast<const Json::Value*>(data);
    recruitrow::ShowSoldier(jsonget::as::Int(recruit, "soldierID"), m_imgIcon, m_stName);
    const double start = jsonget::as::Double(recruit, "stime");
    const double end = jsonget::as::Double(recruit, "etime");
    m_nTotal = HeldIntOfReal(end - start);
    if (m_nTotal >= 0) {
      m_progress.m_nMin = 0;
      m_progress.m_nMax = m_nTotal;
    }
    m_stNum.SetWindowTextWithUTF8(
        FillNumbers(getSysResManager()->GetIniString(57, 600, 63), {jsonget::as::Int(recruit, "num")}).c_str());
    m_nQueueId = jsonget::as::Int(recruit, "queueID");
    // etime comes without the zone, which is added before comparing with world time: 10000 plus a
    // zone of 3600, at time 13000, leaves 600 seconds. The total needs no zone, as it would cancel
    // out.
    m_nRemain = HeldIntOfReal((end + WORLD_TIME::s_ZoneSec) - WORLD_TIME::GetCurrentWorldTime());
    // Past the end the remainder is negative and adds to the total, hence 64 bits: 600 minus -50
    // gives 650.
    m_progress.SetPos(HeldInt(int64_t{m_nTotal} - m_nRemain));
    // A recruiting already past its end shows no time left.
    m_stTime.SetWindowText(manorbuild::Hms(m_nRemain).c_str());
    // A second kCodeRecruit keeps the running timer; a new one would overwrite the handle and
    // leave the first impossible to kill.
    if (m_nTimer == 0) m_nTimer = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kTickMs, nullptr);
  }
}

void CDlgRecruiters2::StopTimer() {
  if (m_nTimer != 0) getSysEvents()->killTimer(m_nTimer);
  // Zero marks that no timer runs, so the destructor can call this again after the last tick has
  // stopped it.
  m_nTimer = 0;
}

int CDlgRecruiters2::OnTimer(int, void*) {
  // The tick that reaches 0 still returns 1; the next one stops the timer.
  if (m_nRemain < 1) {
    StopTimer();
    return 0;
  }
  --m_nRemain;
  m_progress.SetPos(m_nTotal - m_nRemain);
  m_stTime.SetWindowText(manorbuild::Hms(m_nRemain).c_str());
  return 1;
}

void CDlgRecruiters2::OnBtnSpeedUpClick() {
  // The queue id and text go as addresses of this row's members, so a later SetParam changes what
  // they point at.
  manorbuild::OpenItemChooser(m_hChooser, m_nManorId, kSpeedUpType, &m_nQueueId, &m_str801);
}
