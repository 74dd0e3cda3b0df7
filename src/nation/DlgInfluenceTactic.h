/*
 * Declares the editor's control ids, request codes and preset methods. A caller that amends a
 * notice sets the action and fills the inputs through the setters, and the issue button then sends
 * what the controls hold. Order matters: Reset wipes the presets, and the ticked start cities are
 * read when the target's entrances are shown, so SetFromCitiesChecked belongs between Reset and
 * SetDestInfo. The controls are public, while the target and its slots change only through the
 * methods.
 */
#pragma once
// The tactic editor (dialog 289): adds or amends a strategy notice. The
// target city is typed by name or picked on the world map; up to three
// neighbouring cities, offered from the city's entrance list, are where the
// arrow starts. One instance keeps its inputs between openings.
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgInfluenceTactic : public CMyDialog {
 public:
  enum {
    IDD = 289,
    IDC_IMG_BG = 1001,
    IDC_BTN_HELP = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_IMG_PANEL = 1005,
    IDC_BTN_CLOSE = 1006,
    IDC_STATIC_LABEL1 = 1007,  // ... 1010
    IDC_IMG_RULE = 1011,
    IDC_EDIT_CITY = 1012,
    IDC_COMBO_ICON = 1013,
    // The three start boxes must keep consecutive ids, because DoDataExchange binds them as
    // IDC_CHK_FROM1 + i.
    IDC_CHK_FROM1 = 1014,  // ... 1016
    IDC_CHK_ARROW0 = 1020,
    IDC_CHK_ARROW1 = 1021,
    IDC_STATIC_LABEL5 = 1022,
    IDC_STATIC_LABEL6 = 1023,
    IDC_IMG_DESC = 1024,
    IDC_EDIT_DESC = 1025,
    IDC_BTN_ISSUE = 1026,
    IDC_BTN_CHOOSE = 1027,
    IDC_STATIC_LABEL7 = 1028,
    IDC_COMBO_DROIT = 1029,
  };
  // 503 asks for a city's entrances and 504 is its answer. 1171 carries both adding and amending,
  // told apart by the action field.
  enum { kOpEdit = 1171, kOpEntrances = 503, kOpEntrancesReply = 504 };
  enum { kActionAdd = 0, kActionAmend = 1 };
  enum { kTextNoCity = 57040023, kTextIcon0 = 54210001, kTextDroit1 = 28000202 };
  // kIcons and kDroits are the numbers of combo entries created in OnInitDialog. kSlots sizes the
  // box and slot arrays and is also the entrance count at which a city record is used without
  // asking the server.
  enum { kIcons = 4, kDroits = 8, kSlots = 3, kSceneWorld = 1, kDlgNation = 263 };
  // SetParam codes: 233 starts afresh with a given city, while 110 brings a city picked on the map
  // and keeps the other inputs. kCodePick goes the other way, from here to the world scene.
  static constexpr int kCodeCity = 233;
  static constexpr int kCodePicked = 110;
  static constexpr int kCodePick = 0;

  ~CDlgInfluenceTactic() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void SetCurActionType(int action) { m_nAction = action; }
  int CurActionType() const { return m_nAction; }
  void Reset();
  // Only remembers the ids. Boxes already on screen do not change until the candidates are shown
  // again.
  void SetFromCitiesChecked(const std::vector<int>& ids) { m_vecChecked = ids; }
  void SetDescInfo(const char* utf8);
  void SetDestInfo(int cityId, const std::string& name);
  void SetArrowType(int type);
  void SetDroit(int droit);
  void SetIcon(int icon);

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnHelpClick() {}
  void OnBtnIssueClick();
  void OnBtnChooseClick();
  void OnChkArrow0Click();
  void OnChkArrow1Click();

  int TargetCity() const { return m_nTargetCity; }
  // Gives -1 both for an empty slot and for an index outside 0 to 2.
  int SlotCity(int slot) const { return slot >= 0 && slot < kSlots ? m_nSlots[slot] : -1; }
  // The request Issue sends.
  std::string IssueBody() const;

  CMyUIImage m_imgBg;
  CMyUIButton m_btnHelp;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgPanel;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stLabels[7];  // 1007 to 1010, 1022, 1023, 1028
  CMyUIImage m_imgRule;
  CCtrlEdit m_editCity;
  CCtrlComboBox m_comboIcon;
  CCtrlCheckBox m_chkFrom[kSlots];
  CCtrlCheckBox m_chkArrow0;
  CCtrlCheckBox m_chkArrow1;
  CMyUIImage m_imgDesc;
  CCtrlEdit m_editDesc;
  CMyUIButton m_btnIssue;
  CMyUIButton m_btnChoose;
  CCtrlComboBox m_comboDroit;

 private:
  void SetTargetCity(int cityId, const std::string& name);
  void ShowCandidates(const std::vector<int>& ids);
  void OnEntrances(const Json::Value& reply);
  void OnCityTyped();
  static int ComboRow(CCtrlComboBox& combo);
  static void SelectComboRow(CCtrlComboBox& combo, int row);

  int m_nAction = kActionAdd;
  // -1 means that no city is chosen, and Issue then shows an alert instead of sending.
  int m_nTargetCity = -1;
  // City id behind each start box, in the same order as m_chkFrom, with -1 where no city is
  // offered.
  int m_nSlots[kSlots] = {-1, -1, -1};
  // City ids to tick when they turn up among the candidates. The player's own clicks are not
  // written back here.
  std::vector<int> m_vecChecked;
};
