/*
 * Shows one page of goods in twelve cells and keeps two records per filled cell, one for buying
 * and one for the tip. SetCtlProp fills a cell and both records; ClearMapBuyRes must run before a
 * new page is filled. Pressing an icon looks up the tip record and shows the tip, releasing it
 * starts m_tipTimer, and the paint method hides the tip when the time is up. A buy button passes
 * its cell's record to the purchase box.
 */
#include "items/Dlgshopinside.h"

#include <cstdio>

#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgshopinside, CDlgshopinside::IDD);

namespace dlg_shop_inside {

constexpr unsigned kYellow = 0xFFFF00;
constexpr unsigned kGreen = 0x00FF00;

}  // namespace dlg_shop_inside

void CDlgshopinside::DoDataExchange(void* data) {
  // Each kind of control has a block of twelve consecutive ids, so icon 3 has id 1025 + 3 = 1028.
  // More cells than twelve would run into the next block.
  for (int k = 0; k < kCells; ++k) {
    DDX_Control(data, IDC_IMG_BG + k, m_imgBg[k]);
    DDX_Control(data, IDC_IMG_FRAME + k, m_imgFrame[k]);
    DDX_Control(data, IDC_IMG_ICON + k, m_imgIcon[k]);
    DDX_Control(data, IDC_STATIC_NAME + k, m_stName[k]);
    DDX_Control(data, IDC_STATIC_LABEL + k, m_stLabel[k]);
    DDX_Control(data, IDC_STATIC_PRICE + k, m_stPrice[k]);
    DDX_Control(data, IDC_BTN_BUY + k, m_btnBuy[k]);
    DDX_Control(data, IDC_IMG_MARK + k, m_imgMark[k]);
  }
}

void CDlgshopinside::BindEvent() {
  for (int k = 0; k < kCells; ++k) m_btnBuy[k].m_OnClick.bind([this, k] { OnBtnbuyClick(k); });
}

bool CDlgshopinside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  return true;
}

void CDlgshopinside::SetCtlVisProp(int index, bool show) {
  if (index < 0 || index >= kCells) return;
  // The background picture is left out on purpose of this list, so an empty cell still shows it.
  CWndObject* cell[] = {&m_imgFrame[index], &m_imgIcon[index],  &m_stName[index], &m_stLabel[index],
                        &m_stPrice[index], &m_btnBuy[index], &m_imgMark[index]};
  for (CWndObject* control : cell) control->SetVisible(show);
}

void CDlgshopinside::SetAllCtlVisProp(bool show) {
  for (int k = 0; k < kCells; ++k) SetCtlVisProp(k, show);
}

bool CDlgshopinside::IsCellShown(int index) const {
  if (index < 0 || index >= kCells) return false;
  return m_imgIcon[index].IsVisible() && m_btnBuy[index].IsVisible() && m_stName[index].IsVisible();
}

// The records are stored with emplace, which keeps an existing entry. Without this call before a
// refill, a cell would draw the new goods but still buy and describe the old ones.
void CDlgshopinside::ClearMapBuyRes() {
  m_buy.clear();
  m_tips.clear();
}

// Takes the cell number from 1, while TipRecord takes the index from 0. The pointer leads into the
// map and is valid only until ClearMapBuyRes.
const s_buy_res* CDlgshopinside::BuyRecord(int n) const {
  const auto it = m_buy.find(n);
  return it == m_buy.end() ? nullptr : &it->second;
}

const CDlgshopinside::s_tip_string* CDlgshopinside::TipRecord(int index) const {
  const auto it = m_tips.find(index);
  return it == m_tips.end() ? nullptr : &it->second;
}

