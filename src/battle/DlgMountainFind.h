#pragma once
// The mountain's treasure search tab (dialog 129): the treasures to search
// for in a drop-down list, the city's idle heroes; confirm asks, then sends
// the chosen hero to search for the chosen treasure and shows what was
// found.
#include <json/json.h>

#include <string>
#include <vector>

#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

struct CASTLE_TREASURE_ITEM {
  std::string name;  // UTF-8
  int num = 0;       // a search needs one
  int recordID = 0;
  int itemID = 0;
};

class CDlgMountain_Find : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 129,
    IDC_ST_1001 = 1001,
    IDC_COMBO_TREASURES = 1002,
    IDC_IMG_1003 = 1003,
    IDC_ST_INDEX = 1004,
    IDC_ST_1005 = 1005,
    IDC_LIST_HEROES = 1006,
  };
  enum { kCodeCity = 0, kCodeConfirm = 1 };
  enum { kOpTreasures = 651, kOpTreasuresReply = 652, kOpSearch = 653, kOpSearchReply = 654, kOpHeroList = 402 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;
  void OnSelChange();

  int GetCityID() const { return m_nCityID; }
  const std::vector<CASTLE_TREASURE_ITEM>& Treasures() const { return m_vecTreasures; }
  // The chosen treasure's index, -1 when none is chosen.
  int SelectedTreasure() const;

  CCtrlStatic m_st1001;
  CCtrlComboBox m_comboTreasures;
  CMyUIImage m_img1003;
  CCtrlStatic m_stIndex;
  CCtrlStatic m_st1005;
  CMyListCtrl m_listHeroes;

 private:
  // The chosen treasure when it can be searched for and a hero is chosen,
  // with that hero's id.
  const CASTLE_TREASURE_ITEM* Searchable(int& heroId) const;
  void OnTreasures(const Json::Value& reply);
  void OnFound(const Json::Value& reply);

  int m_nCityID = 0;
  std::vector<CASTLE_TREASURE_ITEM> m_vecTreasures;
};
