/*
 * Shows a hall of activity entries and opens the one chosen. Choose stores the entry number and
 * reveals the description and buttons, which OnInitDialog hides at first; the enter button then
 * passes that number to PopDialog and closes the hall. The same number picks the title's frame,
 * which StepTitle refreshes from the paint call, so the title advances only while the dialog is
 * painted.
 */
#include "battle/DlgArena.h"

#include "battle/ActivityCommon.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgArena, CDlgArena::IDD);

CDlgArena::CDlgArena() : m_title(std::make_unique<CMySprite>()), m_nLastTick(TimeGetTime()) {
  // A failed load leaves m_title null, and StepTitle then draws no title.
  if (!m_title->Init(nullptr, "./ani/soldier/army_effect.ani", "clip_arenatitle", 1, 10, 10)) m_title.reset();
}

CDlgArena::~CDlgArena() = default;

void CDlgArena::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_1002, m_st1002);
  // The panels' images first: the entry buttons lie on the first.
  DDX_Control(data, IDC_IMG_1008, m_img1008);
  DDX_Control(data, IDC_IMG_1009, m_img1009);
  DDX_Control(data, IDC_IMG_1010, m_img1010);
  // The five name buttons have consecutive ids, 1003 to 1007.
  for (int k = 0; k < 5; ++k) DDX_Control(data, IDC_BTN_NAME1 + k, m_btnNames[k]);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_BTN_DETAIL, m_btnDetail);
  DDX_Control(data, IDC_BTN_ENTER, m_btnEnter);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
}

void CDlgArena::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgArena::OnBtncloseClick);
  m_btnNames[0].m_OnClick.bind(this, &CDlgArena::OnBtnname1Click);
  m_btnNames[1].m_OnClick.bind(this, &CDlgArena::OnBtnname2Click);
  m_btnNames[2].m_OnClick.bind(this, &CDlgArena::OnBtnname3Click);
  m_btnNames[3].m_OnClick.bind(this, &CDlgArena::OnBtnname4Click);
  m_btnNames[4].m_OnClick.bind(this, &CDlgArena::OnBtnname5Click);
  m_btnDetail.m_OnClick.bind(this, &CDlgArena::OnBtndetailClick);
  m_btnEnter.m_OnClick.bind(this, &CDlgArena::OnBtnEnterClick);
}

void CDlgArena::ShowGroup(bool show) {
  m_img1010.SetVisible(show);
  m_stDesc.SetVisible(show);
  m_btnDetail.SetVisible(show);
  m_btnEnter.SetVisible(show);
}

bool CDlgArena::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nChosen = -1;
  ShowGroup(false);
  // Only the first three entries can be chosen.
  m_btnNames[3].SetVisible(false);
  m_btnNames[4].SetVisible(false);
  return true;
}

void CDlgArena::Choose(int entry) {
  m_nChosen = entry;
  ShowGroup(true);
  // The text key follows the entry number: entry 2 reads 2312.
  m_stDesc.SetWindowTextWithUTF8(getSysResManager()->GetIniString(54, 2310 + entry, 2));
}

void CDlgArena::PopDialog(int entry) {
  // Slot 0 is a filler so that entries 1 to 3 index directly: 2 opens dialog 147. Other values,
  // such as -1 for none chosen, open nothing.
  const int dialogs[4] = {0, kDlgTower, kDlgChallenger, kDlgCharge};
  if (entry >= 1 && entry <= 3) activity::OpenInFront(dialogs[entry], 0);
  ShowGroup(true);
}

void CDlgArena::OnBtnEnterClick() {
  PopDialog(m_nChosen);
  SetShow(false);
}

void CDlgArena::OnBtndetailClick() { activity::OpenInFront(kDlgCropland, 0); }

void CDlgArena::StepTitle() {
  const uint32_t now = TimeGetTime();
  // Unsigned subtraction keeps the difference right when the tick counter wraps round to 0.
  m_nAccumMs += now - m_nLastTick;
  m_nLastTick = now;
  // At 16 ms per paint, 16 is too little and 32 passes the limit of 30. The count then restarts at
  // 0, dropping the extra 2.
  if (m_nAccumMs <= kTitleStepMs || !m_title) return;
  m_nAccumMs = 0;
  const int frame = m_nChosen >= 1 && m_nChosen <= 5 ? m_nChosen : 0;
  tagRECT rect{0, 0, 0, 0};
  if (!m_title->GetFrameRect(frame, &rect)) return;
  // The frame's right and bottom edges grow by one: a frame from 0 to 99 is passed on as 0 to 100.
  m_imgTitle.SetImage(m_title->GetImageObj(), {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, false);
}

void CDlgArena::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                  const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  StepTitle();
}
