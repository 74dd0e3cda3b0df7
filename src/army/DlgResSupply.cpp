#include "army/DlgResSupply.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "army/ArmyTroop.h"
#include "battle/BattleTroopLookup.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgResSupplyInside, CDlgResSupplyInside::IDD);
REGISTER_DIALOG(CDlgResSupply, CDlgResSupply::IDD);

namespace dlg_res_supply {

constexpr int kTextOneRound = 60000209;  // "%d round"

void SetPair(CCtrlStatic& label, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d", a, b);
  label.SetWindowText(text);
}

void SetEdit(CCtrlEdit& edit, int value) { edit.SetWindowText(std::to_string(value).c_str()); }

const bf_troops* TroopAt(int index) {
  const std::vector<bf_troops>& troops = Vela_GLOBAL_DATA::m_battleJson.field.troops;
  if (index < 0 || index >= static_cast<int>(troops.size())) return nullptr;
  return &troops[static_cast<size_t>(index)];
}

const SOLDIER_INFO* SoldierInfo(int soldierType) {
  auto it = Vela_GLOBAL_DATA::s_mapSoldierInfo.find(soldierType);
  return it == Vela_GLOBAL_DATA::s_mapSoldierInfo.end() ? nullptr : &it->second;
}

}  // namespace dlg_res_supply

// ---- dialog 205: the two sides

void CDlgResSupplyInside::DoDataExchange(void* data) {
  struct Ids {
    int flag, flagWord, face, hero, player, corps, icon, name, soldiers, edit, res0;
  };
  const Ids ids[2] = {{1003, 1068, 1005, 1007, 1009, 1011, 1022, 1023, 1024, 1063, 1075},
                      {1012, 1069, 1014, 1016, 1018, 1020, 1036, 1037, 1038, 1084, 1079}};
  Side* sides[2] = {&m_left, &m_right};
  for (int s = 0; s < 2; ++s) {
    Side& side = *sides[s];
    DDX_Control(data, ids[s].flag, side.flag);
    DDX_Control(data, ids[s].flagWord, side.flagWord);
    DDX_Control(data, ids[s].face, side.face);
    DDX_Control(data, ids[s].hero, side.hero);
    DDX_Control(data, ids[s].player, side.player);
    DDX_Control(data, ids[s].corps, side.corps);
    DDX_Control(data, ids[s].icon, side.soldierIcon);
    DDX_Control(data, ids[s].name, side.soldierName);
    DDX_Control(data, ids[s].soldiers, side.soldiers);
    DDX_Control(data, ids[s].edit, side.soldierEdit);
    for (int i = 0; i < 4; ++i) DDX_Control(data, ids[s].res0 + i, side.resEdit[i]);
  }
  DDX_Control(data, IDC_SLIDER_SOLDIERS, m_sldSoldiers);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_SLIDER_RES0 + i, m_sldRes[i]);
  DDX_Control(data, IDC_BTN_SWAP, m_btnSwap);
  DDX_Control(data, 1040, m_stSoldiersCaption);
}

void CDlgResSupplyInside::BindEvent() {
  m_sldSoldiers.m_OnValueChanged.bind(this, &CDlgResSupplyInside::OnSoldierSlider);
  m_sldRes[0].m_OnValueChanged.bind(this, &CDlgResSupplyInside::OnResSlider0);
  m_sldRes[1].m_OnValueChanged.bind(this, &CDlgResSupplyInside::OnResSlider1);
  m_sldRes[2].m_OnValueChanged.bind(this, &CDlgResSupplyInside::OnResSlider2);
  m_sldRes[3].m_OnValueChanged.bind(this, &CDlgResSupplyInside::OnResSlider3);
  m_btnSwap.m_OnClick.bind(this, &CDlgResSupplyInside::OnBtnswapClick);
}

void CDlgResSupplyInside::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::as::IsInt(reply, "op") && jsonget::as::Int(reply, "op") == CDlgResSupply::kOpLimitsReply) {
    m_json910 = reply;
  }
}

int CDlgResSupplyInside::SoldierMax() const { return jsonget::as::Int(m_json910, "soldierMax"); }
int CDlgResSupplyInside::TargetSoldierMax() const { return jsonget::as::Int(m_json910, "targetSoldierMax"); }

