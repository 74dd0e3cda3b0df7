/*
 * Shows the building on one manor tile and sends the player's orders for it. Whatever is shown
 * goes through newNetPackage as an op 802 reply, whether it came from the server, from the cached
 * manor or from an altered copy of the last reply, and ShowBuilding then sets the controls and the
 * ids that later orders carry. SetParam picks the tile and requests it; Resend801 repeats the
 * request after a successful order or when the countdown in OnTimer ends. The questions put by Ask
 * are answered in MessageBoxCallBack.
 */
#include "city/DlgCongress.h"

#include <algorithm>

#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "city/MapFarmObj.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/NetServiceProxy.h"
#include "core/WorldTime.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCongress, CDlgCongress::IDD);

namespace dlgcongress {

const char* const k801 = "{\"op\":801,\"manorID\":%d,\"tileID\":%d}";
// Orders whose success makes the panel ask for its building again. 807 is not among them, because
// the panel hides itself as soon as it has sent that one.
const int kRefreshOps[] = {805, 811, 817, 825};
const int kTextBatchBegun = 53052101;
constexpr int kLandformNames = 20000001;  // + 100 x landform: the manor map's labels
constexpr int kNameAndBonus = 10600014;   // "%s (%s)": a landform and its bonus

void ShowButton(CMyUIButton& button, bool show) { button.ShowWindow(show ? 5 : 0); }
void Enable(CMyUIButton& button, bool enable) { button.SetStatus(enable ? 0 : 2); }

}  // namespace dlgcongress

void CDlgCongress::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_IMG_RULE2, m_imgRule2);
  DDX_Control(data, IDC_IMG_LEVEL_BG, m_imgLevelBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PICTURE, m_imgPicture);
  DDX_Control(data, IDC_NAME, m_stName);
  DDX_Control(data, IDC_DESC, m_stDesc);
  DDX_Control(data, IDC_TIME, m_stTime);
  DDX_Control(data, IDC_NEXT, m_stNext);
  for (int k = 0; k < 4; ++k) {
    DDX_Control(data, IDC_IMG_COST_FIRST + k, m_imgCost[k]);
    DDX_Control(data, IDC_COST_FIRST + k, m_stCost[k]);
  }
  DDX_Control(data, IDC_REASON, m_stReason);
  DDX_Control(data, IDC_COST_LABEL, m_stCostLabel);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  DDX_Control(data, IDC_BTN_BACKOUT, m_btnBackout);
  DDX_Control(data, IDC_BTN_SQUAREMAN, m_btnSquareman);
  DDX_Control(data, IDC_BTN_BATCH, m_btnBatch);
  DDX_Control(data, IDC_BTN_UPGRADE, m_btnUpgrade);
  DDX_Control(data, IDC_TIME_LABEL, m_stTimeLabel);
  DDX_Control(data, IDC_LABEL, m_stLabel);
  DDX_Control(data, IDC_PROGRESS, m_progress);
  DDX_Control(data, IDC_BTN_SPEEDUP, m_btnSpeedUp);
  DDX_Control(data, IDC_BTN_FINISH, m_btnFinish);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
  DDX_Control(data, IDC_LANDFORM, m_stLandform);
  DDX_Control(data, IDC_BTN_INFO, m_btnInfo);
  DDX_Control(data, IDC_LANDFORM_LABEL, m_stLandformLabel);
  DDX_Control(data, IDC_LEVEL, m_stLevel);
}

void CDlgCongress::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCongress::OnBtncloseClick);
  m_btnRecruit.m_OnClick.bind(this, &CDlgCongress::OnBtnrecruitClick);
  m_btnBackout.m_OnClick.bind(this, &CDlgCongress::OnBtnbackoutClick);
  m_btnSquareman.m_OnClick.bind(this, &CDlgCongress::OnBtnsquaremanClick);
  m_btnBatch.m_OnClick.bind(this, &CDlgCongress::OnBtnBatchUpgradeClick);
  m_btnUpgrade.m_OnClick.bind(this, &CDlgCongress::OnBtnupgradeClick);
  m_btnSpeedUp.m_OnClick.bind(this, &CDlgCongress::OnBtnSpeedUpClick);
  m_btnFinish.m_OnClick.bind(this, &CDlgCongress::OnBtnFinishNowClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgCongress::OnBtncancelClick);
  m_btnInfo.m_OnClick.bind(this, &CDlgCongress::OnBtnbuildInfobtnClick);
}

