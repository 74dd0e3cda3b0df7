/*
 * Shows one building of a manor tile with what its next upgrade needs, and sends the player's
 * orders for it. A building reply goes to ShowBuilding, which picks one of three looks: free to
 * upgrade, upgrade running, or upgrade refused with the reason. While one runs, a timer counts the
 * seconds down through OnTimer, which asks for the building anew when they are gone. The orders
 * carry the building or queue id taken from the last reply.
 */
#include "army/DlgBarracksBuild.h"

#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBarracksBuild, CDlgBarracksBuild::IDD);

namespace dlg_barracks_build {

void ShowButton(CMyUIButton& button, bool show) { button.SetVisible(show); }

}  // namespace dlg_barracks_build

// The timer holds this dialog as its delegate, so it has to be gone before the dialog is.
CDlgBarracksBuild::~CDlgBarracksBuild() { KillTime(); }

void CDlgBarracksBuild::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_PANE, m_imgPane);
  // The four pictures, like the four requirement texts below, have consecutive ids starting at the
  // named one.
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_IMG_RES + k, m_imgRes[k]);
  DDX_Control(data, IDC_IMG_TYPE, m_imgType);
  DDX_Control(data, IDC_STATIC_TYPE, m_stType);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
  DDX_Control(data, IDC_STATIC_NEXT, m_stNext);
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_STATIC_REQUIRE + k, m_stRequire[k]);
  DDX_Control(data, IDC_STATIC_REASON, m_stReason);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  DDX_Control(data, IDC_BTN_TAKEDOWN, m_btnTakeDown);
  DDX_Control(data, IDC_BTN_SQUAREMAN, m_btnSquareman);
  DDX_Control(data, IDC_BTN_BATCH, m_btnBatch);
  DDX_Control(data, IDC_BTN_UPGRADE, m_btnUpgrade);
  DDX_Control(data, IDC_PROGRESS, m_progress);
  DDX_Control(data, IDC_BTN_SPEEDUP, m_btnSpeedUp);
  DDX_Control(data, IDC_BTN_FINISH, m_btnFinish);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_BTN_INFO, m_btnInfo);
}

void CDlgBarracksBuild::BindEvent() {
  m_btnUpgrade.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnUpgradeClick);
  m_btnBatch.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnBatchClick);
  m_btnTakeDown.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnTakeDownClick);
  m_btnSpeedUp.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnSpeedUpClick);
  m_btnFinish.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnFinishClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnCancelClick);
  m_btnRecruit.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnNothingClick);
  m_btnSquareman.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnNothingClick);
  m_btnInfo.m_OnClick.bind(this, &CDlgBarracksBuild::OnBtnNothingClick);
}

bool CDlgBarracksBuild::OnInitDialog() {
  CMyDialog::OnInitDialog();
  KillTime();
  m_nManorId = m_nTileId = m_nBuildId = m_nStart = m_nEnd = m_nQueueId = m_nRemain = 0;
  // One row of buttons until the reply says which: the upgrade's, not the
  // two rows over each other.
  for (CMyUIButton* b : {&m_btnSpeedUp, &m_btnFinish, &m_btnCancel}) dlg_barracks_build::ShowButton(*b, false);
  m_progress.SetVisible(false);
  return true;
}

// An id of 0 stands for no timer, so a second call does nothing and ShowBuilding can tell that it
// may start one.
void CDlgBarracksBuild::KillTime() {
  if (m_nTimer != 0) getSysEvents()->killTimer(m_nTimer);
  m_nTimer = 0;
}

void CDlgBarracksBuild::SetParam(int code, void* data) {
  // Stops the countdown only; data is not read and the stored ids stay.
  if (code == kCodeStop) {
    KillTime();
    return;
  }
  m_nManorId = code;
  const int tile = HeroParamInt(data);
  if (tile != m_nBuildId) KillTime();
  m_nTileId = tile;
}

void CDlgBarracksBuild::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || !isVisible() || citydlg::OpOf(*reply) != kOpBuildingReply) return;
  ShowBuilding(*reply);
}