int CDlgResSupplyInside::EditValue(const CCtrlEdit& edit) { return std::atoi(edit.GetText().c_str()); }

void CDlgResSupplyInside::SetUp(int troopId, int targetId) {
  m_swapped = false;
  m_troopId = troopId;
  m_targetId = targetId;
  const std::vector<bf_troops>& troops = Vela_GLOBAL_DATA::m_battleJson.field.troops;
  for (size_t i = 0; i < troops.size(); ++i) {
    if (troops[i].troopID == troopId) {
      FillSide(m_left, troops[i], SoldierMax());
      m_leftIndex = static_cast<int>(i);
    }
    if (troops[i].troopID == targetId) {
      FillSide(m_right, troops[i], TargetSoldierMax());
      m_rightIndex = static_cast<int>(i);
    }
  }
  FillControls();
}

void CDlgResSupplyInside::FillSide(Side& side, const bf_troops& troop, int limit) {
  namespace d = dlg_res_supply;
  auto nation = Vela_GLOBAL_DATA::s_mapNation.find(troop.nationID);
  if (nation != Vela_GLOBAL_DATA::s_mapNation.end()) {
    SetBattleAtlasFrame(side.flag, kAtlasFlag, nation->second.iFlag);
    SetBattleAtlasFrame(side.flagWord, kAtlasFlagWord, nation->second.iFlagWord);
  }
  SetBattleAtlasFrame(side.face, kAtlasFace, troop.faceID);
  side.hero.SetWindowTextWithUTF8(BattleWideText(troop.heroName).c_str());
  side.player.SetWindowTextWithUTF8(BattleWideText(troop.playerName).c_str());
  side.corps.SetWindowTextWithUTF8(BattleWideText(troop.corpsName).c_str());
  SetBattleAtlasFrame(side.soldierIcon, kAtlasSoldier, troop.soldierType);
  side.soldierName.SetWindowTextWithUTF8(BattleSoldierName(troop.soldierType).c_str());
  d::SetEdit(side.soldierEdit, troop.soldierNum);
  d::SetPair(side.soldiers, troop.soldierNum, limit);
  for (int i = 0; i < 4; ++i) d::SetEdit(side.resEdit[i], troop.res[i]);
}

void CDlgResSupplyInside::SetRange(CCtrlSlider& slider, int left, int right) {
  const int sum = left + right;
  if (sum > 0) {
    slider.m_nMin = 0;
    slider.m_nMax = sum;
  }
  slider.SetValue(0);
  slider.SetValue(left);
}

void CDlgResSupplyInside::FillControls() {
  namespace d = dlg_res_supply;
  const bf_troops* left = d::TroopAt(m_leftIndex);
  const bf_troops* right = d::TroopAt(m_rightIndex);
  if (!left || !right) return;
  const bool sameOwner = left->ownerID == right->ownerID;
  const bool sameType = left->soldierType == right->soldierType;
  m_btnSwap.SetVisible(sameOwner && !sameType);
  m_sldSoldiers.SetVisible(sameOwner && sameType);
  const bool typed = sameOwner && sameType;
  m_left.soldierEdit.m_bReadOnly = !typed;
  m_right.soldierEdit.m_bReadOnly = !typed;
  if (typed) SetRange(m_sldSoldiers, EditValue(m_left.soldierEdit), EditValue(m_right.soldierEdit));
  for (int i = 0; i < 4; ++i) {
    // Troops of two owners trade only crop; its slider divides both sides'
    // crop like the others.
    const bool shown = sameOwner || i == 3;
    m_sldRes[i].SetVisible(shown);
    if (shown) SetRange(m_sldRes[i], EditValue(m_left.resEdit[i]), EditValue(m_right.resEdit[i]));
  }
}

void CDlgResSupplyInside::ResMoved(int resource, int value) {
  namespace d = dlg_res_supply;
  d::SetEdit(m_left.resEdit[resource], value);
  d::SetEdit(m_right.resEdit[resource], m_sldRes[resource].m_nMax - value);
  m_changed = true;
}

