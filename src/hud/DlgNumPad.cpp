/*
 * Edits the number of a bound edit box with on-screen keys and a slider. SetBindEdit comes first
 * and copies the edit's value, limits and slider; Show then places the pad and, if needed, lifts
 * the edit's root window above it. The keys and the slider change m_nValue and go through
 * ShowValue, which limits it and writes it to the pad, the edit and the edit's slider at once.
 * Hide puts the root window back, and runs on Done or when activation leaves the pad.
 */
#include "hud/DlgNumPad.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/SysResManager.h"
#include "ui/CtrlEdit.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/UIServices.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgNumPad, CDlgNumPad::IDD);

namespace {

INumPad* HudNumPad() {
  const int handle = GetUI()->CreateDialog(CDlgNumPad::IDD, 0);
  CWndObject* wnd = handle ? CWndApp::GetApp()->GetWnd(handle) : nullptr;
  CDlgNumPad* pad = dynamic_cast<CDlgNumPad*>(wnd);
  // Null if the dialog could not be created or is of another class.
  return pad;
}

// The toolkit asks the game for its number pad; this one serves unless the
// game installs another.
struct NumPadInstaller {
  // Runs during static initialisation, so GetUIServices has to work before main starts. A number
  // pad installed earlier is kept.
  NumPadInstaller() {
    if (!GetUIServices().numPad) GetUIServices().numPad = HudNumPad;
  }
} g_numPadInstaller;

void MoveWindowTo(CWndObject* wnd, int x, int y) {
  // Dialogs have their own way to move; other windows get a rectangle of unchanged size at the new
  // corner.
  if (CMyDialog* dlg = dynamic_cast<CMyDialog*>(wnd)) {
    dlg->MoveTo(x, y);
  } else {
    wnd->SetClientRect({x, y, x + wnd->GetWidth(), y + wnd->GetHeight()});
  }
}

}  // namespace

void CDlgNumPad::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_STATIC_VALUE, m_stValue);
  for (int i = 0; i < kKeyImages; ++i) DDX_Control(data, IDC_IMG_KEY_FIRST + i, m_imgKeys[i]);
  // m_btnNum is indexed by the digit itself, and the control ids of 1 to 9 must be consecutive.
  // Digit 0 has an id of its own.
  for (int d = 1; d <= 9; ++d) DDX_Control(data, IDC_BTN_NUM1 + d - 1, m_btnNum[d]);
  DDX_Control(data, IDC_BTN_NUM0, m_btnNum[0]);
  DDX_Control(data, IDC_IMG_DECOR1, m_imgDecor[0]);
  DDX_Control(data, IDC_IMG_DECOR2, m_imgDecor[1]);
  DDX_Control(data, IDC_IMG_DECOR3, m_imgDecor[2]);
  DDX_Control(data, IDC_BTN_MIN, m_btnMin);
  DDX_Control(data, IDC_BTN_MAX, m_btnMax);
  DDX_Control(data, IDC_BTN_CLEAR, m_btnClear);
  DDX_Control(data, IDC_BTN_BACK, m_btnBack);
  DDX_Control(data, IDC_BTN_DONE, m_btnDone);
  DDX_Control(data, IDC_SLIDER, m_slider);
  DDX_Control(data, IDC_IMG_DECOR4, m_imgDecor[3]);
}

void CDlgNumPad::BindEvent() {
  m_btnNum[1].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum1Click);
  m_btnNum[2].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum2Click);
  m_btnNum[3].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum3Click);
  m_btnNum[4].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum4Click);
  m_btnNum[5].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum5Click);
  m_btnNum[6].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum6Click);
  m_btnNum[7].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum7Click);
  m_btnNum[8].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum8Click);
  m_btnNum[9].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum9Click);
  m_btnNum[0].m_OnClick.bind(this, &CDlgNumPad::OnBtnNum0Click);
  m_btnMin.m_OnClick.bind(this, &CDlgNumPad::OnBtnMINClick);
  m_btnMax.m_OnClick.bind(this, &CDlgNumPad::OnBtnMAXClick);
  m_btnClear.m_OnClick.bind(this, &CDlgNumPad::OnBtnNumCClick);
  m_btnBack.m_OnClick.bind(this, &CDlgNumPad::OnBtnNumBackClick);
  m_btnDone.m_OnClick.bind(this, &CDlgNumPad::OnBtnDoneClick);
  m_slider.m_OnValueChanged.bind(this, &CDlgNumPad::OnValSliderChanged);
}

bool CDlgNumPad::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nPadHeight = GetHeight();
  return true;
}

// Forgets the previous edit entirely, including the saved root position, so that a later Hide
// cannot move a window of an earlier binding.
void CDlgNumPad::Reset() {
  m_nValue = 0;
  m_nMin = 0;
  m_nMax = 0;
  m_ptRootSaved = {0, 0};
  m_bMoved = false;
  m_pEdit = nullptr;
  m_pEditSlider = nullptr;
  m_pRootDlg = nullptr;
}

