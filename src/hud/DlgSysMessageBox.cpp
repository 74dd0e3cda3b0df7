/*
 * Runs the one shared message box. SysMessageBox creates the dialog on first use, or hands the
 * message to an answerer if one is set. ShowMessage then draws a new id from s_iMsgID, stores the
 * delegate and shows the buttons of the mode. A click ends in Answer, which hides the box and
 * passes the id and the button to the delegate. The box holds one text and one delegate at a time,
 * so a new message replaces the one on show.
 */
#include "hud/DlgSysMessageBox.h"

#include <cstring>

#include "core/GameAppHooks.h"
#include "core/MultLangController.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgSysMessageBox, CDlgSysMessageBox::IDD);

namespace {

constexpr int kTextConfirm = 57000044;
constexpr int kTextCancel = 57000045;
constexpr unsigned kMessageColour = 0xFFFFEDA4;

// Set by the constructor and cleared by the destructor; not owned here. Null means SysMessageBox
// has to create the dialog first.
CDlgSysMessageBox* g_SysMessageBox = nullptr;

// The game object's parts show their boxes with this one from the
// program's start.
const bool g_boxHooked = [] {
  SetSysMessageBoxHook(&SysMessageBox, CDlgSysMessageBox::IDD);
  return true;
}();

}  // namespace

int CDlgSysMessageBox::s_iMsgID = 0;

CDlgSysMessageBox::CDlgSysMessageBox() { g_SysMessageBox = this; }

CDlgSysMessageBox::~CDlgSysMessageBox() {
  // The test keeps a newer box registered if an older one is destroyed after it.
  if (g_SysMessageBox == this) g_SysMessageBox = nullptr;
}

void CDlgSysMessageBox::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_DECOR, m_imgDecor);
  DDX_Control(data, IDC_STATIC_MSG, m_stMsg);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CONFIRM1, m_btnConfirm1);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgSysMessageBox::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgSysMessageBox::OnBtncloseClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgSysMessageBox::OnBtnconfirmClick);
  m_btnConfirm1.m_OnClick.bind(this, &CDlgSysMessageBox::OnBtnconfirm1Click);
  m_btnCancel.m_OnClick.bind(this, &CDlgSysMessageBox::OnBtncancelClick);
}

bool CDlgSysMessageBox::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stMsg.m_dwColor = kMessageColour;
  return true;
}

int CDlgSysMessageBox::ShowMessage(const char* text, int mode, IMessageBoxDelegate* delegate, const char* confirm,
                                   const char* cancel) {
  IMultLangController* lang = getIMultLangController();
  if (!confirm) confirm = lang->get_SysResStringByID(kTextConfirm);
  if (!cancel) cancel = lang->get_SysResStringByID(kTextCancel);
  // Raised before use, so the first box gets id 1 and a caller can keep 0 for "nothing asked yet".
  ++s_iMsgID;
  m_pDelegate = delegate;
  m_btnConfirm.SetWindowTextWithUTF8(confirm);
  m_btnConfirm1.SetWindowTextWithUTF8(confirm);
  m_btnCancel.SetWindowTextWithUTF8(cancel);
  // Both confirm buttons carry the same caption and answer 1; they differ in which mode shows
  // them. Another mode value leaves the buttons as the last message set them.
  if (mode == 0) {
    m_btnConfirm.ShowWindow(5);
    m_btnConfirm1.ShowWindow(0);
    m_btnCancel.ShowWindow(0);
  } else if (mode == 1) {
    m_btnConfirm.ShowWindow(0);
    m_btnConfirm1.ShowWindow(5);
    m_btnCancel.ShowWindow(5);
  }
  if (!text) text = "";
  m_stMsg.SetWindowTextWithUTF8(text);
  m_stMsg.m_nVerAlign = 1;
  // The length is in bytes, not characters: 24 Chinese characters of three bytes make 72 and are
  // left-aligned, 23 make 69 and are centred.
  m_stMsg.m_nHerAlign = std::strlen(text) < kLeftAlignFrom ? 1 : 0;
  GetUI()->ShowModalDlg(GetHandle());
  SetShow(true);
  CWndApp::GetApp()->HideKeyBoard();
  return s_iMsgID;
}

void CDlgSysMessageBox::Answer(int button) {
  // Hide and forget first: a callback that opens the next box keeps it
  // shown and keeps its delegate.
  IMessageBoxDelegate* delegate = m_pDelegate;
  const int msgId = s_iMsgID;
  // With the delegate cleared, another click before the next message only hides the box, so a
  // question is answered once.
  m_pDelegate = nullptr;
  SetShow(false);
  if (delegate) delegate->MessageBoxCallBack(msgId, button);
}

namespace {
ISysMessageBoxAnswerer* g_pSysMessageBoxAnswerer = nullptr;
}  // namespace

void SetSysMessageBoxAnswerer(ISysMessageBoxAnswerer* answerer) { g_pSysMessageBoxAnswerer = answerer; }

int SysMessageBox(const char* text, int mode, IMessageBoxDelegate* delegate, const char* confirm, const char* cancel) {
  // The id comes from the same counter as for the dialog. An answerer that calls the delegate from
  // inside OnMessageBox does so before the caller has received that id.
  if (g_pSysMessageBoxAnswerer) {
    const int msgId = ++CDlgSysMessageBox::s_iMsgID;
    g_pSysMessageBoxAnswerer->OnMessageBox(msgId, text ? text : "", mode, delegate);
    return msgId;
  }
  // The new dialog makes itself known through its constructor, not through the returned handle, so
  // the pointer is tested again afterwards.
  if (!g_SysMessageBox) GetUI()->CreateDialog(CDlgSysMessageBox::IDD, 0);
  if (!g_SysMessageBox) return ++CDlgSysMessageBox::s_iMsgID;  // no layout: nothing to show
  return g_SysMessageBox->ShowMessage(text, mode, delegate, confirm, cancel);
}