void CDlgResSupplyInside::OnSoldierSlider(unsigned, long value) {
  namespace d = dlg_res_supply;
  int v = static_cast<int>(value);
  const int most = m_sldSoldiers.m_nMax;
  if (v > SoldierMax()) v = SoldierMax();
  if (most - v > TargetSoldierMax()) v = most - TargetSoldierMax();
  d::SetEdit(m_left.soldierEdit, v);
  d::SetEdit(m_right.soldierEdit, most - v);
  d::SetPair(m_left.soldiers, v, SoldierMax());
  d::SetPair(m_right.soldiers, most - v, TargetSoldierMax());
  m_changed = true;
}

void CDlgResSupplyInside::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                            const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  if (!IsTapUp()) return;
  const int typed = EditValue(m_left.soldierEdit);
  if (typed != m_sldSoldiers.GetValue()) m_sldSoldiers.SetValue(typed);
}

void CDlgResSupplyInside::OnBtnswapClick() {
  namespace d = dlg_res_supply;
  const bf_troops* left = d::TroopAt(m_leftIndex);
  const bf_troops* right = d::TroopAt(m_rightIndex);
  if (!left || !right) return;
  const bf_troops* refused[2] = {nullptr, nullptr};
  if (TargetSoldierMax() < left->soldierNum) {
    refused[0] = left;
    refused[1] = right;
  } else if (SoldierMax() < right->soldierNum) {
    refused[0] = right;
    refused[1] = left;
  }
  if (refused[0]) {
    std::string text;
    getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
        kSwapText, {BattleWideText(refused[0]->heroName), BattleWideText(refused[1]->heroName)}, text);
    ShowUsrAlertMsg_UTF8(text.c_str());
    return;
  }
  const bf_troops leftTroop = *left, rightTroop = *right;
  FillSide(m_left, rightTroop, SoldierMax());
  FillSide(m_right, leftTroop, TargetSoldierMax());
  std::swap(m_leftIndex, m_rightIndex);
  FillControls();
  m_changed = true;
  m_swapped = !m_swapped;
}

// ---- dialog 204: the frame

void CDlgResSupply::DoDataExchange(void* data) {
  const int images[5] = {1001, 1003, 1005, 1007, 1008};
  for (int i = 0; i < 5; ++i) DDX_Control(data, images[i], m_img[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_LEFT_LOAD, m_stLeftLoad);
  DDX_Control(data, IDC_RIGHT_LOAD, m_stRightLoad);
  DDX_Control(data, IDC_LEFT_DAYS, m_stLeftDays);
  DDX_Control(data, IDC_RIGHT_DAYS, m_stRightDays);
  const int texts[5] = {1006, 1009, 1011, 1013, 1015};
  for (int i = 0; i < 5; ++i) DDX_Control(data, texts[i], m_stText[i]);
  DDX_Control(data, IDC_SIDES, m_dlgSides);
}

void CDlgResSupply::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgResSupply::OnBtncloseClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgResSupply::OnBtnconfirmClick);
}

void CDlgResSupply::SetParam(int code, void* data) {
  if (code == 0) {
    m_troopId = HeroParamInt(data);
  } else if (code == 1) {
    m_targetId = HeroParamInt(data);
    char body[128];
    std::snprintf(body, sizeof body, "{\"troopID\":%d,\"targetID\":%d}", m_troopId, m_targetId);
    getNetDataCenter()->SendOP(kOpLimits, body);
  }
}

void CDlgResSupply::ShowDays(CCtrlStatic& label, int crop, int soldiers, int soldierType) {
  const char* unit = getSysResManager()->GetIniString(57, 213, 1);
  const SOLDIER_INFO* info = dlg_res_supply::SoldierInfo(soldierType);
  const std::optional<int> rounds = CropRounds(crop, soldiers, info ? info->dConsume : 0.0);
  std::string text;
  if (soldiers < 1) {
    text = "0";
  } else if (!rounds) {
    // No known consumption: the crop's rounds cannot be told.
    text = "--";
  } else {
    const int days = *rounds;
    if (days == 1) {
      // One round takes the singular word.
      label.SetWindowTextWithUTF8(FillNumbers(HudText(dlg_res_supply::kTextOneRound), {1}).c_str());
      return;
    }
    text = std::to_string(days);
  }
  label.SetWindowTextWithUTF8((text + unit).c_str());
}

