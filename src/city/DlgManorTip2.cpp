/*
 * Binds five consecutive texts and the build button of the empty tile's tip, and connects the
 * button to its handler.
 */
#include "city/DlgManorTip2.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgManorTip2, CDlgManorTip2::IDD);

void CDlgManorTip2::DoDataExchange(void* data) {
  for (int i = 0; i < kLaid; ++i) DDX_Control(data, IDC_FIRST_LAID + i, m_stLaid[i]);
  DDX_Control(data, IDC_BTN_BUILD, m_btnBuild);
}

void CDlgManorTip2::BindEvent() { m_btnBuild.m_OnClick.bind(this, &CDlgManorTip2::OnBtnBuildClick); }
