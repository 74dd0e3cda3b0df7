/*
 * Shows a tower one level at a time and sends a challenge for the chosen layer. The last info
 * reply is kept in m_info and UpdateData redraws from it, so turning a page needs no new request.
 * m_nPage picks the level, stays within 0 to kLastPage and decides when an arrow is disabled. An
 * accepted challenge switches to the battle scene, asks the server for the battle by its war id
 * and hides the dialog.
 */
#include "battle/DlgTheOne.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include "core/GameApp.h"
#include "core/GameScenes.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgTheOne, CDlgTheOne::IDD);

namespace dlg_the_one {

namespace as = jsonget::as;

constexpr const char* kBgFile = "./ani/war.ani";
constexpr const char* kBgSection = "Arenabg";
constexpr int kTextChallengeNow = 57060037;
constexpr int kTextNextTime = 57060038;
constexpr int kStatusEnabled = 0;
constexpr int kStatusDisabled = 2;
constexpr int kLayersPerLevel = 10;

// "levels"[page] of a kept reply, read without adding to it.
const Json::Value& Level(const Json::Value& info, int page) {
  // The cast can't wrap, as m_nPage starts at 0, is clamped in OnInfo and is guarded in both arrow
  // handlers.
  return jsonget::Element(jsonget::Member(info, "levels"), static_cast<unsigned>(page));
}

}  // namespace dlg_the_one

void CDlgTheOne::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  // The four ids are consecutive, so i from 0 to 3 gives 1012 to 1015 and m_images follows their
  // order.
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_IMG_1012 + i, m_images[i]);
  DDX_Control(data, IDC_IMG_1022, m_img1022);
  DDX_Control(data, IDC_IMG_1023, m_img1023);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_ST_1002, m_st1002);
  DDX_Control(data, IDC_ST_1003, m_st1003);
  DDX_Control(data, IDC_ST_COUNT, m_stCount);
  DDX_Control(data, IDC_ST_1005, m_st1005);
  DDX_Control(data, IDC_ST_1007, m_st1007);
  DDX_Control(data, IDC_ST_DESC, m_stDesc);
  DDX_Control(data, IDC_BTN_CHALLENGE, m_btnChallenge);
  DDX_Control(data, IDC_BTN_RECORD, m_btnRecord);
  DDX_Control(data, IDC_BTN_ARMY, m_btnArmy);
  DDX_Control(data, IDC_BTN_LEFT, m_btnLeft);
  DDX_Control(data, IDC_BTN_RIGHT, m_btnRight);
  DDX_Control(data, IDC_ST_NEXT_LABEL, m_stNextLabel);
  DDX_Control(data, IDC_ST_NEXT_TIME, m_stNextTime);
  DDX_Control(data, IDC_ST_LEVEL, m_stLevel);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  // Last: the drop-down list opens over everything else.
  DDX_Control(data, IDC_COMBO_LAYERS, m_comboLayers);
}

void CDlgTheOne::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgTheOne::OnBtncloseClick);
  m_btnChallenge.m_OnClick.bind(this, &CDlgTheOne::OnBtnchallengeClick);
  m_btnRecord.m_OnClick.bind(this, &CDlgTheOne::OnBtnrecordClick);
  m_btnArmy.m_OnClick.bind(this, &CDlgTheOne::OnBtnArmyClick);
  m_btnLeft.m_OnClick.bind(this, &CDlgTheOne::OnBtnleftClick);
  m_btnRight.m_OnClick.bind(this, &CDlgTheOne::OnBtnrightClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgTheOne::OnBtnhelpClick);
}

bool CDlgTheOne::OnInitDialog() {
  CMyDialog::OnInitDialog();
  namespace d = dlg_the_one;
  m_pBgAni.reset(CreateAniObject(d::kBgFile, d::kBgSection));
  if (m_pBgAni) m_pBgImage.reset(m_pBgAni->GetImageObj(0));
  if (m_pBgImage) {
    // The control gets a raw pointer while m_pBgImage keeps ownership, so the image must not be
    // reset while the control may still draw it.
    m_imgBg.SetImage(m_pBgImage.get(), tagRECT{0, 0, m_pBgImage->GetWidth(), m_pBgImage->GetHeight()}, true);
  }
  // Just a starting value: OnInfo sets the page from the reply to the request below.
  m_nPage = 0;
  getNetDataCenter()->SendOP(kOpInfo, nullptr);
  return true;
}

int CDlgTheOne::ChosenRow() const {
  int row = -1, col = 0;
  m_comboLayers.GetSelPos(row, col);
  return row;
}

void CDlgTheOne::OnBtnchallengeClick() {
  namespace d = dlg_the_one;
  const int row = ChosenRow();
  if (row < 0) return;
  // The combo box row is used directly as an index into the layers, which relies on UpdateData
  // having appended them in order from the first and without a gap.
  const Json::Value& layer = jsonget::Element(jsonget::Member(d::Level(m_info, m_nPage), "layers"),
                                              static_cast<unsigned>(row));
  // Before an info reply has come there is no layer object, and nothing is sent.
  if (!layer.isObject()) return;
  if (CRVLog::Format(R"({"type":1,"id":%d})", d::as::Int(layer, "id")))
    getNetDataCenter()->SendOP(kOpChallenge, CRVLog::tmpBuffer());
}

void CDlgTheOne::OnBtnrecordClick() {
  IUI* ui = GetUI();
  ui->SetShow(ui->CreateDialog(kDlgWarRecords, 0), true, true);
  SetShow(false);
}

