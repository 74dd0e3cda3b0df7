/*
 * Asks how many of an item to use and sends one request for that number. SetParam unpacks eight
 * ints from the opener, SetDisplayData stores them and fills the name, icon and description, and
 * the confirm click combines them with the count. The count lives only in the edit box:
 * DisplayUseNum writes it and GetUseNum reads it back, so typed text and the plus and minus
 * buttons share one value.
 */
#include "items/DlgUsePropBg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "core/Utf8Convert.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "items/BagItems.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

namespace {
constexpr int kTextOutOfRange = 60000202;  // the count's limits, after the table's "out of range"
}  // namespace

REGISTER_DIALOG(CDlgUsePropBg, CDlgUsePropBg::IDD);

void CDlgUsePropBg::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLEBAR, m_imgTitleBar);
  DDX_Control(data, IDC_IMG_ICONFRAME, m_imgIconFrame);
  DDX_Control(data, IDC_IMG_COUNT, m_imgCount);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_BTN_DECREASE, m_btnDecrease);
  DDX_Control(data, IDC_BTN_PLUS, m_btnPlus);
  DDX_Control(data, IDC_EDIT_COUNT, m_editCount);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgUsePropBg::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgUsePropBg::OnBtnCloseBtnClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgUsePropBg::OnBtnCancelBtnClick);
  m_btnDecrease.m_OnClick.bind(this, &CDlgUsePropBg::OnBtnDecreaseClick);
  m_btnPlus.m_OnClick.bind(this, &CDlgUsePropBg::OnBtnPlusClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgUsePropBg::OnBtnConfirmBtnClick);
}

bool CDlgUsePropBg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editDesc.m_bReadOnly = true;
  m_editDesc.m_bMultiLine = true;
  DisplayUseNum(1);
  return true;
}

void CDlgUsePropBg::SetParam(int code, void* data) {
  if (code != kCodeData || !data) return;
  const std::vector<int>& v = *static_cast<const std::vector<int>*>(data);
  // data is cast without a type check, so callers must pass a vector of int. One with fewer than
  // eight entries is ignored and the box keeps its former contents.
  if (v.size() < 8) return;
  SetDisplayData(v[0], v[1], v[2], v[3] != 0, v[4], v[5], v[6], v[7]);
}

void CDlgUsePropBg::SetDisplayData(int targetType, int bagItemId, int itemID, bool shopIcon, int maxCount, int kept1,
                                   int kept2, int targetId) {
  const int values[8] = {targetType, bagItemId, itemID, shopIcon ? 1 : 0, maxCount, kept1, kept2, targetId};
  // The values are copied, so the caller's vector need not outlive the call. The confirm click
  // later reads slot 0 as target kind, 1 as item id and 7 as target id.
  std::copy(values, values + 8, m_values);
  DisplayUseNum(1);
  ISysResManager* res = getSysResManager();
  m_stName.SetWindowTextWithUTF8(res->GetIniString(7, itemID, 1));
  // Shop icons need a lookup, while otherwise the item id is itself the frame number. A frame
  // outside the sprite leaves the picture as it was.
  const int picture = shopIcon ? res->GetShopItemIcon(itemID) : itemID;
  CMySprite* sprite = HeroSpriteOf(kBagSpriteItem);
  if (sprite && picture >= 0 && picture < sprite->GetFrameCount()) SetSpriteFrame(m_imgIcon, sprite, picture, true);
  // Clearing first keeps the previous item's description from staying in the box.
  m_editDesc.Clear();
  m_editDesc.ReplaceWithUTF8((std::string(res->GetIniString(57, 600, 9)) + res->GetIniString(7, itemID, 3)).c_str(),
                             0xFFFF00, 0, nullptr);
  m_editDesc.ReplaceWithUTF8(
      ("\n" + std::string(res->GetIniString(57, 600, 8)) + res->GetIniString(7, itemID, 2)).c_str(), 0x00FF00, 0,
      nullptr);
  // Brings the view back to the start of the text, wherever the last item's was scrolled.
  m_editDesc.SetViewPos({0, 0});
}

void CDlgUsePropBg::DisplayUseNum(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  m_editCount.SetWindowText(text);
}

// Text that does not begin with a number reads as 0, which the confirm click refuses.
int CDlgUsePropBg::GetUseNum() const {
  // Digits read the same in GB18030 as in UTF-8.
  return std::atoi(m_editCount.GetText().c_str());
}

void CDlgUsePropBg::OnBtnPlusClick() {
  const int n = GetUseNum();
  // Also pulls a typed excess back: with a limit of 5, 4 becomes 5 and 9 becomes 5.
  DisplayUseNum(n < MaxCount() ? n + 1 : MaxCount());
}

void CDlgUsePropBg::OnBtnDecreaseClick() {
  const int n = GetUseNum();
  // Never goes below 1: 3 becomes 2, while 1 and 0 both give 1.
  DisplayUseNum(n - 1 > 0 ? n - 1 : 1);
}

void CDlgUsePropBg::OnBtnConfirmBtnClick() {
  const int n = GetUseNum();
  // Typed counts are first checked here. A refused one shows the allowed range and leaves the box
  // open for another try.
  if (n > MaxCount() || n <= 0) {
    ShowUsrAlertMsg_UTF8(
        FillFormat(HudText(kTextOutOfRange), {getSysResManager()->GetIniString(58, 7, 51), 1, MaxCount()}).c_str());
    return;
  }
  // Indexed by target kind, so the order must follow the kinds' values, and the range test below
  // has to come before the lookup.
  const char* formats[] = {"{\"id\":%d, \"args\":{\"num\":%d, \"heroID\":%d}}",
                           "{\"id\":%d, \"args\":{\"num\":%d, \"manorID\":%d}}",
                           "{\"id\":%d, \"args\":{\"num\":%d, \"queueID\":%d}}"};
  const int type = m_values[0];
  // A target of no known kind sends nothing: the server could not tell
  // what the item is used on.
  if (type < kTargetHero || type > kTargetQueue) {
    SetShow(false);
    return;
  }
  char body[256];
  // Item id 12, count 3 and hero 7 give {"id":12, "args":{"num":3, "heroID":7}}.
  std::snprintf(body, sizeof body, formats[type], m_values[1], n, m_values[7]);
  getNetDataCenter()->SendOP(kOpUseItem, body);
  // The box hides at once without waiting for the server's answer.
  SetShow(false);
}
