/*
 * Lets the player pick a number of soldiers of one type and sends the recruit order. The soldier
 * element given to SetParam supplies unit costs and time, from which the affordable maximum is
 * worked out. The slider and the MAX button both set m_nNum, the number the recruit button sends.
 * The manor id has to arrive before the soldier, and the recruit id before the button is used.
 */
#include "army/DlgRecruiters1.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "army/RecruitShared.h"
#include "city/ManorBuild.h"
#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgRecruiters1, CDlgRecruiters1::IDD);

void CDlgRecruiters1::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_IMG_RES + k, m_imgRes[k]);
  DDX_Control(data, IDC_IMG_TIME, m_imgTime);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_SLIDER, m_slider);
  DDX_Control(data, IDC_EDIT_NUM, m_editNum);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_STATIC_MAX, m_stMax);
  DDX_Control(data, IDC_BTN_MAX, m_btnMax);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_STATIC_COST + k, m_stCost[k]);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
}

void CDlgRecruiters1::BindEvent() {
  m_slider.m_OnValueChanged.bind(this, &CDlgRecruiters1::OnSliderChanged);
  m_btnMax.m_OnClick.bind(this, &CDlgRecruiters1::OnBtnMaxClick);
  m_btnRecruit.m_OnClick.bind(this, &CDlgRecruiters1::OnBtnRecruitClick);
}

bool CDlgRecruiters1::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The number is changed through the slider or MAX; the edit box displays it and is not read
  // back.
  m_editNum.m_bReadOnly = true;
  return true;
}

void CDlgRecruiters1::SetParam(int code, void* data) {
  if (code == kCodeManor) {
    m_nManorId = HeroParamInt(data);
  } else if (code == kCodeRecruitId) {
    m_nRecruitId = HeroParamInt(data);
  } else if (code == kCodeSoldier && data) {
    const Json::Value& soldier = *static_cast<const Json::Value*>(data);
    const Json::Value& resource = jsonget::Member(soldier, "resource");
    for (unsigned k = 0; k < 4; ++k) {
      // Elements 0 to 3 are the costs of one soldier, in the order of the manor's "stock" array,
      // which CalcMax relies on.
      m_cost[k] = jsonget::as::Int(jsonget::Element(resource, k));
      m_stCost[k].SetWindowText(std::to_string(m_cost[k]).c_str());
    }
    // The fifth element is the time for one soldier, in seconds.
    m_nTimeEach = jsonget::as::Int(jsonget::Element(resource, 4));
    m_stTime.SetWindowText(manorbuild::Hms(m_nTimeEach).c_str());
    m_nSoldierId = jsonget::as::Int(soldier, "soldierID");
    recruitrow::ShowSoldier(m_nSoldierId, m_imgIcon, m_stName);
    // Has to follow the cost loop, as CalcMax divides by m_cost.
    m_nMax = CalcMax();
    m_stMax.SetWindowText(std::to_string(m_nMax).c_str());
    // A maximum of 0 or 1 leaves nothing to slide over, so the slider keeps its former range.
    if (m_nMax > 1) {
      m_slider.m_nMin = 1;
      m_slider.m_nMax = m_nMax;
    }
    m_nNum = 1;
    m_slider.SetValue(1);
    m_editNum.SetWindowText("1");
  }
}

int CDlgRecruiters1::CalcMax() const {
  Json::Value manor;
  if (!manorbuild::CachedManor(m_nManorId, manor)) return 0;
  const Json::Value& stock = jsonget::Member(manor, "stock");
  long long most = kMaxCap;
  for (unsigned k = 0; k < 4; ++k) {
    // A resource that costs nothing sets no bound.
    if (m_cost[k] <= 0) continue;
    // The scarcest resource decides, rounded down. Costs 50, 30, 0, 20 against a stock of 1000,
    // 450, 0, 900 allow 20, 15, no bound and 45, so the result is 15.
    most = std::min<long long>(most, jsonget::ToInt64(jsonget::Element(stock, k)) / m_cost[k]);
  }
  // A negative stock would give a negative count, which is raised to 0.
  return static_cast<int>(std::max(0LL, most));
}

void CDlgRecruiters1::ShowNumber(int value) { m_editNum.SetWindowText(std::to_string(value).c_str()); }

void CDlgRecruiters1::OnSliderChanged(unsigned, long value) {
  m_nNum = static_cast<int>(value);
  ShowNumber(m_nNum);
  for (int k = 0; k < 4; ++k) {
    // Multiplied in 64 bits, since 100 soldiers at 30000000 each already exceed an int.
    m_stCost[k].SetWindowText(std::to_string(static_cast<long long>(m_nNum) * m_cost[k]).c_str());
  }
  m_stTime.SetWindowText(manorbuild::Hms(m_nNum * m_nTimeEach).c_str());
}

void CDlgRecruiters1::OnBtnMaxClick() {
  // Worked out again from the stored manor detail, so a stock that has changed since the row was
  // filled counts.
  m_nNum = CalcMax();
  m_slider.SetValue(m_nNum);
  ShowNumber(m_nNum);
}

void CDlgRecruiters1::OnBtnRecruitClick() {
  char body[128];
  std::snprintf(body, sizeof body, "{\"id\":%d,\"soldierID\":%d,\"num\":%d,\"model\":1}", m_nRecruitId, m_nSoldierId,
                m_nNum);
  // Noted before sending, so the note is in place by the time an answer is handled.
  recruitrow::NoteAsked(m_nSoldierId, m_nNum);
  getNetDataCenter()->SendOP(kOpRecruit, body);
}