void CDlgNumPad::SetBindEdit(CCtrlEdit* edit) {
  Reset();
  if (!edit) return;
  m_pEdit = edit;
  const std::string& text = edit->GetText();
  m_stValue.SetWindowText(text.c_str());
  // Text that does not start with a number counts as 0.
  m_nValue = std::atoi(text.c_str());
  m_nMin = edit->GetMinValue();
  m_nMax = edit->GetMaxValue();
  m_pEditSlider = edit->GetBindSlider();
  // A maximum of 0 means no upper limit; the slider then has no range to show and is disabled.
  if (m_nMax != 0) {
    if (m_nMax > m_nMin) {
      m_slider.m_nMin = m_nMin;
      m_slider.m_nMax = m_nMax;
      m_slider.SetValue(m_nMin);
    }
    m_slider.SetValue(m_nValue);
    m_slider.SetStatus(enSTATUS_NORMAL);
  } else {
    m_slider.SetStatus(enSTATUS_DISABLED);
  }
}

void CDlgNumPad::ShowValue() {
  if (m_nValue < m_nMin) m_nValue = 0;
  // With a maximum of 500, typing 600 gives 500.
  if (m_nMax != 0 && m_nValue > m_nMax) m_nValue = m_nMax;
  char text[64];
  std::snprintf(text, sizeof text, "%d", m_nValue);
  m_stValue.SetWindowText(text);
  if (m_nMax > 0) m_slider.SetValue(m_nValue);
  // The edit and its slider may be gone by now, so both are looked up again on each change.
  if (CCtrlEdit* edit = m_pEdit.Get()) edit->SetWindowText(text);
  if (CCtrlSlider* slider = m_pEditSlider.Get()) slider->SetValue(m_nValue);
}

void CDlgNumPad::PressDigit(int digit) {
  // Computed in 64 bits so that an overflow is seen before it happens: 214748364 followed by 7
  // still fits, followed by 8 it does not and the key is ignored.
  const int64_t next = static_cast<int64_t>(m_nValue) * 10 + digit;
  if (next > INT32_MAX || next < INT32_MIN) return;
  m_nValue = static_cast<int>(next);
  ShowValue();
}

void CDlgNumPad::OnBtnMINClick() {
  m_nValue = m_nMin;
  ShowValue();
}

void CDlgNumPad::OnBtnMAXClick() {
  m_nValue = m_nMax;
  ShowValue();
}

void CDlgNumPad::OnBtnNumCClick() {
  m_nValue = 0;
  ShowValue();
}

void CDlgNumPad::OnBtnNumBackClick() {
  // Integer division drops the last digit: 123 becomes 12, and 5 becomes 0.
  m_nValue /= 10;
  ShowValue();
}

void CDlgNumPad::OnBtnDoneClick() {
  ShowValue();
  Hide();
}

void CDlgNumPad::OnValSliderChanged(unsigned, long) {
  m_nValue = m_slider.GetValue();
  ShowValue();
}

void CDlgNumPad::Show() {
  CCtrlEdit* bound = m_pEdit.Get();
  if (!bound) return;
  K5_POS edit = {0, 0};
  ToScreen(bound, edit);
  const int editBottom = edit.y + bound->GetHeight();
  CWndObject* root = GetRootParent(bound);
  m_pRootDlg = root;
  if (root) {
    m_ptRootSaved = {root->GetClientRect().left, root->GetClientRect().top};
    const int screenHeight = getSysResManager()->getScreenHeight();
    // If the pad fits under the edit it goes there and the root window stays put.
    if (editBottom + kGap <= screenHeight - m_nPadHeight) {
      MoveTo(0, editBottom + kGap);
    } else {
      m_bMoved = true;
      // How far the edit's bottom plus the gap reaches below the pad's top. With a screen 768
      // high, a pad of 300 and an edit ending at 600, the root goes up by 132 + kGap.
      const int lift = editBottom - (screenHeight - m_nPadHeight - kGap);
      MoveWindowTo(root, m_ptRootSaved.x, m_ptRootSaved.y - lift);
      MoveTo(0, screenHeight - m_nPadHeight);
    }
  }
  SetShow(true);
  BindToTop(true);
  // The pad has to be the active window, since losing activation is what closes it in DoInActive.
  CWndApp::GetApp()->SetActiveWnd(this);
}

void CDlgNumPad::Hide() {
  SetShow(false);
  CWndObject* root = m_pRootDlg.Get();
  // The root window may have been destroyed while the pad was open, so it is checked as well as
  // the flag.
  if (m_bMoved && root) MoveWindowTo(root, m_ptRootSaved.x, m_ptRootSaved.y);
}

// Walks up the parents, so the pad's own keys and slider count as inside. Null is outside, which
// makes DoInActive hide the pad when no window follows.
bool CDlgNumPad::Contains(const CWndObject* wnd) const {
  for (const CWndObject* w = wnd; w; w = w->GetParent()) {
    if (w == this) return true;
  }
  return false;
}

void CDlgNumPad::DoInActive(CWndObject* next) {
  CMyDialog::DoInActive(next);
  // Pressing one of the pad's own controls takes the activation too, and must not close it.
  if (!Contains(next)) Hide();
}

void CDlgNumPad::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_INACTIVE && !Contains(source)) Hide();
  CMyDialog::RefWndPro(event, source, pt, data);
}
