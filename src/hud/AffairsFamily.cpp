#include "hud/AffairsFamily.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/HudText.h"
#include "hud/TaskDetail.h"
#include "platform/JsonGet.h"
#include "ui/FontSetInfo.h"
#include "ui/GeoHelpers.h"
#include "ui/UI.h"
#include "ui/UIRenderer.h"

namespace affairsfamily {

// The row controls' ids, by row: background, title, description, label,
// count, frame, icon, button.
constexpr int kRowIds[CAffairRowSlots::kRows][8] = {
    {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}, {1009, 1010, 1011, 1012, 1013, 1015, 1016, 1014},
    {1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024}, {1025, 1026, 1027, 1028, 1029, 1031, 1032, 1030},
    {1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040}, {1041, 1042, 1043, 1044, 1045, 1047, 1048, 1046},
    {1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056}, {1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064},
    {1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072},
};

// Task kinds whose description takes the player's nation name.
constexpr int kNationKinds[] = {21, 61, 96, 109, 118, 127, 136, 145, 154};

constexpr const char* kBgOpen = "task_achievtask1bg";
constexpr const char* kBgAchieved = "task_achievtask2bg";
// The grounds are frames drawn in nine parts of this rim, so a row of any
// width and height keeps a crisp edge.
constexpr int kBgBorder = 4;

// The description stands in the middle of its row like the title beside
// it. Where its lines, a descender apart, are taller than the room between
// the rims of the row's frame, they are set close, as a caption's are (a
// line below the next by the text's size, its descenders reaching into the
// room above the next line's capitals): two lines of the smallest text then
// fit between the rims of the small screen's row, where the layout's box
// and spacing left the second one cut and lines a descender apart put its
// tails on the rim below.
void CentreInRow(CCtrlEdit& description, const CWndObject& ground) {
  const K5_RECT row = ground.GetClientRect();
  const int rowHeight = row.bottom - row.top;
  int width = 0, height = 0;
  description.m_nLineSpace = 0;
  description.ResetViewSize();
  description.GetContentSize(width, height);
  if (height > rowHeight - 2 * (kBgBorder - 1)) {
    description.m_nLineSpace = -GetUIRenderer().GetFontDescent(GetFontSetInfo()->szGUIFont, description.GetFontSize());
    description.ResetViewSize();
    description.GetContentSize(width, height);
  }
  // The content counts a space after the last line too: the box holds the
  // last line whole, its descenders included.
  height = std::min(height - description.m_nLineSpace, rowHeight);
  const K5_RECT box = description.GetClientRect();
  const int top = row.top + (row.bottom - row.top - height) / 2;
  description.SetClientRect({box.left, top, box.right, top + height});
  description.SetViewPos({0, 0});
}

// What an achieved affair, or a row without one, does not show.
std::array<CWndObject*, 5> RewardParts(const AffairRowControls& row) {
  return {row.label, row.icon, row.frame, row.count, row.button};
}

std::string Description(int kind) {
  if (std::find(std::begin(kNationKinds), std::end(kNationKinds), kind) == std::end(kNationKinds)) {
    return taskdetail::TaskText(kind, taskdetail::kFieldDescription);
  }
  const double id = ConvertLangID(27, kind, taskdetail::kFieldDescription);
  std::string text;
  // The text is kept as it stands when it names no nation.
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(static_cast<int>(id),
                                                             {Vela_GLOBAL_DATA::s_CurUser.strNation}, text);
  return text;
}

}  // namespace affairsfamily

// ---------------------------------------------------------------- slots

int CAffairRowSlots::GetAffairIndex(int row) const { return row >= 0 && row < kRows ? m_slots[row] : -1; }

int CAffairRowSlots::GetAffairIndex(const struAffair* affair) const {
  if (!affair) return -1;
  for (int row = 0; row < kRows; ++row) {
    if (m_slots[row] == affair->taskKind) return row;
  }
  return -1;
}

int CAffairRowSlots::AddAffairIndex(const struAffair* affair) {
  if (!affair) return -1;
  const int held = GetAffairIndex(affair);
  if (held != -1) return held;
  for (int row = 0; row < kRows; ++row) {
    if (m_slots[row] == -1) {
      m_slots[row] = affair->taskKind;
      return row;
    }
  }
  return kRows;
}

void CAffairRowSlots::RemovePosIndex(int row) {
  if (row >= 0 && row < kRows) m_slots[row] = -1;
}

// ---------------------------------------------------------------- page

void CAffairsPage::DoDataExchange(void* data) { DDX_Control(data, IDC_IMG_BG, m_imgBg); }

