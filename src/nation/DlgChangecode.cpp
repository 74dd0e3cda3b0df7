/*
 * Fetches the player's codes once and lets two buttons draw new ones. The first showing sends
 * kOpCodes, and newNetPackage takes the kOpCodesReply, puts the gold code on screen and stores the
 * corps code for CorpsCode(). Draw only sends its request; the displayed code changes when a codes
 * reply arrives.
 */
#include "nation/DlgChangecode.h"

#include <string>

#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgchangecode, CDlgchangecode::IDD);

void CDlgchangecode::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_TITLE, m_imgDeco[1]);
  DDX_Control(data, IDC_IMG_PANEL, m_imgDeco[2]);
  DDX_Control(data, IDC_STATIC_TITLE, m_stLabels[0]);
  DDX_Control(data, IDC_STATIC_GOLD_CODE, m_stGoldCode);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabels[1]);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabels[2]);
  DDX_Control(data, IDC_BTN_GOLD, m_btnGold);
  DDX_Control(data, IDC_BTN_CORPS, m_btnCorps);
  // The ids must stay consecutive, since index k is added to the first one: k = 5 gives 1015 here
  // and 1021 in the next loop.
  for (int k = 0; k < kChecks; ++k) DDX_Control(data, IDC_CHECK_FIRST + k, m_chk[k]);
  for (int k = 0; k < 6; ++k) DDX_Control(data, IDC_STATIC_NOTE_FIRST + k, m_stNotes[k]);
  DDX_Control(data, IDC_BTN_COPY, m_btnCopy);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
  DDX_Control(data, IDC_BTN_USED, m_btnUsed);
}

void CDlgchangecode::BindEvent() {
  m_btnGold.m_OnClick.bind(this, &CDlgchangecode::OnBtnGoldClick);
  m_btnCorps.m_OnClick.bind(this, &CDlgchangecode::OnBtnCorpsClick);
  m_btnCopy.m_OnClick.bind(this, &CDlgchangecode::OnBtnIdleClick);
  m_btnSend.m_OnClick.bind(this, &CDlgchangecode::OnBtnIdleClick);
  m_btnUsed.m_OnClick.bind(this, &CDlgchangecode::OnBtnIdleClick);
}

bool CDlgchangecode::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (CCtrlCheckBox& box : m_chk) box.SetVisible(false);
  // Built hidden, so that its first showing asks for the codes.
  SetVisible(false);
  return true;
}

void CDlgchangecode::DoShow(bool show) {
  // m_bLoaded is never cleared again, so once a reply has come, later showings send nothing.
  if (show && !m_bLoaded) getNetDataCenter()->SendOP(kOpCodes, nullptr);
}

void CDlgchangecode::Draw(int type) {
  // Type 1 draws a gold code and type 2 a corps code, so the gold button sends {"type":1}. The
  // temporary string lives until SendOP returns, which keeps the pointer valid during the call.
  getNetDataCenter()->SendOP(kOpDraw, ("{\"type\":" + std::to_string(type) + "}").c_str());
}

void CDlgchangecode::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpCodesReply) return;
  m_bLoaded = true;
  const Json::Value& gold = jsonget::Member(reply, "goldCodes");
  // Each code is replaced only when its object is present and not empty, so a reply carrying one
  // kind leaves the other as it was.
  if (gold.isObject() && !gold.empty()) m_stGoldCode.SetWindowTextWithUTF8(jsonget::String(gold, "goldCode").c_str());
  const Json::Value& corpsCodes = jsonget::Member(reply, "corpsCodes");
  if (corpsCodes.isObject() && !corpsCodes.empty()) m_strCorpsCode = jsonget::String(corpsCodes, "corpsCode");
}
