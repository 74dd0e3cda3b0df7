/*
 * Collects a name, portrait, sex and feature for a new role and sends them as a create request.
 * The sex checks and arrow buttons change m_nSex and m_nPortrait, the combo box sets m_nFeature,
 * and SetParam brings in the state id, which should be there before Enter is clicked. Enter passes
 * these values to SendCreate, which builds the JSON body. newNetPackage acts on the answer: it
 * requests the user record, sends a second create request, or returns to the login window.
 */
#include "hud/DlgCreateRole.h"

#include <json/json.h>

#include <cstdint>

#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "hud/DlgForce.h"
#include "hud/DlgSysLogin.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCreateRole, CDlgCreateRole::IDD);

namespace {

constexpr int kOpCreate = 203;
constexpr int kOpCreateRefused = 102;
constexpr int kOpCreateBack = 204;
constexpr int kCreateRoleOpResult = 104;
constexpr int kOpUserRecord = 201;
constexpr int kTextFeatureFirst = 33000101;
constexpr int kTextFeatureRest = 33000201;  // + 100 per further option
constexpr int kTextFeatureDescBase = 33000002;  // + 100 x feature
constexpr int kTextNoName = 60000207;  // the Enter button with no name typed
// Both tables are indexed by m_nSex: sex 1 covers portraits 1 to 9 and sex 2 covers 10 to 19.
// Entry 0 is only a filler, as the sex is set to 1 or 2.
constexpr int kFirstPortrait[] = {0, 1, 10};
constexpr int kLastPortrait[] = {0, 9, 19};

}  // namespace

bool BuildCreateRoleRequest(const std::string& nameUtf8, int state, int icon, int sex, int feature,
                            std::string& body) {
  // The name is escaped because a quote or backslash typed by the player would otherwise break the
  // JSON text. When formatting fails, body is left untouched.
  if (!CRVLog::Format("{\"name\":\"%s\",\"state\":%d,\"icon\":%d,\"sex\":%d,\"feature\":%d}",
                      CRVLog::JsonEscape(nameUtf8).c_str(), state, icon, sex, feature)) {
    return false;
  }
  // The formatted text lives in CRVLog's own buffer; this assignment gives the caller a separate
  // copy.
  body = CRVLog::tmpBuffer();
  return true;
}

void CDlgCreateRole::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_BTN_PREV, m_btnPrev);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_STATIC_1005, m_st1005);
  DDX_Control(data, IDC_IMG_1006, m_img1006);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
  DDX_Control(data, IDC_STATIC_1008, m_st1008);
  DDX_Control(data, IDC_STATIC_1009, m_st1009);
  DDX_Control(data, IDC_CHECK_SEX1, m_chkSex1);
  DDX_Control(data, IDC_CHECK_SEX2, m_chkSex2);
  DDX_Control(data, IDC_STATIC_1012, m_st1012);
  DDX_Control(data, IDC_STATIC_1013, m_st1013);
  DDX_Control(data, IDC_STATIC_1014, m_st1014);
  DDX_Control(data, IDC_COMBO_FEATURE, m_comboFeature);
  DDX_Control(data, IDC_STATIC_FEATURE, m_stFeature);
  DDX_Control(data, IDC_BTN_BACK, m_btnBack);
  DDX_Control(data, IDC_BTN_ENTER, m_btnEnter);
  DDX_Control(data, IDC_BTN_EXIT, m_btnExit);
}

void CDlgCreateRole::BindEvent() {
  m_chkSex1.m_OnClick.bind(this, &CDlgCreateRole::OnBtnSex1Click);
  m_chkSex2.m_OnClick.bind(this, &CDlgCreateRole::OnBtnSex2Click);
  m_btnPrev.m_OnClick.bind(this, &CDlgCreateRole::OnBtnPrevClick);
  m_btnNext.m_OnClick.bind(this, &CDlgCreateRole::OnBtnNextClick);
  m_comboFeature.m_OnSelChanged.bind(this, &CDlgCreateRole::OnFeatureChanged);
  m_btnEnter.m_OnClick.bind(this, &CDlgCreateRole::OnBtnEnterClick);
  m_btnBack.m_OnClick.bind(this, &CDlgCreateRole::OnBtnBackClick);
  m_btnExit.m_OnClick.bind(this, &CDlgCreateRole::OnBtnExitClick);
}

bool CDlgCreateRole::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // These starting values have to agree with the controls set below: the first sex check, a
  // portrait from that sex's range and the first combo row.
  m_nPortrait = 1;
  m_nSex = 1;
  m_nFeature = 1;
  m_chkSex1.SetChecked(true);
  m_editName.Clear();
  m_comboFeature.AppendWithUTF8(HudText(kTextFeatureFirst));
  // The rows use texts 33000101, 33000201, 33000301 and so on, so row r stands for feature r + 1.
  for (int i = 0; i < kFeatures - 1; ++i) m_comboFeature.AppendWithUTF8(HudText(kTextFeatureRest + 100 * i));
  m_comboFeature.SetWindowTextWithUTF8(HudText(kTextFeatureFirst));
  m_stFeature.SetWindowTextWithUTF8(HudText(kTextFeatureDescBase + 100 * m_nFeature));
  ShowPortrait();
  return true;
}

