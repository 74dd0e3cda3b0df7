#include "items/DlgDropItem.h"

#include <cstdio>
#include <cstdlib>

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

void CDlgDropItem::ShowCount() { m_editCount.SetWindowText(Int2Char(m_nCount)); }

void CDlgDropItem::SetParam(int code, void* data) {
  if (code != kCodeItem || !data) return;
  m_item = *static_cast<const bag_items*>(data);
  m_nCount = 1;
  ShowCount();
  CMySprite* sprite = HeroSpriteOf(m_item.isEquip ? kBagSpriteEquip : kBagSpriteItem);
  const int picture = m_item.isEquip ? m_item.itemID : m_item.iconFrame;
  if (sprite && picture >= 0 && picture < sprite->GetFrameCount()) SetSpriteFrame(m_imgIcon, sprite, picture, true);
}

void CDlgDropItem::ReadTypedCount() {
  // What the player typed counts as much as what the buttons stepped to;
  // digits read the same in GB18030 as in ASCII.
  const int typed = std::atoi(m_editCount.GetText().c_str());
  m_nCount = typed < 0 ? 0 : typed;
}

void CDlgDropItem::OnBtnincreaseClick() {
  ReadTypedCount();
  ++m_nCount;
  ShowCount();
}

void CDlgDropItem::OnBtndecreaseClick() {
  ReadTypedCount();
  m_nCount = m_nCount - 1 <= 0 ? 0 : m_nCount - 1;
  ShowCount();
}

void CDlgDropItem::OnBtnsureClick() {
  ReadTypedCount();
  char body[256];
  std::snprintf(body, sizeof body, "{\"id\":%d, \"num\":%d}", m_item.id, m_nCount);
  getNetDataCenter()->SendOP(kOpDropItem, body);
  SetVisible(false);
}