void CDlgTheOne::OnBtnleftClick() {
  namespace d = dlg_the_one;
  // Holds the page at 0 whatever the state of the button.
  if (m_nPage <= 0) return;
  --m_nPage;
  if (m_nPage == 0) m_btnLeft.SetStatus(d::kStatusDisabled);
  // After a step left there is a page to the right again, so this arrow needs no check. From page
  // 1, the step leads to page 0 with left disabled and right enabled.
  m_btnRight.SetStatus(d::kStatusEnabled);
  UpdateData();
}

void CDlgTheOne::OnBtnrightClick() {
  namespace d = dlg_the_one;
  if (m_nPage >= kLastPage) return;
  ++m_nPage;
  // A step from page 8 reaches 9, which is kLastPage, and ends the way right.
  if (m_nPage == kLastPage) m_btnRight.SetStatus(d::kStatusDisabled);
  m_btnLeft.SetStatus(d::kStatusEnabled);
  UpdateData();
}

void CDlgTheOne::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::as::Int(reply, "op")) {
    case kOpInfoReply: OnInfo(reply); break;
    case kOpChallengeReply: OnChallengeAccepted(reply); break;
    // A result packet names the request it answers in "c_op"; the error text is shown here just
    // for this dialog's challenge.
    case kOpResult:
      // "c_op" comes as a number or as a decimal text.
      if (jsonget::as::Int(reply, "c_op") == kOpChallenge) {
        ShowUsrAlertMsg_UTF8(jsonget::as::Text(reply, "errstr").c_str());
      }
      break;
    default: break;
  }
}

void CDlgTheOne::OnInfo(const Json::Value& reply) {
  namespace d = dlg_the_one;
  // Kept as a full copy, because later page turns and challenges read it after the packet has been
  // handled.
  m_info = reply;
  // Ten levels of ten layers: a current layer beyond them shows the last
  // level.
  m_nPage = std::clamp(d::as::Int(m_info, "currLayer") / d::kLayersPerLevel, 0, static_cast<int>(kLastPage));
  if (m_nPage == 0) m_btnLeft.SetStatus(d::kStatusDisabled);
  if (m_nPage == kLastPage) m_btnRight.SetStatus(d::kStatusDisabled);
  UpdateData();
}

void CDlgTheOne::UpdateData() {
  namespace d = dlg_the_one;
  const Json::Value& info = m_info;
  // Two challenges out of five read "2/5".
  m_stCount.SetWindowText(
      (std::to_string(d::as::Int(info, "challengeNum")) + "/" + std::to_string(d::as::Int(info, "challengeCount")))
          .c_str());
  CCtrlComboBoxList& list = m_comboLayers.m_dropList;
  // Page turns and new replies both end up here, so the rows of the level shown before have to go
  // first.
  list.ClearRemoveRows();
  while (list.m_listRows.GetRowCount() > 0) list.DeleteItem(0);
  m_comboLayers.SetWindowText("");
  const Json::Value& level = d::Level(info, m_nPage);
  const Json::Value& layers = jsonget::Member(level, "layers");
  const int count = layers.isArray() ? static_cast<int>(layers.size()) : 0;
  const int current = d::as::Int(info, "currLayer");
  int i = 0;
  // Lists the layers up to and including the current one, then stops, which leaves out those after
  // it on this level. On a level that doesn't hold the current id the loop runs to the end and
  // lists the whole level.
  for (; i < count; ++i) {
    const Json::Value& layer = layers[static_cast<Json::ArrayIndex>(i)];
    const std::string name = d::as::Text(layer, "name");
    const int row = m_comboLayers.AppendWithUTF8(name.c_str());
    if (row >= 0) {
      // Every appended row takes over the selection, so the last one listed ends up chosen, with
      // its name in the box.
      list.m_listRows.SetSelRow(row);
      m_comboLayers.SetWindowTextWithUTF8(name.c_str());
    }
    if (d::as::Int(layer, "id") == current) break;
  }
  // i is the index at which the loop stopped, or count if it ran to the end. For a full level of
  // ten that is 10, one past the last layer, so it goes back to 9 for the description.
  if (i == d::kLayersPerLevel) i = d::kLayersPerLevel - 1;
  m_stDesc.SetWindowTextWithUTF8(
      d::as::Text(jsonget::Element(layers, static_cast<unsigned>(i)), "desc").c_str());
  m_stLevel.SetWindowTextWithUTF8(d::as::Text(level, "name").c_str());
  const double next = d::as::Double(info, "nextTime");
  // The comparison is strict: at the very moment of nextTime the time is still shown, and the text
  // for challenging now appears after it.
  if (static_cast<double>(WORLD_TIME::GetCurrentWorldTime()) > next) {
    m_stNextLabel.SetWindowTextWithUTF8(HudText(d::kTextChallengeNow));
    m_stNextTime.SetWindowText("");
  } else {
    m_stNextLabel.SetWindowTextWithUTF8(HudText(d::kTextNextTime));
    m_stNextTime.SetWindowText(ClockText(static_cast<int64_t>(next), ClockLayout::kMonthDayTime).c_str());
  }
}

void CDlgTheOne::OnChallengeAccepted(const Json::Value& reply) {
  // The battle scene has to be active first, since the SetParam below goes to whatever scene is
  // active then.
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  if (ISceneController* scene = CSystemDirector::getActiveScene())
    scene->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
  // The war id goes into the request as it came, so it must be a plain
  // number.
  const std::string warId = jsonget::as::Text(reply, "warID");
  // The check stands before Format in the condition, so a war id that fails it is never written
  // into the request, where %s would put it without quotes.
  if (CRVLog::IsDecimalId(warId, "tower war id") &&
      CRVLog::Format(R"({"id":%s,"cityID":0,"round":1,"step":0,"type":1,"arrangMode":1})", warId.c_str()))
    getNetDataCenter()->SendOP(kOpBattle, CRVLog::tmpBuffer());
  SetShow(false);
}