bool CDlgCongress::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // One row of buttons until the reply says which: the upgrade's, not the
  // two rows over each other.
  ShowUpgradeButtons(false);
  SetVisible(false);
  m_bSlide = true;
  m_nSlideDir = enSLIDE_RIGHT;
  m_nSlideTime = kSlideMs;
  return true;
}

// Besides the map and landform codes, the code is itself the manor id and the data is the tile's
// index.
void CDlgCongress::SetParam(int code, void* data) {
  if (code == kCodeMap) {
    m_pMap = static_cast<CMapFarmObj*>(data);
    return;
  }
  if (code == kCodeLandform) {
    m_iLandform = citydlg::PtrInt(data);
    ShowLandform(m_iLandform);
    return;
  }
  // The previous building's countdown must end here, or it would go on ticking over the new tile's
  // texts.
  StopCountdown();
  m_iManorID = code;
  // The map counts tiles from 0 and the server's requests from 1: index 4 is asked for as tile 5.
  // Calls back to the map subtract the one again.
  m_iTileID = citydlg::PtrInt(data) + 1;
  Json::Value tile;
  if (manorbuild::CachedTile(m_iManorID, m_iTileID, tile)) {
    // Shown at once from the cached manor, so that a tap on another
    // building shows it before the server answers. The tile's "id" is the
    // tile's; the building's is its "houseID".
    tile["op"] = 802;
    tile["level"] = jsonget::Int(tile, "houseLv");
    tile["type"] = jsonget::Int(tile, "houseType");
    // Without a building the tile's own id is removed, as it would otherwise be taken for a
    // building id and sent with orders such as 805.
    if (jsonget::Member(tile, "houseID").isNull()) {
      tile.removeMember("id");
    } else {
      tile["id"] = jsonget::Int(tile, "houseID");
    }
    // Takes the same path as a server reply, so it is dropped while the panel is not visible.
    newNetPackage(&tile);
  }
  char body[96];
  // Two ids of 11 characters each make 53 characters, well within the buffer. The text is kept in
  // a member because Resend801 and the item chooser use it later.
  std::snprintf(body, sizeof body, dlgcongress::k801, m_iManorID, m_iTileID);
  m_str801 = body;
  getNetDataCenter()->SendOP(801, m_str801.c_str());
}

// Label ids are 100 apart, so landform 3 reads text 20000301. A name or a bonus alone is shown as
// it is, and "--" stands in when both are empty.
void CDlgCongress::ShowLandform(int landform) {
  // Beside the caption "Landform:": the land as the manor map labels it,
  // then what it adds to the manor's yield where it adds anything.
  const std::string name = citydlg::LangText(dlgcongress::kLandformNames + 100 * landform);
  const std::string bonus = citydlg::LandformBonus(landform);
  std::string text = name.empty() ? bonus : name;
  if (!name.empty() && !bonus.empty()) text = FillTexts(citydlg::LangText(dlgcongress::kNameAndBonus), {name, bonus});
  m_stLandform.SetWindowTextWithUTF8(text.empty() ? "--" : text.c_str());
}

// Only the flag is cleared. The remaining seconds and the start and end times stay, so a caller
// that needs them reset does it itself.
void CDlgCongress::StopCountdown() { m_bCounting = false; }

void CDlgCongress::Resend801() {
  if (!m_str801.empty()) getNetDataCenter()->SendOP(801, m_str801.c_str());
}

void CDlgCongress::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  // A hidden panel ignores every reply, including those the panel makes up for itself.
  if (!reply || !isVisible()) return;
  const int op = citydlg::OpOf(*reply);
  if (op == 802) {
    ShowBuilding(*reply);
  } else if (op == 816) {
    // The price of finishing at once becomes a question. Consent sends op 815 again, this time
    // with confirm set to 1.
    Ask(m_iFinishMsg, manorbuild::KeyNumber(57, 600, 84, jsonget::Int(*reply, "needGold")));
  } else if (op == 104) {
    const int done = citydlg::SuccessfulOp(*reply);
    const bool refresh = done == 815 || std::find(std::begin(dlgcongress::kRefreshOps),
                                                  std::end(dlgcongress::kRefreshOps),
                                                  done) != std::end(dlgcongress::kRefreshOps);
    // Success of any listed order, or of 815, ends the local countdown and fetches the real state,
    // which replaces what was shown in advance.
    if (refresh) {
      StopCountdown();
      m_iRemain = 0;
      Resend801();
      // A batch starts buildings the panel does not show: the player is
      // told they began.
      if (done == 817) citydlg::Alert(citydlg::LangText(dlgcongress::kTextBatchBegun));
      // The flag is set only after the player agreed to the price, so other finishes skip this
      // extra refresh.
      if (done == 815 && m_bFinishPaid) {
        GetNetServiceProxy()->Refresh_PKG202();
        m_bFinishPaid = false;
      }
    } else if (jsonget::Int(*reply, "ret") != 0) {
      // A failed result drops the flag, so that a later finish is not taken for the paid one.
      m_bFinishPaid = false;
    }
  }
}

