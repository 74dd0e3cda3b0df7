/*
 * Presents one building's funding and sends the chosen amount. The opener fills it through the
 * setters: SetIcon fixes the building the request names, and SetUpgradeInfo fixes the range of the
 * amount. A successful answer asks for the building list again, forgets the building and hides the
 * dialog.
 */
#include "nation/DlgTechnologyContribute.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "nation/DlgForceBuildingList.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgTechnologyContribute, CDlgTechnologyContribute::IDD);

bool CDlgTechnologyContribute::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Ties the slider and the number field to one amount, which the confirm request reads.
  m_amount.Bind(&m_slider, &m_editAmount);
  m_stMin.SetWindowText("0");
  return true;
}

void CDlgTechnologyContribute::SetIcon(int id) {
  // The same id picks the icon and is sent as techID, so it must be set before the player
  // confirms.
  m_nId = id;
  ShowNationBuildingIcon(m_imgIcon, id);
}

void CDlgTechnologyContribute::SetBuildingName(const char* gb18030) {
  m_stName.SetWindowText(gb18030 ? gb18030 : "");
  // The label takes GB18030, while the stored copy is UTF-8.
  m_strName = CTString::GB2UTF8(gb18030 ? gb18030 : "");
}

void CDlgTechnologyContribute::SetLevel(const char* gb18030) { m_stLevel.SetWindowText(gb18030 ? gb18030 : ""); }

void CDlgTechnologyContribute::SetDescInfo(const char* gb18030) { m_stDesc.SetWindowText(gb18030 ? gb18030 : ""); }

void CDlgTechnologyContribute::SetUpgradeInfo(int need, int given, int left) {
  m_nNeed = need;
  m_nGiven = given;
  m_nLeft = left;
  m_amount.SetRange(left);
  // The product is widened because it can pass the int range: 30000000 of 50000000 gives
  // 3000000000 before the division, then 60. The division drops the fraction, so 2 of 3 shows 66%,
  // and a need of 0 shows 0%.
  const long long progress = need > 0 ? static_cast<long long>(given) * 100 / need : 0;
  m_stStill.SetWindowText(std::to_string(static_cast<long long>(need) - given).c_str());
  m_stProgress.SetWindowText((std::to_string(progress) + "%").c_str());
  m_stMax.SetWindowText(std::to_string(left).c_str());
}

void CDlgTechnologyContribute::OnBtnConfirmClick() {
  const std::string body =
      "{\"techID\":" + std::to_string(m_nId) + ", \"contributeNum\":" + std::to_string(m_amount.Amount()) + "}";
  getNetDataCenter()->SendOP(kOpContribute, body.c_str());
}

void CDlgTechnologyContribute::MessageBoxCallBack(int, int button) {
  if (button == 1) OnBtnConfirmClick();
}

void CDlgTechnologyContribute::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpResult || jsonget::Int(reply, "c_op") != kOpContribute) return;
  // The type is checked before the value, so only an integer "ret" of 0 counts as success. On
  // failure the dialog stays open with its amount.
  if (!jsonget::as::IsInt(reply, "ret") || jsonget::Int(reply, "ret") != 0) return;
  GetNetServiceProxy()->ConsumeMoney(0, 0);
  getNetDataCenter()->SendOP(kOpList, "{\"page\":1}");
  // Forgetting the building means GetIconId no longer reports the one just paid for.
  m_nId = -1;
  SetShow(false);
}