void CDlgCreateRole::SetParam(int code, void* data) {
  if (code == kCodeName) {
    // For this code data is a UTF-8 string, and null empties the name field.
    m_editName.SetWindowTextWithUTF8(data ? static_cast<const char*>(data) : "");
  } else if (code == kCodeStateId) {
    // For this code data is not an address but the id itself, carried in the pointer.
    m_nStateId = static_cast<int>(reinterpret_cast<intptr_t>(data));
  }
}

void CDlgCreateRole::ShowPortrait() {
  IImageObj* image = nullptr;
  tagRECT rect = {0, 0, 0, 0};
  if (getSysResManager()->getSpriteAtlasFrame(kPortraitAtlas, m_nPortrait, image, rect)) {
    m_imgPortrait.SetImage(image, rect, true);
  } else {
    // When the atlas has no such frame the picture is emptied, so the previous portrait does not
    // stay up while m_nPortrait already names another.
    m_imgPortrait.SetImage(nullptr, rect, true);
  }
}

void CDlgCreateRole::OnBtnSex1Click() {
  // Both checks are set outright, so exactly one is on afterwards, even when the box that was
  // already chosen is clicked again. Such a click also returns to the first portrait of that sex.
  m_chkSex2.SetChecked(false);
  m_chkSex1.SetChecked(true);
  m_nPortrait = kFirstPortrait[1];
  m_nSex = 1;
  ShowPortrait();
}

void CDlgCreateRole::OnBtnSex2Click() {
  m_chkSex1.SetChecked(false);
  m_chkSex2.SetChecked(true);
  m_nSex = 2;
  m_nPortrait = kFirstPortrait[2];
  ShowPortrait();
}

void CDlgCreateRole::OnBtnNextClick() {
  // Steps wrap within the current sex: for sex 2, portrait 19 becomes 20, which is past the last,
  // and so turns into 10.
  if (++m_nPortrait > kLastPortrait[m_nSex]) m_nPortrait = kFirstPortrait[m_nSex];
  ShowPortrait();
}

void CDlgCreateRole::OnBtnPrevClick() {
  // The same wrap downwards: for sex 1, portrait 1 becomes 0, which is below the first, and so
  // turns into 9.
  if (--m_nPortrait < kFirstPortrait[m_nSex]) m_nPortrait = kLastPortrait[m_nSex];
  ShowPortrait();
}

void CDlgCreateRole::OnFeatureChanged() {
  int row = 0;
  int col = 0;
  m_comboFeature.GetSelPos(row, col);
  // A row outside the options keeps the previous feature and its description.
  if (row < 0 || row >= kFeatures) return;
  m_nFeature = row + 1;
  // Row 2 is feature 3 and gives text 33000302, the same number OnInitDialog's formula yields for
  // that feature.
  m_stFeature.SetWindowTextWithUTF8(HudText(kTextFeatureDescBase + 100 + 100 * row));
}

bool CDlgCreateRole::SendCreate(int state, int icon, int sex, int feature) {
  std::string name;
  m_editName.GetWindowText(name);
  // An empty name is refused without a message, so a caller that wants to tell the player must
  // check first, as OnBtnEnterClick does.
  if (name.empty()) return false;
  std::string body;
  // The edit control returns the name in the GB encoding, while the request carries UTF-8, so it
  // is converted before being escaped.
  if (!BuildCreateRoleRequest(CTString::GB2UTF8(name.c_str()), state, icon, sex, feature, body)) {
    LogMsg("role name too long for a request; nothing sent");
    return false;
  }
  getNetDataCenter()->SendOP(kOpCreate, body.c_str());
  return true;
}

void CDlgCreateRole::OnBtnEnterClick() {
  int row = 0;
  int col = 0;
  m_comboFeature.GetSelPos(row, col);
  m_nFeature = row + 1;
  std::string name;
  m_editName.GetWindowText(name);
  if (name.empty()) {
    SysMessageBox(HudText(kTextNoName), 0, nullptr);
    return;
  }
  SendCreate(m_nStateId, m_nPortrait, m_nSex, m_nFeature);
}

void CDlgCreateRole::newNetPackage(void* packet) {
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = jsonget::Int(reply, "op");
  if (op == kCreateRoleOpResult) {
    // The type check keeps a reply with a missing or non-integer ret from passing as success,
    // whatever number jsonget::Int would make of it.
    if (jsonget::Member(reply, "ret").isInt() && jsonget::Int(reply, "ret") == 0 &&
        jsonget::Int(reply, "c_op") == kOpCreate) {
      getNetDataCenter()->SendOP(kOpUserRecord, nullptr);
    }
  } else if (op == kOpCreateRefused) {
    // This second request reuses the typed name but not the player's choices: state 0, sex 1,
    // feature 0 and an icon from 0 to 7 taken from the clock's low three bits. The dialog's own
    // fields keep their values.
    SendCreate(0, static_cast<int>(TimeGetTime() & 7), 1, 0);
  } else if (op == kOpCreateBack) {
    SetShow(false);
    GetUI()->SetShow(GetUI()->CreateDialog(CDlgSysLogin::IDD, 0), true, false);
  }
}

void CDlgCreateRole::OnBtnBackClick() {
  GetUI()->SetShow(GetUI()->CreateDialog(CDlgForce::IDD, 0), true, true);
  SetShow(false);
}

void CDlgCreateRole::OnBtnExitClick() { LeaveRoleCreation(this); }