void CDlgBarracksBuild::ShowBuilding(const Json::Value& reply) {
  namespace d = dlg_barracks_build;
  // Entries 0 to 3 are the texts of the four requirements; entry 4 is a number, the time shown
  // beside them.
  const Json::Value& require = jsonget::Member(reply, "upgradeRequire");
  for (unsigned k = 0; k < 4; ++k) {
    m_stRequire[k].SetWindowTextWithUTF8(jsonget::as::Text(jsonget::Element(require, k)).c_str());
  }
  m_stTime.SetWindowText(manorbuild::Hms(jsonget::as::Int(jsonget::Element(require, 4))).c_str());

  const Json::Value& upgrade = jsonget::Member(reply, "upgrade");
  m_nStart = jsonget::as::Int(upgrade, "stime");
  m_nEnd = jsonget::as::Int(upgrade, "etime");
  // Counted against the world time, as the barracks' rows count.
  m_nRemain = WORLD_TIME::SecondsUntil(manorbuild::ZonedTime(jsonget::Member(upgrade, "etime")));
  m_nQueueId = jsonget::as::Int(upgrade, "queueID");

  const int type = jsonget::as::Int(reply, "type");
  m_stType.SetWindowTextWithUTF8(citydlg::KeyText(21, type, 1).c_str());
  m_stDesc.SetWindowTextWithUTF8(citydlg::KeyText(21, type, 4).c_str());
  manorbuild::ShowKindPicture(m_imgType, type);

  const int status = jsonget::as::Int(reply, "status");
  const Json::Value& level = jsonget::Member(reply, "level");
  if (!level.isNull()) {
    const int lv = jsonget::as::Int(level);
    if (lv <= kLastLevelLine) {
      // A building of level 3 gets the line for level 4, in another wording while an upgrade runs
      // (status 1). Above kLastLevelLine the old line is left standing.
      m_stNext.SetWindowTextWithUTF8(manorbuild::KeyNumber(57, 600, status == 1 ? 61 : 62, lv + 1).c_str());
    }
    m_stReason.SetWindowTextWithUTF8("");
  }

  // canBuild is asked first and outweighs status, so the running look needs both canBuild unset
  // and status 1.
  if (jsonget::ToBool(jsonget::Member(reply, "canBuild"))) {
    for (CMyUIButton* b : {&m_btnSpeedUp, &m_btnFinish, &m_btnCancel}) d::ShowButton(*b, false);
    for (CMyUIButton* b : {&m_btnUpgrade, &m_btnBatch, &m_btnSquareman, &m_btnTakeDown}) d::ShowButton(*b, true);
    // Brings back the buttons that an earlier refusal disabled.
    for (CMyUIButton* b : {&m_btnUpgrade, &m_btnBatch, &m_btnSquareman}) b->SetStatus(0);
    m_progress.SetVisible(false);
    m_stReason.SetWindowTextWithUTF8("");
    for (CMyUIImage& image : m_imgRes) image.SetVisible(true);
  } else if (status == 1) {
    for (CMyUIButton* b : {&m_btnSpeedUp, &m_btnFinish, &m_btnCancel}) d::ShowButton(*b, true);
    for (CMyUIButton* b : {&m_btnUpgrade, &m_btnBatch, &m_btnSquareman, &m_btnTakeDown}) d::ShowButton(*b, false);
    m_progress.SetVisible(true);
    // A span below zero would put the maximum under the minimum; the old range stays then.
    if (m_nEnd - m_nStart >= 0) {
      m_progress.m_nMin = 0;
      m_progress.m_nMax = m_nEnd - m_nStart;
    }
    // The bar shows the time gone: started at 1000 and ending at 1600 with 450 left, it stands at
    // 150 of 600.
    m_progress.SetPos((m_nEnd - m_nStart) - m_nRemain);
    for (CMyUIImage& image : m_imgRes) image.SetVisible(false);
    // A further reply may come while the timer runs. A second timer would make the count fall
    // twice as fast, and the first one's id would be lost to KillTime.
    if (m_nTimer == 0) m_nTimer = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kTickMs, nullptr);
  } else {
    for (CMyUIButton* b : {&m_btnSpeedUp, &m_btnFinish, &m_btnCancel}) d::ShowButton(*b, false);
    for (CMyUIButton* b : {&m_btnUpgrade, &m_btnBatch, &m_btnSquareman, &m_btnTakeDown}) d::ShowButton(*b, true);
    // The take-down button is left out here, so a refused upgrade does not disable it.
    for (CMyUIButton* b : {&m_btnUpgrade, &m_btnBatch, &m_btnSquareman}) b->SetStatus(enSTATUS_DISABLED);
    m_stReason.SetWindowTextWithUTF8(jsonget::as::Text(reply, "reason").c_str());
    // Takes back the level line written above, so it has to come after it; the same holds for the
    // reason, which was emptied there.
    m_stNext.SetWindowTextWithUTF8("");
    for (CMyUIImage& image : m_imgRes) image.SetVisible(true);
    m_progress.SetVisible(false);
  }
  m_nBuildId = jsonget::as::Int(reply, "id");
  m_btnRecruit.SetVisible(false);
}

int CDlgBarracksBuild::OnTimer(int, void*) {
  // With 2 seconds left, two ticks bring the count to 0 and the third asks for the building again.
  // The timer ends here; a reply that still tells of a running upgrade starts a new one.
  if (m_nRemain < 1) {
    manorbuild::Send(kOpBuildingAsk, "{\"op\":801,\"manorID\":%d,\"tileID\":%d}", m_nManorId, m_nTileId);
    KillTime();
    return 0;
  }
  // The count is in seconds, so taking one off per tick relies on kTickMs being a second.
  --m_nRemain;
  m_progress.SetPos((m_nEnd - m_nStart) - m_nRemain);
  m_stTime.SetWindowText(manorbuild::Hms(m_nRemain).c_str());
  return 1;
}

void CDlgBarracksBuild::OnBtnUpgradeClick() {
  // Nothing on the dialog changes with the click; its look follows the next building reply.
  manorbuild::Send(805, "{\"op\":805,\"id\":%d}", m_nBuildId);
}

void CDlgBarracksBuild::OnBtnBatchClick() {
  manorbuild::Send(817, "{\"op\":817,\"id\":%d,\"manorID\":%d}", m_nBuildId, m_nManorId);
}

void CDlgBarracksBuild::OnBtnTakeDownClick() {
  manorbuild::Send(807, "{\"op\":807,\"id\":%d}", m_nBuildId);
}

void CDlgBarracksBuild::SendFinish() {
  // A queue id of 0 means there is no running upgrade to finish, so nothing is sent. Cancelling
  // keeps the same rule.
  if (m_nQueueId == 0) return;
  manorbuild::Send(815, "{\"op\":815,\"queueID\":%d,\"moneyType\":0,\"confirm\":1}", m_nQueueId);
}

void CDlgBarracksBuild::OnBtnCancelClick() {
  if (m_nQueueId == 0) return;
  manorbuild::Send(811, "{\"op\":811,\"queueID\":%d}", m_nQueueId);
}