void CAffairsPage::SetParam(int code, void*) {
  if (code != taskdetail::kCodeClosed) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CAffairsPage::DoShow(bool shown) {
  if (shown && !m_bLoaded) {
    getNetDataCenter()->SendOP(taskdetail::kOpTaskList, taskdetail::TabBody(m_family.tab).c_str());
  }
}

void CAffairsPage::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  IAffairsList& list = m_family.list();
  switch (jsonget::Int(reply, "op")) {
    case taskdetail::kOpTaskListReply: {
      if (jsonget::Int(reply, "tab") != m_family.tab) break;
      m_bLoaded = true;
      list.ClearAll();
      m_hRows = GetUI()->CreateDialog(m_family.rowsId, GetHandle());
      const Json::Value& tasks = jsonget::Member(reply, "tasks");
      if (tasks.isArray()) {
        for (const Json::Value& item : tasks) list.Append(taskdetail::ReadTaskRecord(item));
      }
      GetUI()->SetParam(m_hRows, taskdetail::kCodeClosed, nullptr);
      GetUI()->SetShow(m_hRows, true, true);
      break;
    }
    case taskdetail::kOpResult:
      if (!list.IfSendReward()) break;
      if (jsonget::Int(reply, "ret") == 0 && jsonget::Int(reply, "c_op") == taskdetail::kOpTaskClaim) {
        ShowUsrAlertMsg_UTF8(HudText(taskdetail::kTextClaimed));
        getNetDataCenter()->SendOP(taskdetail::kOpTaskList, taskdetail::TabBody(m_family.tab).c_str());
        getNetDataCenter()->SendOP(taskdetail::kOpOwnRecord, nullptr);
      }
      list.SetSendReward(false);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- rows

void CAffairsRows::DoDataExchange(void* data) {
  for (int row = 0; row < kRows; ++row) {
    const int* ids = affairsfamily::kRowIds[row];
    DDX_Control(data, ids[0], m_imgBg[row]);
    DDX_Control(data, ids[1], m_stTitle[row]);
    DDX_Control(data, ids[2], m_editDesc[row]);
    DDX_Control(data, ids[3], m_stLabel[row]);
    DDX_Control(data, ids[4], m_stCount[row]);
    DDX_Control(data, ids[5], m_imgFrame[row]);
    DDX_Control(data, ids[6], m_imgIcon[row]);
    DDX_Control(data, ids[7], m_btnClaim[row]);
  }
}

void CAffairsRows::BindEvent() {
  using Handler = void (CAffairsRows::*)();
  const Handler handlers[kRows] = {
      &CAffairsRows::OnBtnCheck1Click, &CAffairsRows::OnBtnCheck13Click, &CAffairsRows::OnBtnCheck3Click,
      &CAffairsRows::OnBtnCheck4Click, &CAffairsRows::OnBtnCheck5Click, &CAffairsRows::OnBtnCheck6Click,
      &CAffairsRows::OnBtnCheck7Click, &CAffairsRows::OnBtnCheck8Click, &CAffairsRows::OnBtnCheck9Click,
  };
  for (int row = 0; row < kRows; ++row) m_btnClaim[row].m_OnClick.bind(this, handlers[row]);
}

bool CAffairsRows::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int row = 0; row < kRows; ++row) {
    const AffairRowControls controls = Row(row);
    for (CWndObject* part : affairsfamily::RewardParts(controls)) part->SetVisible(false);
  }
  return true;
}

AffairRowControls CAffairsRows::Row(int row) {
  return {&m_imgBg[row],    &m_stTitle[row], &m_editDesc[row], &m_stLabel[row],
          &m_stCount[row],  &m_imgFrame[row], &m_imgIcon[row], &m_btnClaim[row]};
}

void CAffairsRows::SetParam(int code, void*) {
  if (code != taskdetail::kCodeClosed) return;
  IAffairsList& list = m_family.list();
  for (int i = 0; i < list.Count(); ++i) {
    const struAffair* affair = list.At(i);
    const int row = PosMgr().AddAffairIndex(affair);
    if (row != -1) ShowAffair(affair, row);
  }
}

void CAffairsRows::ShowAffair(const struAffair* affair, int row) {
  if (!affair || row < 0 || row >= kRows) return;
  ShowAffair(affair, Row(row));
}

void CAffairsRows::ShowAffair(const struAffair* affair, const AffairRowControls& row) {
  if (!affair) return;
  row.title->SetWindowTextWithUTF8(taskdetail::TaskText(affair->taskKind, taskdetail::kFieldTitle));
  row.description->m_bReadOnly = true;
  {
    taskdetail::MarkupWriter markup(*row.description);
    if (markup.Ready()) {
      row.description->Clear();
      markup.Write(taskdetail::WithNickname(affairsfamily::Description(affair->taskKind)));
    }
  }
  affairsfamily::CentreInRow(*row.description, *row.bg);
  if (affair->status == kStatusAchieved) {
    for (CWndObject* part : affairsfamily::RewardParts(row)) part->SetVisible(false);
    row.bg->SetBgAni(affairsfamily::kBgAchieved, enBGMODE_NINESPLIT, affairsfamily::kBgBorder);
    return;
  }
  for (CWndObject* part : affairsfamily::RewardParts(row)) part->SetVisible(true);
  row.bg->SetBgAni(affairsfamily::kBgOpen, enBGMODE_NINESPLIT, affairsfamily::kBgBorder);
  int sprite = 0, frame = 0;
  if (taskdetail::RewardPicture(affair->rewardType, affair->rewardId, sprite, frame)) {
    taskdetail::ShowSpriteFrame(*row.icon, sprite, frame);
  }
  row.count->SetWindowTextWithUTF8((" x " + std::to_string(affair->rewardNum)).c_str());
  row.button->SetStatus(affair->status == kStatusFinished ? 0 : 2);
}

void CAffairsRows::DealBtnClick(int row) {
  const int kind = PosMgr().GetAffairIndex(row);
  // A free row holds no affair, whatever task kind a reply may carry.
  if (kind == -1) return;
  IAffairsList& list = m_family.list();
  const struAffair* affair = list.ByTaskKind(kind);
  if (!affair || affair->status != kStatusFinished) return;
  list.SetSendReward(true);
  getNetDataCenter()->SendOP(taskdetail::kOpTaskClaim, taskdetail::ClaimBody(affair->id).c_str());
  PosMgr().RemovePosIndex(row);
}
