#include "army/Dlgadinsidebg.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "army/ArmyTroop.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgadinsidebg, CDlgadinsidebg::IDD);

constexpr int CDlgadinsidebg::kCaptions[8];

CDlgadinsidebg::CDlgadinsidebg() {
  ISysResManager* res = getSysResManager();
  for (int i = 67; i <= 70; ++i) m_orderTexts.emplace_back(res->GetIniString(57, 600, i));
  for (int i = 71; i <= 76; ++i) m_tacticTexts.emplace_back(res->GetIniString(57, 600, i));
}

void CDlgadinsidebg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_PANE, m_imgPane);
  for (int i = 0; i < 8; ++i) DDX_Control(data, kCaptions[i], m_stCaption[i]);
  DDX_Control(data, IDC_CHECK_ATTACK, m_checkAttack);
  DDX_Control(data, IDC_CHECK_DEFEND, m_checkDefend);
  DDX_Control(data, IDC_CHECK_UNUSED, m_checkUnused);
  for (int i = 0; i < 4; ++i) {
    DDX_Control(data, IDC_COMBO_ATTACK_ORDER1 + i, m_comboAttackOrder[i]);
    DDX_Control(data, IDC_COMBO_DEFEND_ORDER1 + i, m_comboDefendOrder[i]);
  }
  DDX_Control(data, IDC_COMBO_ATTACK_TACTICS, m_comboAttackTactics);
  DDX_Control(data, IDC_COMBO_DEFEND_TACTICS, m_comboDefendTactics);
}

bool CDlgadinsidebg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The layout's third box stands for nothing the server takes.
  m_checkUnused.SetVisible(false);
  SetAllComboBox();
  return true;
}

void CDlgadinsidebg::SetDefaults() {
  m_nAttackPolicy = 0;
  m_nAttackTactics = 1;
  m_nDefensePolicy = 0;
  m_nDefenseTactics = 1;
  const int order[4] = {2, 1, 3, 4};
  for (int i = 0; i < 4; ++i) m_attackOrder[i] = m_defenseOrder[i] = order[i];
}

void CDlgadinsidebg::SetBatchHeroes(const std::vector<int>& ids) {
  m_batchIds = ids;
  SetDefaults();
  SetAllComboBox();
}

void CDlgadinsidebg::SetTroopJsonData(const Json::Value& reply) {
  m_json406 = reply;
  if (jsonget::Member(reply, "attackPolicy").isNull()) return;
  m_nAttackPolicy = jsonget::as::Int(reply, "attackPolicy");
  m_nAttackTactics = jsonget::as::Int(reply, "attackTactics");
  m_nDefensePolicy = jsonget::as::Int(reply, "defensePolicy");
  m_nDefenseTactics = jsonget::as::Int(reply, "defenseTactics");
  const Json::Value& attack = jsonget::Member(reply, "attackOrder");
  const Json::Value& defense = jsonget::Member(reply, "defenseOrder");
  for (unsigned i = 0; i < 4; ++i) {
    if (attack.isArray()) m_attackOrder[i] = jsonget::as::Int(jsonget::Element(attack, i));
    if (defense.isArray()) m_defenseOrder[i] = jsonget::as::Int(jsonget::Element(defense, i));
  }
  SetAllComboBox();
}

int CDlgadinsidebg::SelectedRow(const CCtrlComboBox& combo) {
  int row = -1, col = -1;
  combo.GetSelPos(row, col);
  return row;
}

void CDlgadinsidebg::SelectRow(CCtrlComboBox& combo, int row) {
  combo.m_dropList.m_listRows.SetSelRow(row);
  // The shown text follows the row (none for a value outside the list).
  const char* text = row >= 0 ? combo.m_dropList.m_listRows.GetItemText(row, 1) : nullptr;
  combo.SetWindowText(text ? text : "");
}