bool CDlgshopinside::SetCtlProp(int index, int itemID, bool isEquip, int iconTag, int id, int price,
                                const std::string& name) {
  if (index < 0 || index >= kCells) return false;
  ISysResManager* res = getSysResManager();
  // For equipment the item id is itself the frame number; other goods look theirs up.
  const int frame = isEquip ? itemID : res->GetShopItemIcon(itemID);
  // An icon the sprite lacks leaves the cell without a picture.
  if (!ShowShopIcon(m_imgIcon[index], itemID, isEquip)) m_imgIcon[index].SetImage(nullptr, {0, 0, 0, 0}, true);
  const std::string priceText = FillNumbers(res->GetIniString(57, 600, 52), {price});
  char shown[32];
  std::snprintf(shown, sizeof shown, "%s", priceText.c_str());

  s_buy_res buy;
  buy.itemID = itemID;
  buy.id = id;
  buy.iconTag = iconTag;
  buy.price = price;
  buy.name = name;
  buy.isEquip = isEquip;
  // Buy records are filed under the cell number: index 0 is stored as 1, matching the index + 1
  // that OnBtnbuyClick passes on.
  m_buy.emplace(index + 1, buy);
  s_tip_string tip;
  tip.iconFrame = frame;
  tip.name = name;
  tip.tipText3 = res->GetIniString(7, itemID, 3);
  tip.tipText2 = res->GetIniString(7, itemID, 2);
  tip.isEquip = isEquip;
  m_tips.emplace(index, tip);

  // This shows every control of the cell, the mark included, so the mark's own visibility must be
  // set after it.
  SetCtlVisProp(index, true);
  m_stName[index].SetWindowTextWithUTF8(name.c_str());
  m_stPrice[index].SetWindowTextWithUTF8(shown);
  m_imgMark[index].SetVisible(iconTag != 0);
  if (iconTag != 0) {
    CMySprite* marks = HeroSpriteOf(kSpriteMark);
    // Tags count from 1 and frames from 0, so tag 3 draws frame 2. A tag outside the sprite
    // empties the picture, since the cell may still hold the mark of earlier goods.
    if (!marks || iconTag < 1 || iconTag > marks->GetFrameCount() ||
        !SetSpriteFrame(m_imgMark[index], marks, iconTag - 1, true)) {
      m_imgMark[index].SetImage(nullptr, {0, 0, 0, 0}, true);
    }
  }
  return true;
}

void CDlgshopinside::HideTip() { HideAndClearTip(m_tip); }

// Finds the cell by the address of its icon; -1 means the event came from another control.
int CDlgshopinside::GetImgCtlIndex(const CWndObject* image) const {
  for (int k = 0; k < kCells; ++k) {
    if (image == &m_imgIcon[k]) return k;
  }
  return -1;
}

void CDlgshopinside::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event == enREFEVENT_MOUSEDOWN) {
    m_tipTimer.Press();
    // The old tip goes first, so a press on something other than a filled cell's icon just closes
    // it.
    HideTip();
    const int index = GetImgCtlIndex(source);
    if (index < 0 || !TipRecord(index)) return;
    SetTipContent(index);
    m_tip.SetVisible(true);
    m_tip.BindToFront();
  } else if (event == enREFEVENT_MOUSEUP) {
    m_tipTimer.Release(TimeGetTime());
  }
}

void CDlgshopinside::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                       const K5_POS& view) {
  // The hide time is checked only while painting, so the tip closes at the first paint after it is
  // due.
  if (m_tipTimer.Due(TimeGetTime())) HideTip();
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}

void CDlgshopinside::SetTipContent(int index) {
  const s_tip_string* tip = TipRecord(index);
  if (!tip) return;
  ISysResManager* res = getSysResManager();
  // The tip is shared by all cells, so the last goods' text must go before the new one is written.
  m_tip.Clear();
  m_tip.NameLine().m_dwColor = dlg_shop_inside::kYellow;
  m_tip.NameLine().SetWindowTextWithUTF8(tip->name.c_str());
  m_tip.SecondLine().SetWindowTextWithUTF8("");
  m_tip.ReplaceWithUTF8((std::string(res->GetIniString(57, 600, 9)) + tip->tipText3).c_str(),
                        dlg_shop_inside::kYellow, 0, nullptr);
  m_tip.ReplaceWithUTF8(("\n" + std::string(res->GetIniString(57, 600, 8)) + tip->tipText2).c_str(),
                        dlg_shop_inside::kGreen, 0, nullptr);
  CMySprite* sprite = HeroSpriteOf(tip->isEquip ? kBagSpriteEquip : kBagSpriteItem);
  // A frame outside the sprite is not drawn, and the picture stays as Clear left it.
  if (sprite && tip->iconFrame >= 0 && tip->iconFrame < sprite->GetFrameCount()) {
    SetSpriteFrame(m_tip.Picture(), sprite, tip->iconFrame, true);
  }
}

void CDlgshopinside::PopupBuyDlg(int n) {
  IUI* ui = GetUI();
  // The box is created on first use and its handle kept; a value of 0 or less means there is none
  // yet.
  if (m_hPurchase <= 0) m_hPurchase = ui->CreateDialog(kDlgPurchase, 0);
  if (const s_buy_res* buy = BuyRecord(n)) {
    // The box is given the address of a member copy, not of the map entry, which ClearMapBuyRes
    // would destroy. The goods are passed before SetShow, so the box appears already filled.
    m_passed = *buy;
    ui->SetParam(m_hPurchase, 0, &m_passed);
  }
  ui->SetShow(m_hPurchase, true, true);
}
