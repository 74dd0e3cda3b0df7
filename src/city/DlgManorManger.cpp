/*
 * Lets the player rename or give up the manor whose id SetParam stored. Renaming is handed to
 * another dialog, while giving up goes through a question, a request and a reply: OnBtngiveupClick
 * asks, MessageBoxCallBack sends the request, and newNetPackage leaves for the world map once it
 * succeeded. m_iQuestion links an answer to the question last asked.
 */
#include "city/DlgManorManger.h"

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/DlgSysMessageBox.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgManorManger, CDlgManorManger::IDD);

void CDlgManorManger::DoDataExchange(void* data) {
  const int images[] = {1001, 1002, 1005, 1006};
  for (int i = 0; i < 4; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  const int captions[] = {1003, 1007, 1008};
  for (int i = 0; i < 3; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_RENAME, m_btnRename);
  DDX_Control(data, IDC_BTN_GIVEUP, m_btnGiveUp);
}

void CDlgManorManger::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgManorManger::OnBtncloseClick);
  m_btnRename.m_OnClick.bind(this, &CDlgManorManger::OnBtnchangenameClick);
  m_btnGiveUp.m_OnClick.bind(this, &CDlgManorManger::OnBtngiveupClick);
}

void CDlgManorManger::SetParam(int code, void* data) {
  if (code == kCodeManor) m_iManorID = citydlg::PtrInt(data);
  if (code == kCodeCity) m_iCityID = citydlg::PtrInt(data);
}

void CDlgManorManger::OnBtncloseClick() {
  // Forgets the open question, so an answer arriving after the close no longer matches its id.
  m_iQuestion = 0;
  SetShow(false);
}

void CDlgManorManger::OnBtnchangenameClick() {
  const int box = GetUI()->CreateDialog(kDlgRename, 0);
  // The rename box gets the manor under code 0 and the city under code 1, the same codes as this
  // dialog's own SetParam.
  GetUI()->SetParam(box, 0, citydlg::IntPtr(m_iManorID));
  GetUI()->SetParam(box, 1, citydlg::IntPtr(m_iCityID));
  GetUI()->SetShow(box, true, true);
}

void CDlgManorManger::OnBtngiveupClick() {
  m_iQuestion = SysMessageBox(citydlg::KeyText(53, 166, 1).c_str(), 1, this, citydlg::KeyText(57, 0, 44).c_str(),
                              citydlg::KeyText(57, 0, 45).c_str());
}

void CDlgManorManger::MessageBoxCallBack(int msgId, int button) {
  // Acts only on button 1 of the question last asked, and only with a manor set, as 0 stands for
  // none.
  if (msgId != m_iQuestion || button != 1 || m_iManorID == 0) return;
  if (CRVLog::Format("{\"op\":709,\"id\":%d}", m_iManorID)) getNetDataCenter()->SendOP(kOpGiveUp, CRVLog::tmpBuffer());
}

void CDlgManorManger::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || !citydlg::IsSuccessOf(*reply, kOpGiveUp)) return;
  // The scene changes on the server's success, not on the click, so a refused request leaves the
  // player where he was. The world and manor lists are then requested anew.
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  getNetDataCenter()->SendOP(kOpWorld, nullptr);
  getNetDataCenter()->SendOP(kOpManors, nullptr);
}