void CDlgadinsidebg::SetAllComboBox() {
  auto fill = [](CCtrlComboBox& combo, const std::vector<std::string>& texts, int row) {
    combo.m_dropList.m_listRows.ClearAllItems();
    for (const std::string& text : texts) combo.AppendWithUTF8(text.c_str());
    SelectRow(combo, row >= 0 && row < static_cast<int>(texts.size()) ? row : -1);
  };
  for (int i = 0; i < 4; ++i) {
    fill(m_comboAttackOrder[i], m_orderTexts, m_attackOrder[i] - 1);
    fill(m_comboDefendOrder[i], m_orderTexts, m_defenseOrder[i] - 1);
  }
  fill(m_comboAttackTactics, m_tacticTexts, m_nAttackTactics);
  fill(m_comboDefendTactics, m_tacticTexts, m_nDefenseTactics);
  m_checkAttack.SetChecked(m_nAttackPolicy != 0);
  m_checkDefend.SetChecked(m_nDefensePolicy != 0);
}

void CDlgadinsidebg::SendNetData407() {
  m_nAttackPolicy = m_checkAttack.GetChecked() ? 1 : 0;
  m_nDefensePolicy = m_checkDefend.GetChecked() ? 1 : 0;
  m_nAttackTactics = SelectedRow(m_comboAttackTactics);
  m_nDefenseTactics = SelectedRow(m_comboDefendTactics);
  for (int i = 0; i < 4; ++i) {
    m_attackOrder[i] = SelectedRow(m_comboAttackOrder[i]) + 1;
    m_defenseOrder[i] = SelectedRow(m_comboDefendOrder[i]) + 1;
  }
  if (m_bBatch) {
    m_nHeroCount = static_cast<int>(m_batchIds.size());
  } else {
    m_batchIds.assign(1, m_nHeroId);
    m_nHeroCount = 1;
  }
  std::string ids;
  char piece[96];
  for (size_t i = 0; i < m_batchIds.size(); ++i) {
    std::snprintf(piece, sizeof piece, i + 1 < m_batchIds.size() ? "%d," : "%d", m_batchIds[i]);
    ids += piece;
  }
  const int* a = m_attackOrder;
  const int* o = m_defenseOrder;
  std::string body = "{\"ids\":[" + ids + "],";
  auto add = [&](int n) {
    if (n > 0) body.append(piece, std::min<size_t>(static_cast<size_t>(n), sizeof piece - 1));
  };
  add(std::snprintf(piece, sizeof piece, "\"type\":%d,", WeaveRequestType(m_nMode)));
  add(std::snprintf(piece, sizeof piece, "\"defensePolicy\":%d,", m_nDefensePolicy));
  add(std::snprintf(piece, sizeof piece, "\"defenseOrder\":[%d,%d,%d,%d],", o[0], o[1], o[2], o[3]));
  add(std::snprintf(piece, sizeof piece, "\"defenseTactics\":%d,", m_nDefenseTactics));
  add(std::snprintf(piece, sizeof piece, "\"attackPolicy\":%d,", m_nAttackPolicy));
  add(std::snprintf(piece, sizeof piece, "\"attackOrder\":[%d,%d,%d,%d],", a[0], a[1], a[2], a[3]));
  add(std::snprintf(piece, sizeof piece, "\"attackTactics\":%d }", m_nAttackTactics));
  getNetDataCenter()->SendOP(kOpTactics, body.c_str());
}

void CDlgadinsidebg::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::as::Int(reply, "op") != kOpResult || !jsonget::as::IsInt(reply, "op")) return;
  const Json::Value& err = jsonget::Member(reply, "errstr");
  if (err.isString()) ShowUsrAlertMsg_UTF8(err.asCString());
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  const Json::Value& ret = jsonget::Member(reply, "ret");
  if (!jsonget::as::IsInt(cop) || !jsonget::as::IsInt(ret)) return;
  if (jsonget::as::Int(cop) != kOpTactics || jsonget::as::Int(ret) != 0) return;
  char count[24];
  std::snprintf(count, sizeof count, "%d", m_nHeroCount);
  ShowUsrAlertMsg_UTF8((std::string(count) + getSysResManager()->GetIniString(57, 600, 78)).c_str());
  IUI* ui = GetUI();
  ui->SetShow(ui->CreateDialog(kDlgFrame, 0), false, false);
  if (m_nMode == kWeaveHero) ui->SetParam(ui->CreateDialog(kDlgEditor, 0), 405, HeroParam(1));
}