void CDlgCongress::ShowCostIcons(bool show) {
  for (CMyUIImage& icon : m_imgCost) icon.SetVisible(show);
}

// The two groups are always set opposite to each other, so one call is enough to change over. The
// recruit button belongs to neither and is set by ShowBuilding.
void CDlgCongress::ShowUpgradeButtons(bool upgrading) {
  for (CMyUIButton* b : {&m_btnSpeedUp, &m_btnFinish, &m_btnCancel}) dlgcongress::ShowButton(*b, upgrading);
  for (CMyUIButton* b : {&m_btnUpgrade, &m_btnBatch, &m_btnSquareman, &m_btnBackout})
    dlgcongress::ShowButton(*b, !upgrading);
  m_progress.SetVisible(upgrading);
}

void CDlgCongress::ShowBuilding(const Json::Value& reply) {
  Json::Value manor;
  // The stock comes from the cached manor. Without it costs cannot be compared, and the panel is
  // left unchanged.
  if (!manorbuild::CachedManor(m_iManorID, manor)) return;
  const Json::Value& stock = jsonget::Member(manor, "stock");
  const Json::Value& require = jsonget::Member(reply, "upgradeRequire");
  // Entries 0 to 3 of the requirement are the costs and entry 4 is the duration in seconds. An
  // entry that is not a number leaves its control alone.
  for (unsigned k = 0; k < 4; ++k) {
    const Json::Value& cost = jsonget::Element(require, k);
    if (!cost.isNumeric()) continue;
    m_stCost[k].SetWindowTextWithUTF8(std::to_string(jsonget::ToInt64(cost)).c_str());
    // Only a cost above the stock turns red: with 500 in stock, 500 stays white and 501 is red.
    m_stCost[k].m_dwColor = jsonget::ToDouble(cost) > jsonget::ToDouble(jsonget::Element(stock, k)) ? kRed : kWhite;
  }
  const Json::Value& duration = jsonget::Element(require, 4);
  if (duration.isNumeric()) m_stTime.SetWindowTextWithUTF8(manorbuild::Hms(jsonget::ToInt(duration)).c_str());

  const Json::Value& upgrade = jsonget::Member(reply, "upgrade");
  // Without a running upgrade both times are 0, which makes the span below 0 as well.
  m_iStart = upgrade.isObject() ? manorbuild::ZonedTime(jsonget::Member(upgrade, "stime")) : 0;
  m_iEnd = upgrade.isObject() ? manorbuild::ZonedTime(jsonget::Member(upgrade, "etime")) : 0;
  m_iQueueID = jsonget::Int(upgrade, "queueID");
  m_stLabel.SetWindowTextWithUTF8(citydlg::KeyText(57, 600, 60).c_str());

  const int kind = jsonget::Int(reply, "type");
  // Each kind has a block of 100 text ids: kind 9 takes its name from 21000901 and its description
  // from 21000904. The sum is made in 64 bits so that a large kind cannot overflow.
  m_stName.SetWindowTextWithUTF8(citydlg::LangText(LangTextID(21000001 + int64_t{kind} * 100)).c_str());
  m_stDesc.SetWindowTextWithUTF8(citydlg::LangText(LangTextID(21000004 + int64_t{kind} * 100)).c_str());
  m_iLevel = jsonget::Int(reply, "level");
  m_stLevel.SetWindowTextWithUTF8(LevelMark(m_iLevel).c_str());
  manorbuild::ShowKindPicture(m_imgPicture, kind);

  const int status = jsonget::Int(reply, "status");
  if (!jsonget::Member(reply, "level").isNull() && m_iLevel <= kLastLevelLine) {
    std::string next;
    // During an upgrade the line uses one text and before it another, both with the coming level.
    // Without a first cost entry the line is emptied.
    if (status == 1) {
      next = manorbuild::KeyNumber(57, 600, 61, m_iLevel + 1);
    } else if (!jsonget::Element(require, 0).isNull()) {
      next = manorbuild::KeyNumber(57, 600, 62, m_iLevel + 1);
    }
    m_stNext.SetWindowTextWithUTF8(next.c_str());
    m_stReason.SetWindowTextWithUTF8("");
  }

  const Json::Value& luban = jsonget::Member(reply, "lubanBuild");
  // The button works only while the reply carries this offer. Its gold and saving are kept for the
  // question in OnBtnsquaremanClick.
  dlgcongress::Enable(m_btnSquareman, !luban.isNull());
  if (!luban.isNull()) {
    m_iLubanGold = jsonget::Int(luban, "gold");
    m_iLubanSaveRes = jsonget::Int(luban, "saveRes");
  }

  // The mansion cannot be demolished, whatever else the reply says.
  const bool mansion = kind == 1;
  // A building that cannot be built on is either being upgraded, with status 1, or blocked for a
  // reason the reply gives. The first shows the countdown, the second the reason and the costs.
  if (!jsonget::Bool(reply, "canBuild")) {
    if (status == 1) {
      ShowUpgradeButtons(true);
      const int span = HeldInt(int64_t{m_iEnd} - m_iStart);
      if (span >= 0) {
        m_progress.m_nMin = 0;
        m_progress.m_nMax = span;
        m_progress.SetPos(0);
      }
      // The remaining time is held to the span, so the bar never starts below zero. With a span of
      // 600, 450 seconds left gives position 150, while 610 is cut to 600 and gives 0.
      m_iRemain = std::min(WORLD_TIME::SecondsUntil(m_iEnd), span);
      m_progress.SetPos(span - m_iRemain);
      ShowCostIcons(false);
      for (CCtrlStatic& cost : m_stCost) cost.SetWindowTextWithUTF8("");
      m_bCounting = true;
    } else {
      ShowUpgradeButtons(false);
      // Demolishing stays possible for a blocked building, except with status 3 or for the
      // mansion.
      dlgcongress::Enable(m_btnBackout, status != 3 && !mansion);
      dlgcongress::Enable(m_btnUpgrade, false);
      dlgcongress::Enable(m_btnBatch, false);
      std::string reason = jsonget::String(reply, "reason");
      IMultLangController::TrimColorInfo(reason);
      m_stReason.SetWindowTextWithUTF8(reason.c_str());
      ShowCostIcons(true);
    }
  } else {
    ShowUpgradeButtons(false);
    dlgcongress::Enable(m_btnBackout, !mansion);
    dlgcongress::Enable(m_btnUpgrade, true);
    dlgcongress::Enable(m_btnBatch, true);
    m_stReason.SetWindowTextWithUTF8("");
    ShowCostIcons(true);
  }
  m_iBuildID = jsonget::Int(reply, "id");
  dlgcongress::ShowButton(m_btnRecruit, kind >= 9 && kind <= 12);
  // The whole reply is kept because the upgrade and cancel handlers copy it and change a few
  // fields to show the expected state at once.
  m_last802 = reply;
}

