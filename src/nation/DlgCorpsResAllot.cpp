#include "nation/DlgCorpsResAllot.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgCorpsScienceInside.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCorpsResAllot, CDlgCorpsResAllot::IDD);

void CDlgCorpsResAllot::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PANEL, m_imgPanel);
  // The frame first, so that the icon lies over it.
  DDX_Control(data, IDC_IMG_EDIT, m_imgEdit);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabels[0]);
  DDX_Control(data, IDC_IMG_TRACK, m_imgTrack);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabels[1]);
  DDX_Control(data, IDC_STATIC_MAX, m_stMax);
  DDX_Control(data, IDC_SLIDER, m_slider);
  DDX_Control(data, IDC_EDIT_AMOUNT, m_editAmount);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabels[2]);
  DDX_Control(data, IDC_STATIC_PERCENT, m_stPercent);
  DDX_Control(data, IDC_STATIC_LABEL4, m_stLabels[3]);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_STATIC_RES, m_stRes);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgCorpsResAllot::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCorpsResAllot::OnBtnCloseClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgCorpsResAllot::OnBtnCloseClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgCorpsResAllot::OnBtnConfirmClick);
  m_slider.m_OnValueChanged.bind(this, &CDlgCorpsResAllot::OnSliderChanged);
}

bool CDlgCorpsResAllot::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_amount.Bind(&m_slider, &m_editAmount, false);
  m_editAmount.m_bReadOnly = true;
  return true;
}

void CDlgCorpsResAllot::SetIcon(int id) {
  m_nId = id;
  ShowCorpsScienceIcon(m_imgIcon, id);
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
  const long long percent = corpsRes != 0 ? static_cast<long long>(costRes) * 100 / corpsRes : 0;
  m_stPercent.SetWindowText((std::to_string(percent) + "%").c_str());
  m_stRes.SetWindowText(std::to_string(corpsRes).c_str());
}

void CDlgCorpsResAllot::OnBtnConfirmClick() {
  std::string ask;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextAsk, {m_strName, std::to_string(Amount())}, ask);
  SysMessageBox(ask.c_str(), 1, this);
}

void CDlgCorpsResAllot::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  const std::string body =
      "{\"techID\":" + std::to_string(m_nId) + ",\"resource\":" + std::to_string(Amount()) + "}";
  getNetDataCenter()->SendOP(kOpAllot, body.c_str());
  SetShow(false);
}
