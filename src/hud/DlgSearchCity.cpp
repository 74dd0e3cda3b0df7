/*
 * Takes a city name and moves the view to that city, closing the box once NavigateTo_City reports
 * success. The name is cleared through SetParam, so text from an earlier search does not return.
 */
#include "hud/DlgSearchCity.h"

#include <string>

#include "core/GameApp.h"
#include "hud/DlgMinMap.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgSearchCity, CDlgSearchCity::IDD);

namespace {
constexpr int kTextNameEmpty = 57000113;
}

void CDlgSearchCity::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
}

void CDlgSearchCity::BindEvent() { m_btnConfirm.m_OnClick.bind(this, &CDlgSearchCity::OnBtnConfirmClick); }

void CDlgSearchCity::SetParam(int, void*) { m_editName.SetWindowText(""); }

void CDlgSearchCity::OnBtnConfirmClick() {
  std::string text;
  m_editName.GetWindowText(text);
  if (text.empty()) {
    ShowUsrAlertMsg_UTF8(HudText(kTextNameEmpty));
    return;
  }
  const std::string utf8 = CTString::GB2UTF8(text.c_str());
  // When no city is found the box stays open with its text, ready to be corrected.
  if (NavigateTo_City(utf8.c_str())) SetShow(false);
}
