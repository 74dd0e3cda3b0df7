/*
 * Asks for one of three difficulties and requests a fight for the hero and city it was given. The
 * combo box row ties the parts together: it picks the figure on show and, plus one, the difficulty
 * in the request. A reply with a battle record is passed to the active scene and hides the dialog.
 * SetParam has to come before a start button is used, or both ids go out as 0.
 */
#include "battle/DlgSuppressType.h"

#include <json/json.h>

#include <cstdint>

#include "core/INetDataCenter.h"
#include "engine/BaseFunc.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgSuppressType, CDlgSuppressType::IDD);

namespace dlg_suppress_type {

// The difficulties as the combo box shows them (low, middle, high) and the
// figure of each.
constexpr int kTextEntries[CDlgSuppressType::kRows] = {57084015, 57084016, 57084017};
// Parallel to kTextEntries: row 2 shows "300" and goes out as difficulty 3.
const char* const kFigures[CDlgSuppressType::kRows] = {"100", "200", "300"};

}  // namespace dlg_suppress_type

void CDlgSuppressType::DoDataExchange(void* data) {
  DDX_Control(data, IDC_ST_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PICTURE, m_imgPicture);
  DDX_Control(data, IDC_ST_DIFFICULTY, m_stDifficulty);
  DDX_Control(data, IDC_COMBO_DIFFICULTY, m_comboDifficulty);
  DDX_Control(data, IDC_ST_FIGURE_LABEL, m_stFigureLabel);
  DDX_Control(data, IDC_ST_FIGURE, m_stFigure);
  DDX_Control(data, IDC_BTN_MULTI, m_btnMulti);
  DDX_Control(data, IDC_BTN_ONCE, m_btnOnce);
}

void CDlgSuppressType::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgSuppressType::OnBtnCloseClick);
  m_btnMulti.m_OnClick.bind(this, &CDlgSuppressType::OnBtnmultiClick);
  m_btnOnce.m_OnClick.bind(this, &CDlgSuppressType::OnBtnOnceClick);
  m_comboDifficulty.m_OnSelChanged.bind(this, &CDlgSuppressType::OnComboBoxChanged);
}

bool CDlgSuppressType::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int entry : dlg_suppress_type::kTextEntries) m_comboDifficulty.AppendWithUTF8(HudText(entry));
  // Figure and text are set by hand to the first entry, matching the row 0 that SelectedRow falls
  // back on before a choice is made.
  m_stFigure.SetWindowText(dlg_suppress_type::kFigures[0]);
  m_comboDifficulty.SetWindowTextWithUTF8(HudText(dlg_suppress_type::kTextEntries[0]));
  return true;
}

int CDlgSuppressType::SelectedRow() const {
  int row = 0, col = 0;
  m_comboDifficulty.GetSelPos(row, col);
  // The fallback keeps the requested difficulty within 1 to 3.
  return row >= 0 && row < kRows ? row : 0;
}

void CDlgSuppressType::SetParam(int, void* data) {
  if (!data) return;
  const int* pair = static_cast<const int*>(data);
  // Both ids are copied, so the caller's array needn't outlive the call.
  m_heroID = pair[0];
  m_cityID = pair[1];
}

void CDlgSuppressType::OnComboBoxChanged() {
  int row = 0, col = 0;
  m_comboDifficulty.GetSelPos(row, col);
  if (row >= 0 && row < kRows) m_stFigure.SetWindowText(dlg_suppress_type::kFigures[row]);
}

void CDlgSuppressType::SendFight() {
  // City 5, hero 7 and row 1 give {"cityID":5,"heroID":7,"difficulty":2}.
  if (CRVLog::Format(R"({"cityID":%d,"heroID":%d,"difficulty":%d})", m_cityID, m_heroID, SelectedRow() + 1))
    getNetDataCenter()->SendOP(kOpFight, CRVLog::tmpBuffer());
}

void CDlgSuppressType::OnBtnOnceClick() { SendFight(); }

void CDlgSuppressType::OnBtnmultiClick() { SendFight(); }

void CDlgSuppressType::OnBtnCloseClick() {
  SetShow(false);
  CSystemDirector::setActiveScene(SCENE_CITY);
  if (ISceneController* scene = CSystemDirector::getActiveScene())
    scene->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(m_cityID)));
}

void CDlgSuppressType::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpFightReply) return;
  // This is a copy, because the op is set on it below while the packet is const.
  Json::Value war = jsonget::Member(reply, "war");
  if (!war.isObject()) {
    // No record to replay: the choice stays open.
    LogMsg("suppression fight reply without a battle record");
    return;
  }
  war["op"] = 10042;
  // The scene gets the record through the same entry as a server packet. The record is a local
  // variable, so the scene must take what it needs during the call.
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->newNetPackage(&war);
  SetShow(false);
}
