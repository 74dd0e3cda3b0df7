#include "items/DlgDropItem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgDropItem, CDlgDropItem::IDD);

void CDlgDropItem::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_IMG_COUNT, m_imgCount);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_BTN_DECREASE, m_btnDecrease);
  DDX_Control(data, IDC_EDIT_COUNT, m_editCount);
  DDX_Control(data, IDC_BTN_INCREASE, m_btnIncrease);
  DDX_Control(data, IDC_BTN_SURE, m_btnSure);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgDropItem::BindEvent() {
  m_btnDecrease.m_OnClick.bind(this, &CDlgDropItem::OnBtndecreaseClick);
  m_btnIncrease.m_OnClick.bind(this, &CDlgDropItem::OnBtnincreaseClick);
  m_btnSure.m_OnClick.bind(this, &CDlgDropItem::OnBtnsureClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgDropItem::OnBtncancelClick);
  m_editCount.m_OnTextChanged.bind(this, &CDlgDropItem::OnCountTyped);
}

bool CDlgDropItem::OnInitDialog() {
  CMyDialog::OnInitDialog();
  ShowCount();
  return true;
}

const char* CDlgDropItem::Int2Char(int value) {
  std::snprintf(m_szNumber, sizeof m_szNumber, "%d", value);
  return m_szNumber;
}

int CDlgDropItem::MostPieces() const { return std::max(1, m_item.num); }

void CDlgDropItem::ShowCount() {
  m_bShowing = true;
  m_editCount.SetWindowText(Int2Char(m_nCount));
  m_bShowing = false;
  ShowSteps();
}

void CDlgDropItem::ShowSteps() {
  // A step past either end would leave what can be dropped.
  m_btnDecrease.SetStatus(m_nCount > 1 ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  m_btnIncrease.SetStatus(m_nCount < MostPieces() ? enSTATUS_NORMAL : enSTATUS_DISABLED);
}

void CDlgDropItem::SetParam(int code, void* data) {
  if (code != kCodeItem || !data) return;
  m_item = *static_cast<const bag_items*>(data);
  m_nCount = 1;
  // The number pad keeps to the same bounds as the steps.
  m_editCount.SetMinValue(1);
  m_editCount.SetMaxValue(MostPieces());
  ShowCount();
  CMySprite* sprite = HeroSpriteOf(m_item.isEquip ? kBagSpriteEquip : kBagSpriteItem);
  const int picture = m_item.isEquip ? m_item.itemID : m_item.iconFrame;
  if (sprite && picture >= 0 && picture < sprite->GetFrameCount()) SetSpriteFrame(m_imgIcon, sprite, picture, true);
}

void CDlgDropItem::ReadTypedCount() {
  // What the player typed counts as much as what the buttons stepped to,
  // brought within one piece and the pieces held; a field emptied keeps the
  // last count. Digits read the same in GB18030 as in ASCII.
  const std::string& text = m_editCount.GetText();
  if (text.empty()) return;
  m_nCount = std::max(1, std::min(std::atoi(text.c_str()), MostPieces()));
}

void CDlgDropItem::OnCountTyped() {
  if (m_bShowing || m_editCount.GetText().empty()) return;
  const int typed = std::atoi(m_editCount.GetText().c_str());
  ReadTypedCount();
  if (typed != m_nCount) {
    ShowCount();
  } else {
    ShowSteps();
  }
}

void CDlgDropItem::OnBtnincreaseClick() {
  ReadTypedCount();
  if (m_nCount < MostPieces()) ++m_nCount;
  ShowCount();
}

void CDlgDropItem::OnBtndecreaseClick() {
  ReadTypedCount();
  if (m_nCount > 1) --m_nCount;
  ShowCount();
}

void CDlgDropItem::OnBtnsureClick() {
  ReadTypedCount();
  char body[256];
  std::snprintf(body, sizeof body, "{\"id\":%d, \"num\":%d}", m_item.id, m_nCount);
  getNetDataCenter()->SendOP(kOpDropItem, body);
  SetVisible(false);
}
