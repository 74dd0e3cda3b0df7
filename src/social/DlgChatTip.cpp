#include "social/DlgChatTip.h"

#include "ui/DlgRegistry.h"
#include "ui/Caption.h"

REGISTER_DIALOG(CDlgChatTip, CDlgChatTip::IDD);

bool CDlgTitle::OnInitDialog() {
  CMyDialog::OnInitDialog();
  const int w = GetWidth();
  m_imgPanel.Create({0, 0, w, kPanelHeight}, 0, this);
  m_imgRow.Create({0, 0, w, kRowHeight}, 5, &m_imgPanel);
  m_imgRule.Create({0, 0, w, 2}, 7, &m_imgPanel);
  m_imgRule.SetBgAni("public_line1pic", enBGMODE_STRETCH, 0);
  m_imgFrame.Create({0, 0, kFrameSize, kFrameSize}, 6, &m_imgRow);
  m_imgFrame.SetBgAni("farmland_buildingsbg", enBGMODE_STRETCH, 0);
  m_imgPicture.Create({0, 0, kPictureSize, kPictureSize}, 9, &m_imgFrame);
  m_imgPicture.m_nBgMode = enBGMODE_STRETCH;
  m_imgPicture.m_nBgBorder = 0;
  m_stName.Create({0, 0, w - kFrameSize, kLineHeight}, 1, &m_imgRow);
  m_stSecond.Create({0, 0, w - kFrameSize, kLineHeight}, 4, &m_imgRow);
  return true;
}

void CDlgChatTip::DoDataExchange(void* data) { DDX_Control(data, IDC_EDIT_BODY, m_editBody); }

bool CDlgChatTip::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editBody.m_bReadOnly = true;
  m_editBody.m_bMultiLine = true;
  ResetSize();
  if (!m_bTitleMade) {
    m_bTitleMade = true;
    const int w = GetWidth();
    m_title.CWndObject::Create({kMargin, kMargin, w - kMargin, kHeaderBottom}, 0, this);
  }
  return true;
}

void CDlgChatTip::ResetSize() {
  const int w = GetWidth();
  const int h = GetHeight();
  if (m_bTitleMade) m_title.SetClientRect({kMargin, kMargin, w - kMargin, kHeaderBottom});
  m_editBody.SetClientRect({kMargin, kHeaderBottom, w - kMargin, h - kMargin});
}

void CDlgChatTip::Clear() {
  m_title.m_stName.SetWindowText("");
  m_title.m_stSecond.SetWindowText("");
  m_editBody.Clear();
  Resize();
}

int CDlgChatTip::Replace(const char* text, unsigned colour, int flag, const char* link) {
  (void)flag;
  const int added = link && *link ? m_editBody.ReplaceLink(text, link, colour, colour, 0, nullptr)
                                  : m_editBody.Replace(text, colour, 0, nullptr, 0);
  Resize();
  return added;
}

int CDlgChatTip::ReplaceWithUTF8(const char* utf8, unsigned colour, int flag, const char* link) {
  if (!utf8) return 0;
  return Replace(Utf8ToGb18030(utf8).c_str(), colour, flag, link ? Utf8ToGb18030(link).c_str() : nullptr);
}

void CDlgChatTip::Resize() {
  int contentWidth = 0;
  int contentHeight = 0;
  m_editBody.GetContentSize(contentWidth, contentHeight);
  m_rcClient.bottom = m_rcClient.top + contentHeight + kChrome;
  SetClientRectWithLayerType(false);
  SetClientRect(m_rcClient);
}
