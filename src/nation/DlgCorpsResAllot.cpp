/*
 * Fills the allotment dialog for one science and sends the chosen amount. The caller sets the
 * icon, level and resource figures before showing it. Confirm only asks a question, and the
 * request leaves from the message box callback.
 */
#include "nation/DlgCorpsResAllot.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgCorpsScienceInside.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCorpsResAllot, CDlgCorpsResAllot::IDD);

bool CDlgCorpsResAllot::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_amount.Bind(&m_slider, &m_editAmount, false);
  m_editAmount.m_bReadOnly = true;
  return true;
}

void CDlgCorpsResAllot::SetIcon(int id) {
  m_nId = id;
  ShowCorpsScienceIcon(m_imgIcon, id);
  // Kept as UTF-8 because the confirmation question inserts the name again.
  m_strName = corps::Text(CorpsScienceNameId(id));
  m_stName.SetWindowTextWithUTF8(m_strName.c_str());
  m_stDesc.SetWindowTextWithUTF8(corps::Text(CorpsScienceDescId(id)));
}

void CDlgCorpsResAllot::SetLevel(const char* gb18030) { m_stLevel.SetWindowText(gb18030 ? gb18030 : ""); }

void CDlgCorpsResAllot::SetResInfo(int corpsRes, int costRes, int resLimit) {
  m_nCorpsRes = corpsRes;
  m_nCostRes = costRes;
  m_nResLimit = resLimit;
  m_amount.SetRange(resLimit);
  m_stMax.SetWindowText(std::to_string(resLimit).c_str());
  // Widened before multiplying, since costRes times 100 can exceed an int. With costRes 30 and
  // corpsRes 200 it gives 3000 / 200 = 15%, fractions dropped; a zero corpsRes shows 0% instead of
  // dividing by zero.
  const long long percent = corpsRes != 0 ? static_cast<long long>(costRes) * 100 / corpsRes : 0;
  m_stProgress.SetWindowText((std::to_string(percent) + "%").c_str());
  m_stStill.SetWindowText(std::to_string(corpsRes).c_str());
}

void CDlgCorpsResAllot::OnBtnConfirmClick() {
  std::string ask;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextAsk, {m_strName, std::to_string(AmountChosen())}, ask);
  SysMessageBox(ask.c_str(), 1, this);
}

void CDlgCorpsResAllot::MessageBoxCallBack(int, int button) {
  // Any button but 1 leaves the dialog open with its amount unchanged.
  if (button != 1) return;
  const std::string body =
      "{\"techID\":" + std::to_string(m_nId) + ",\"resource\":" + std::to_string(AmountChosen()) + "}";
  getNetDataCenter()->SendOP(kOpAllot, body.c_str());
  // Hidden without waiting for the answer; the science page handles the reply to kOpAllot.
  SetShow(false);
}
