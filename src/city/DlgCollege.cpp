/*
 * Starts one of two games: the first button switches the active scene, while the second shows a
 * dialog over the current one. Neither handler hides the college itself.
 */
#include "city/DlgCollege.h"

#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCollege, CDlgCollege::IDD);

void CDlgCollege::DoDataExchange(void* data) {
  for (int i = 0; i < 4; ++i) DDX_Control(data, 1003 + i, m_imgDeco[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  // These ids are not consecutive, so they are listed. Their order fixes the index: m_stCaption[1]
  // is control 1007.
  const int captions[] = {1002, 1007, 1008};
  for (int i = 0; i < 3; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, IDC_BTN_START1, m_btnStart1);
  DDX_Control(data, IDC_BTN_START2, m_btnStart2);
}

void CDlgCollege::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCollege::OnBtncloseClick);
  m_btnStart1.m_OnClick.bind(this, &CDlgCollege::OnBtnstart1Click);
  m_btnStart2.m_OnClick.bind(this, &CDlgCollege::OnBtnstart2Click);
}

void CDlgCollege::OnBtnstart1Click() { CSystemDirector::setActiveScene(SCENE_ARCHERY); }

void CDlgCollege::OnBtnstart2Click() {
  const int game = GetUI()->CreateDialog(kDlgMatching, 0);
  GetUI()->SetShow(game, true, true);
}
