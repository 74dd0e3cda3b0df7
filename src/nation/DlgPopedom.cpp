/*
 * Lets the player pick a rights value for one member, sends it, and tells the calling window to
 * refresh. The opener supplies the full user id first and then the packed code, from which
 * SetParam restores member and rank.
 */
#include "nation/DlgPopedom.h"

#include <cstdint>
#include <string>

#include "nation/OfficesCommon.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgPopedom, CDlgPopedom::IDD);

void CDlgPopedom::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_COMBO_DROIT, m_comboDroit);
  DDX_Control(data, IDC_BTN_AMEND, m_btnAmend);
}

void CDlgPopedom::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgPopedom::OnBtnCloseClick);
  m_btnAmend.m_OnClick.bind(this, &CDlgPopedom::OnBtnAmendClick);
}

bool CDlgPopedom::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Ranks are appended in order of value, so a row number is the rights value itself.
  for (int r = 0; r < kRanks; ++r) m_comboDroit.AppendWithUTF8(offices::Text(kTextRankFirst + r).c_str());
  return true;
}

void CDlgPopedom::SetParam(int code, void* data) {
  const int low = code & 0xFFFF;
  // For user 70000 with rights 3 the code is 201072; its low bits are 4464, which match those of
  // the preset id, so 70000 is kept. Without a match the low bits alone become the id.
  m_nUserID = m_nPresetUserID >= 0 && (m_nPresetUserID & 0xFFFF) == low ? m_nPresetUserID : low;
  // The preset serves one call, so that it cannot be applied to a later member.
  m_nPresetUserID = -1;
  // The unsigned shift keeps a set top bit from being spread into the result.
  m_nDroit = static_cast<int>(static_cast<unsigned>(code) >> 16);
  m_comboDroit.m_dropList.m_listRows.SetSelRow(m_nDroit);
  m_hCaller = static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void CDlgPopedom::OnBtnAmendClick() {
  int row = -1, col = -1;
  m_comboDroit.GetSelPos(row, col);
  // A rank outside the nine offered (none chosen) is never sent.
  if (row >= 0 && row < kRanks)
    offices::Send(kOpSetDroit, " {\"id\":" + std::to_string(m_nUserID) + ",\"droit\":" + std::to_string(row) + "}");
  // Closing and refreshing the caller happen even when no rank was sent, and do not wait for the
  // server's answer.
  SetVisible(false);
  GetUI()->SetParam(m_hCaller, offices::kCodeOpen, nullptr);
}

namespace offices {

void OpenPopedom(int userId, int droit, int callerHandle) {
  const int handle = GetUI()->CreateDialog(kDlgPopedom, 0);
  auto* dialog = dynamic_cast<CDlgPopedom*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!dialog) return;
  // This must come before SetParam, which consumes the preset id.
  dialog->SetUserID(userId);
  GetUI()->SetParam(handle, CDlgPopedom::Pack(userId, droit),
                    reinterpret_cast<void*>(static_cast<intptr_t>(callerHandle)));
  GetUI()->SetShow(handle, true, true);
}

}  // namespace offices
