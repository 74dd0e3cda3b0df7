/*
 * Forwards the prompt's two buttons to the game guide object: continue asks it for one step, exit
 * ends it. The message and the continue button's visibility come from outside through SetParam, so
 * the dialog keeps no progress of its own.
 */
#include "hud/DlgGuide.h"

#include <cstdint>

#include "core/GameGuide.h"
#include "core/MultLangController.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgGuide, CDlgGuide::IDD);

void CDlgGuide::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_ST_TITLE, m_stTitle);
  DDX_Control(data, IDC_ST_MSG, m_stMsg);
  DDX_Control(data, IDC_BTN_EXIT, m_btnExit);
  DDX_Control(data, IDC_BTN_CONTINUE, m_btnContinue);
}

void CDlgGuide::BindEvent() {
  m_btnExit.m_OnClick.bind(this, &CDlgGuide::OnBtnExitBtnClick);
  m_btnContinue.m_OnClick.bind(this, &CDlgGuide::OnBtnContinueBtnClick);
}

void CDlgGuide::SetParam(int code, void* data) {
  // The pointer is a number, a text id or a flag, and is not dereferenced.
  const intptr_t value = reinterpret_cast<intptr_t>(data);
  if (code == PARAM_MESSAGE) {
    m_stMsg.SetWindowTextWithUTF8(getIMultLangController()->get_SysResStringByID(static_cast<int>(value)));
  } else if (code == PARAM_CONTINUE) {
    m_btnContinue.SetVisible(value != 0);
  }
}

void CDlgGuide::MessageBoxCallBack(int, int button) {
  if (button == 1) getCGameGuide()->EndGuide();
}

void CDlgGuide::OnBtnContinueBtnClick() { getCGameGuide()->Step(); }

void CDlgGuide::OnBtnExitBtnClick() { getCGameGuide()->EndGuide(); }
