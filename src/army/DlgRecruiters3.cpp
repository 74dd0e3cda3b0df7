#include "army/DlgRecruiters3.h"

#include <string>

#include "army/RecruitShared.h"
#include "city/ManorBuild.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgRecruiters3, CDlgRecruiters3::IDD);

void CDlgRecruiters3::DoDataExchange(void* data) {
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_IMG_RES + k, m_imgRes[k]);
  DDX_Control(data, IDC_IMG_TIME, m_imgTime);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_REASON, m_stReason);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_STATIC_COST + k, m_stCost[k]);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
}

bool CDlgRecruiters3::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_btnRecruit.SetStatus(enSTATUS_DISABLED);
  return true;
}

void CDlgRecruiters3::SetParam(int code, void* data) {
  if (code != 0 || !data) return;
  const Json::Value& soldier = *static_cast<const Json::Value*>(data);
  const Json::Value& resource = jsonget::Member(soldier, "resource");
  for (unsigned k = 0; k < 4; ++k) {
    m_stCost[k].SetWindowText(std::to_string(jsonget::as::Int(jsonget::Element(resource, k))).c_str());
  }
  m_stTime.SetWindowText(manorbuild::Hms(jsonget::as::Int(jsonget::Element(resource, 4))).c_str());
  m_stReason.SetWindowTextWithUTF8(jsonget::as::Text(soldier, "reason").c_str());
  recruitrow::ShowSoldier(jsonget::as::Int(soldier, "soldierID"), m_imgIcon, m_stName);
}
