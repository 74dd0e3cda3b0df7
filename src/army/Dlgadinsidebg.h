#pragma once
// The attack and defence tactics editor (dialog 171, inside the frame 170):
// the two policies as check boxes, the attack and defence orders as four
// combo boxes each, and the two tactics as combo boxes. It edits one hero's
// troop or, in a batch, several heroes' troops, and sends them (op 409).
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgadinsidebg : public CMyDialog {
 public:
  enum {
    IDD = 171,
    IDC_IMG_BG = 1001,
    IDC_IMG_PANE = 1002,
    IDC_CHECK_ATTACK = 1011,
    IDC_CHECK_DEFEND = 1013,
    IDC_COMBO_ATTACK_ORDER1 = 1019,  // 1019 to 1022
    IDC_COMBO_DEFEND_ORDER1 = 1027,  // 1027 to 1030
    IDC_CHECK_UNUSED = 1031,
    IDC_COMBO_ATTACK_TACTICS = 1033,
    IDC_COMBO_DEFEND_TACTICS = 1034,
  };
  static constexpr int kCaptions[8] = {1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
  enum { kOpTactics = 409, kOpResult = 104, kDlgFrame = 170, kDlgEditor = 168 };

  CDlgadinsidebg();

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;

  void SetHeroId(int id) { m_nHeroId = id; }
  void SetMode(int mode) { m_nMode = mode; }
  void SetFormation(int id) { m_nFormation = id; }
  void SetBatch(bool batch) { m_bBatch = batch; }
  void SetBatchHeroes(const std::vector<int>& ids);
  void SetDefaults();
  // Loads the troop's tactics from its reply 406; nothing without
  // "attackPolicy".
  void SetTroopJsonData(const Json::Value& reply);
  void SetAllComboBox();
  void SendNetData407();

  int Mode() const { return m_nMode; }
  bool Batch() const { return m_bBatch; }
  static int SelectedRow(const CCtrlComboBox& combo);
  static void SelectRow(CCtrlComboBox& combo, int row);

  CMyUIImage m_imgBg;
  CMyUIImage m_imgPane;
  CCtrlStatic m_stCaption[8];
  CCtrlCheckBox m_checkAttack;
  CCtrlCheckBox m_checkDefend;
  CCtrlCheckBox m_checkUnused;
  CCtrlComboBox m_comboAttackOrder[4];
  CCtrlComboBox m_comboDefendOrder[4];
  CCtrlComboBox m_comboAttackTactics;
  CCtrlComboBox m_comboDefendTactics;

 private:
  int m_nHeroId = 0;
  int m_nMode = 0;
  int m_nFormation = 0;
  bool m_bBatch = false;
  int m_nHeroCount = 1;
  int m_nAttackPolicy = 0;
  int m_nAttackTactics = 1;
  int m_nDefensePolicy = 0;
  int m_nDefenseTactics = 1;
  int m_attackOrder[4] = {2, 1, 3, 4};
  int m_defenseOrder[4] = {2, 1, 3, 4};
  std::vector<std::string> m_orderTexts;
  std::vector<std::string> m_tacticTexts;
  std::vector<int> m_batchIds;
  Json::Value m_json406;
};