// Zero is tested before the count goes down, so with 2 seconds left the calls show 1, then 0, and
// the third asks the server again. Stopping first makes that a single request. A negative rest,
// from an end already past, stops without asking.
int CDlgCongress::OnTimer(int, void*) {
  if (!m_bCounting) return -1;
  if (m_iRemain == 0) {
    StopCountdown();
    Resend801();
    return 0;
  }
  if (m_iRemain < 0) {
    StopCountdown();
    m_iRemain = 0;
    return -1;
  }
  --m_iRemain;
  m_progress.SetPos((m_iEnd - m_iStart) - m_iRemain);
  m_stTime.SetWindowTextWithUTF8(manorbuild::Hms(m_iRemain).c_str());
  return 1;
}

void CDlgCongress::OnBtncloseClick() {
  StopCountdown();
  SetShow(false);
}

void CDlgCongress::OnBtnupgradeClick() {
  if (m_iBuildID <= 0) return;
  // Marks the tile on the map at once; OnBtncancelClick takes the mark back.
  if (m_pMap) m_pMap->SetSpUpdate(m_iTileID - 1, true);
  manorbuild::Send(805, "{\"op\":805,\"id\":%d}", m_iBuildID);
  // The countdown starts before the server answers. Times are kept as the
  // server writes them, without the zone.
  const int start = HeldInt(int64_t{manorbuild::WorldNow()} - WORLD_TIME::s_ZoneSec);
  // Status 1 with canBuild 0 leads ShowBuilding into its countdown branch. The end is the start
  // plus the fifth requirement entry, so a duration of 120 gives a span of 120 seconds.
  Json::Value shown = m_last802;
  shown["status"] = 1;
  shown["canBuild"] = 0;
  Json::Value upgrade(Json::objectValue);
  upgrade["queueID"] = 1;
  upgrade["stime"] = start;
  upgrade["etime"] = start + jsonget::ToInt(jsonget::Element(jsonget::Member(m_last802, "upgradeRequire"), 4));
  shown["upgrade"] = upgrade;
  newNetPackage(&shown);
}

