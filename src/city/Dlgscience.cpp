/*
 * Keeps the technology list in step with the server. Opening the dialog asks op 221, and the
 * reply, op 222, is spread over the list's rows by position. A successful upgrade or soldier type
 * choice does not touch the rows itself but asks op 221 again, so their content comes from list
 * replies.
 */
#include "city/Dlgscience.h"

#include "city/CityShared.h"
#include "city/Dlgscienceinside.h"
#include "core/INetDataCenter.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgscience, CDlgscience::IDD);

void CDlgscience::DoDataExchange(void* data) {
  const int images[] = {1001, 1003, 1005};
  for (int i = 0; i < 3; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
}

void CDlgscience::BindEvent() { m_btnClose.m_OnClick.bind(this, &CDlgscience::OnBtncloseClick); }

void CDlgscience::SetParam(int /*code*/, void* /*data*/) { getNetDataCenter()->SendOP(kOpList, nullptr); }

void CDlgscience::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || jsonget::Member(*reply, "op").isNull()) return;
  const int op = citydlg::OpOf(*reply);
  if (op == kOpListReply) {
    const Json::Value& techs = jsonget::Member(*reply, "techs");
    if (!techs.isArray()) return;
    for (Json::ArrayIndex i = 0; i < techs.size(); ++i) {
      const int row = static_cast<int>(i);
      // Rows are reused and appended only when the reply is longer: with 3 rows shown and 5
      // technologies, i = 3 and i = 4 append. A failed append ends the fill.
      if (row >= m_list.GetRowCount() && !AppendRowDialog(m_list, new CDlgscienceinside, CDlgscienceinside::IDD))
        return;
      // The row reads the record during this call and copies the soldier ids it keeps, so the
      // reply need not outlive it.
      if (auto* inside = dynamic_cast<CDlgscienceinside*>(m_list.GetColObj(row, 0)))
        inside->SetParam(CDlgscienceinside::kCodeRecord, const_cast<Json::Value*>(&techs[i]));
    }
    return;
  }
  switch (citydlg::SuccessfulOp(*reply)) {
    case kOpUpgrade:
      getNetDataCenter()->SendOP(kOpList, nullptr);
      getNetDataCenter()->SendOP(kOpUser, nullptr);
      break;
    case kOpChoose: getNetDataCenter()->SendOP(kOpList, nullptr); break;
    default: break;
  }
}