void CDlgResSupply::newNetPackage(void* packet) {
  namespace d = dlg_res_supply;
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!jsonget::as::IsInt(reply, "op") || jsonget::as::Int(reply, "op") != kOpLimitsReply) return;
  m_swapped = false;
  m_dlgSides.SetUp(m_troopId, m_targetId);
  m_leftCapacity = jsonget::as::Int(reply, "carryMax");
  m_rightCapacity = jsonget::as::Int(reply, "targetCarryMax");
  const std::vector<bf_troops>& troops = Vela_GLOBAL_DATA::m_battleJson.field.troops;
  for (size_t i = 0; i < troops.size(); ++i) {
    const bf_troops& t = troops[i];
    const int carried = HeldInt(int64_t{t.res[3]} + t.res[0] + t.res[1] + t.res[2]);
    if (t.troopID == m_troopId) {
      m_leftCarried = carried;
      m_leftIndex = static_cast<int>(i);
    }
    if (t.troopID == m_targetId) {
      m_rightCarried = carried;
      m_rightIndex = static_cast<int>(i);
    }
  }
  d::SetPair(m_stLeftLoad, m_leftCarried, m_leftCapacity);
  d::SetPair(m_stRightLoad, m_rightCarried, m_rightCapacity);
  if (const bf_troops* left = d::TroopAt(m_leftIndex)) {
    ShowDays(m_stLeftDays, left->res[3], left->soldierNum, left->soldierType);
  }
  if (const bf_troops* right = d::TroopAt(m_rightIndex)) {
    ShowDays(m_stRightDays, right->res[3], right->soldierNum, right->soldierType);
  }
}

void CDlgResSupply::Redraw() {
  namespace d = dlg_res_supply;
  if (!m_dlgSides.IsChanged()) return;
  if (m_dlgSides.IsSwapped() != m_swapped) {
    m_swapped = m_dlgSides.IsSwapped();
    std::swap(m_leftIndex, m_rightIndex);
    std::swap(m_leftCapacity, m_rightCapacity);
  }
  m_dlgSides.ClearChanged();
  struct SideView {
    int index;
    CDlgResSupplyInside::Side& side;
    int& capacity;
    CCtrlStatic& load;
    CCtrlStatic& days;
  };
  SideView views[2] = {{m_leftIndex, m_dlgSides.m_left, m_leftCapacity, m_stLeftLoad, m_stLeftDays},
                       {m_rightIndex, m_dlgSides.m_right, m_rightCapacity, m_stRightLoad, m_stRightDays}};
  for (SideView& v : views) {
    const bf_troops* troop = d::TroopAt(v.index);
    if (!troop) continue;
    const int soldiers = CDlgResSupplyInside::EditValue(v.side.soldierEdit);
    if (const SOLDIER_INFO* info = d::SoldierInfo(troop->soldierType)) {
      v.capacity = HeldIntOfReal(info->dCarry * soldiers * troop->carryFactor);
    }
    int carried = 0;
    for (const CCtrlEdit& edit : v.side.resEdit) carried += CDlgResSupplyInside::EditValue(edit);
    d::SetPair(v.load, carried, v.capacity);
    ShowDays(v.days, CDlgResSupplyInside::EditValue(v.side.resEdit[3]), soldiers, troop->soldierType);
  }
}

void CDlgResSupply::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  Redraw();
}

std::string CDlgResSupply::BuildSupplyRequest() const {
  const bf_troops* t = dlg_res_supply::TroopAt(m_dlgSides.LeftIndex());
  const CDlgResSupplyInside::Side& left = m_dlgSides.m_left;
  int diff[5] = {0, 0, 0, 0, 0};
  if (t) {
    for (int i = 0; i < 4; ++i) diff[i] = t->res[i] - CDlgResSupplyInside::EditValue(left.resEdit[i]);
    diff[4] = t->soldierNum - CDlgResSupplyInside::EditValue(left.soldierEdit);
  }
  char body[512];
  std::snprintf(body, sizeof body,
                "{\"op\":905,\"troopID\":%d,\"targetID\":%d,\"resource\":[%d,%d,%d,%d,%d],\"exchangeTroop\":%s}",
                m_troopId, m_targetId, diff[0], diff[1], diff[2], diff[3], diff[4],
                m_dlgSides.IsSwapped() ? "true" : "false");
  return body;
}

void CDlgResSupply::OnBtnconfirmClick() {
  getNetDataCenter()->SendOP(kOpSupply, BuildSupplyRequest().c_str());
  SetShow(false);
}