void CDlgCongress::OnBtnBatchUpgradeClick() {
  if (m_iBuildID <= 0) return;
  manorbuild::Send(817, "{\"op\":817,\"id\":%d,\"manorID\":%d}", m_iBuildID, m_iManorID);
}

// The box's id goes into the member the caller names, and MessageBoxCallBack compares against
// these members to tell the questions apart.
void CDlgCongress::Ask(int& msgId, const std::string& text) {
  msgId = SysMessageBox(text.c_str(), 1, this, citydlg::LangText(57000044).c_str(),
                        citydlg::LangText(57000045).c_str());
}

void CDlgCongress::OnBtnsquaremanClick() {
  std::string text;
  // The saved resources fill the first place in the text and the gold the second.
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
      53016301, {std::to_string(m_iLubanSaveRes), std::to_string(m_iLubanGold)}, text);
  IMultLangController::TrimColorInfo(text);
  Ask(m_iSquaremanMsg, text);
}

void CDlgCongress::OnBtnbackoutClick() {
  if (m_iBuildID <= 0) return;
  Ask(m_iBackoutMsg, citydlg::KeyText(53, 162, 1));
}

void CDlgCongress::OnBtncancelClick() {
  if (m_iQueueID <= 0) return;
  manorbuild::Send(811, "{\"op\":811,\"queueID\":%d}", m_iQueueID);
  if (m_pMap) m_pMap->SetSpUpdate(m_iTileID - 1, false);
  Json::Value shown = m_last802;
  // Status 0 with canBuild 1 brings back the upgrade buttons and the costs before the server
  // answers.
  shown["status"] = 0;
  shown["canBuild"] = 1;
  newNetPackage(&shown);
  // A level above 0 means that an existing building was being upgraded, so it stays on the tile
  // and the panel stays open.
  if (m_iLevel != 0) return;
  // A construction was cancelled: the tile is empty again.
  StopCountdown();
  SetShow(false);
  manorbuild::OpenChooser(m_iManorID, m_iTileID - 1, m_iLandform);
  if (m_pMap) m_pMap->SetSpBuild(m_iTileID - 1, 0);
}

void CDlgCongress::OnBtnFinishNowClick() {
  if (m_iQueueID <= 0) return;
  // With confirm 0 nothing has been agreed yet. If a price comes back as op 816, newNetPackage
  // asks the player.
  manorbuild::Send(815, "{\"op\":815,\"queueID\":%d,\"moneyType\":0,\"confirm\":0}", m_iQueueID);
}

void CDlgCongress::OnBtnSpeedUpClick() {
  // A short rest goes straight to finishing, and a longer one opens the item chooser, which gets
  // the addresses of the queue id and request text, not copies.
  if (m_iRemain < manorbuild::kGoldBelowSeconds) {
    OnBtnFinishNowClick();
    return;
  }
  manorbuild::OpenItemChooser(m_hItemUse, m_iManorID, 4, &m_iQueueID, &m_str801);
}

void CDlgCongress::OnBtnrecruitClick() {
  const int barracks = GetUI()->CreateDialog(manorbuild::kDlgBarracks, 0);
  GetUI()->SetShow(barracks, true, true);
  // The barracks get the tile id counted from 1, unlike the chooser and the map, which take the
  // index.
  GetUI()->SetParam(barracks, m_iManorID, citydlg::IntPtr(m_iTileID));
}

void CDlgCongress::MessageBoxCallBack(int msgId, int button) {
  if (button != 1) return;
  if (msgId == m_iBackoutMsg) {
    // The map tile is cleared and the building chooser opened at once, without waiting for the
    // result of op 807.
    if (m_pMap) m_pMap->SetSpBuild(m_iTileID - 1, 0);
    manorbuild::Send(807, "{\"op\":807,\"id\":%d}", m_iBuildID);
    StopCountdown();
    SetShow(false);
    manorbuild::OpenChooser(m_iManorID, m_iTileID - 1, m_iLandform);
  } else if (msgId == m_iFinishMsg) {
    manorbuild::Send(815, "{\"op\":815,\"queueID\":%d,\"moneyType\":0,\"confirm\":1}", m_iQueueID);
    // Remembered until the result arrives, when newNetPackage makes the extra refresh for a paid
    // finish.
    m_bFinishPaid = true;
  } else if (msgId == m_iSquaremanMsg) {
    manorbuild::Send(825, "{\"op\":825,\"id\":%d}", m_iBuildID);
  }
}
