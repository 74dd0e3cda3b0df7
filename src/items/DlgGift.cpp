/*
 * Runs the gift pack window from its opener's parameters to the paged list of what came out.
 * SetParam stores the pack's id, picture, held count and name, and the unseal button sends the id
 * with the open count to the server. The reply goes through newNetPackage to Parser1402, which
 * keeps the JSON, splits its items into pages and shows page 0. Page turns draw from that kept
 * reply without asking the server again. m_nCurPage has to be set before DisplayPageInfo runs,
 * because the page labels are written from it.
 */
#include "items/DlgGift.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "items/BagItems.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgGift, CDlgGift::IDD);

namespace dlg_gift {

// The integer travels in the pointer value itself, so data is not dereferenced and a null pointer
// reads as 0.
int ParamInt(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

// An entry's id: a JSON integer or a decimal number held as a text.
int EntryId(const Json::Value& entry) {
  const Json::Value& id = jsonget::Member(entry, "id");
  // atoi turns "42" into 42 and gives 0 for text that does not start with a number.
  if (id.isString()) return std::atoi(id.asCString());
  return jsonget::as::IsInt(id) ? jsonget::as::Int(id) : 0;
}

}  // namespace dlg_gift

void CDlgGift::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLEBAR, m_imgTitleBar);
  DDX_Control(data, IDC_IMG_ICONFRAME, m_imgIconFrame);
  DDX_Control(data, IDC_IMG_OPEN, m_imgOpen);
  DDX_Control(data, IDC_IMG_GAINED, m_imgGained);
  DDX_Control(data, IDC_IMG_SLOT0, m_imgSlot[0]);
  DDX_Control(data, IDC_IMG_SLOT1, m_imgSlot[1]);
  DDX_Control(data, IDC_IMG_SLOT2, m_imgSlot[2]);
  DDX_Control(data, IDC_IMG_PAGEBAR, m_imgPageBar);
  DDX_Control(data, IDC_IMG_GOFRAME, m_imgGoFrame);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_STATIC_TITLE_LABEL, m_stTitleLabel);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_HELD_LABEL, m_stHeldLabel);
  DDX_Control(data, IDC_STATIC_HELD, m_stHeld);
  DDX_Control(data, IDC_STATIC_OPEN_LABEL, m_stOpenLabel);
  DDX_Control(data, IDC_EDIT_OPEN, m_editOpen);
  DDX_Control(data, IDC_BTN_ALL, m_btnAll);
  DDX_Control(data, IDC_BTN_UNSEAL, m_btnUnseal);
  DDX_Control(data, IDC_IMG_ICON0, m_imgEntry[0]);
  DDX_Control(data, IDC_IMG_ICON1, m_imgEntry[1]);
  DDX_Control(data, IDC_IMG_ICON2, m_imgEntry[2]);
  DDX_Control(data, IDC_STATIC_COUNT0, m_stEntryCount[0]);
  DDX_Control(data, IDC_STATIC_COUNT1, m_stEntryCount[1]);
  DDX_Control(data, IDC_STATIC_COUNT2, m_stEntryCount[2]);
  DDX_Control(data, IDC_BTN_FIRSTPAGE, m_btnFirstPage);
  DDX_Control(data, IDC_BTN_LASTPAGE, m_btnLastPage);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_STATIC_GAINED_LABEL, m_stGainedLabel);
  DDX_Control(data, IDC_EDIT_PAGE, m_editPage);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
}

void CDlgGift::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgGift::OnBtnCloseClick);
  m_btnAll.m_OnClick.bind(this, &CDlgGift::OnBtnAllBtnClick);
  m_btnUnseal.m_OnClick.bind(this, &CDlgGift::OnBtnUnsealBtnClick);
  m_btnFirstPage.m_OnClick.bind(this, &CDlgGift::OnBtnFirstPageBtnClick);
  m_btnLastPage.m_OnClick.bind(this, &CDlgGift::OnBtnLastPageBtnClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgGift::OnBtnPreviousBtnClick);
  m_btnNext.m_OnClick.bind(this, &CDlgGift::OnBtnNextBtnClick);
  m_btnGo.m_OnClick.bind(this, &CDlgGift::OnBtnGOClick);
}

bool CDlgGift::OnInitDialog() {
  CMyDialog::OnInitDialog();
  ResetAllCtl();
  return true;
}

// The text lives in m_szNumber, so the next call overwrites it: use or copy the result before
// converting another number. The longest int, -2147483648, takes 12 bytes with its terminator and
// fits the 16.
const char* CDlgGift::Int2Char(int value) {
  std::snprintf(m_szNumber, sizeof m_szNumber, "%d", value);
  return m_szNumber;
}

void CDlgGift::SetParam(int code, void* data) {
  switch (code) {
    case kCodeId:
      m_nItemId = dlg_gift::ParamInt(data);
      ResetAllCtl();
      break;
    // The picture is looked up at once with the present m_bEquip, so an opener showing equipment
    // has to send kCodeEquip before kCodeIcon.
    case kCodeIcon:
      m_nIcon = dlg_gift::ParamInt(data);
      SetImgIcon(m_nIcon);
      break;
    // A new held count puts the open count back to 1, so a number left from an earlier pack does
    // not carry over.
    case kCodeHeld:
      m_nHeld = dlg_gift::ParamInt(data);
      m_stHeld.SetWindowText(Int2Char(m_nHeld));
      m_nOpen = 1;
      m_editOpen.SetWindowText(Int2Char(m_nOpen));
      break;
    case kCodeName:
      // Here data points to a std::string, unlike the integer codes; null keeps the name already
      // shown.
      if (!data) break;
      m_strTitle = *static_cast<const std::string*>(data);
      m_stName.SetWindowTextWithUTF8(m_strTitle.c_str());
      break;
    case kCodeEquip: m_bEquip = data != nullptr; break;
    default: break;
  }
}

// Valid pictures run from 0 to GetFrameCount() - 1. On a missing sprite or a picture outside that
// range it returns false before touching the icon.
bool CDlgGift::SetImgIcon(int picture) {
  CMySprite* sprite = HeroSpriteOf(m_bEquip ? kBagSpriteEquip : kBagSpriteItem);
  if (!sprite || picture < 0 || picture >= sprite->GetFrameCount()) return false;
  return SetSpriteFrame(m_imgIcon, sprite, picture, true);
}

void CDlgGift::OnBtnAllBtnClick() {
  m_nOpen = m_nHeld;
  m_editOpen.SetWindowText(Int2Char(m_nOpen));
}

// Changes nothing locally: the counts move when the reply reaches Parser1402. For id 12 and an
// open count of 3 the body is {"id":12, "args":{"num":3, "manorID":0, "heroID":0}}.
void CDlgGift::OnBtnUnsealBtnClick() {
  char body[256];
  std::snprintf(body, sizeof body, "{\"id\":%d, \"args\":{\"num\":%d, \"manorID\":0, \"heroID\":0}}", m_nItemId,
                m_nOpen);
  getNetDataCenter()->SendOP(kOpUseItem, body);
}

void CDlgGift::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  // The base class has already had the packet; a hidden window takes nothing from it for itself.
  if (!packet || !IsVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (op.isInt() && op.asInt() == kOpUseItemReply) Parser1402(reply);
}

bool CDlgGift::Parser1402(const Json::Value& reply) {
  // The copy is kept because later page turns read the entries from it, long after the caller's
  // reply may be gone.
  m_json1402 = reply;
  const Json::Value& items = jsonget::Member(m_json1402, "items");
  if (items.isNull()) return false;
  m_nHeld = jsonget::as::Int(reply, "num");
  m_stHeld.SetWindowText(Int2Char(m_nHeld));
  // The open count starts at 1 while packs are left and at 0 once they are used up.
  m_nOpen = m_nHeld > 0 ? 1 : 0;
  m_editOpen.SetWindowText(Int2Char(m_nOpen));
  // Items that are present but not an array count as no entries.
  const int total = items.isArray() ? static_cast<int>(items.size()) : 0;
  m_nPageCount = SplitPages(m_pages, kPerPage, total);
  m_nCurPage = 0;
  DisplayPageInfo(0);
  return true;
}

// Blanks the entry slots and page texts only; the pack's name, icon and counts and the current
// page number stay.
void CDlgGift::ResetAllCtl() {
  for (int slot = 0; slot < kPerPage; ++slot) {
    ClearSpriteFrame(m_imgEntry[slot]);
    m_stEntryCount[slot].SetWindowText("");
  }
  m_stPage.SetWindowText("0/0");
  m_editPage.SetWindowText("0");
}

// Resetting comes first, so a page outside the list leaves empty slots and "0/0" and returns
// false.
bool CDlgGift::DisplayPageInfo(int page) {
  ResetAllCtl();
  if (page < 0 || page >= m_nPageCount || page >= static_cast<int>(m_pages.size())) return false;
  const Json::Value& items = jsonget::Member(m_json1402, "items");
  int slot = 0;
  // x and y are the first and last entry index, both included: a page holding 3 and 5 shows
  // entries 3, 4 and 5 in slots 0, 1 and 2.
  for (int i = m_pages[page].x; i <= m_pages[page].y && slot < kPerPage; ++i) {
    if (!items.isArray() || i >= static_cast<int>(items.size())) return false;
    const Json::Value& entry = items[i];
    const int id = dlg_gift::EntryId(entry);
    const int num = jsonget::as::Int(entry, "num");
    const int type = jsonget::as::Int(entry, "type");
    const bool equipment = jsonget::Member(entry, "equipment").isObject();
    // For an entry with an equipment object the id is itself the frame number; other ids are
    // translated to a frame by the resource manager.
    const int picture = equipment ? id : getSysResManager()->GetShopItemIcon(id);
    CMySprite* sprite = HeroSpriteOf(type == 2 ? kBagSpriteEquip : type == 3 ? kBagSpriteOther : kBagSpriteItem);
    if (!sprite || picture < 0 || picture >= sprite->GetFrameCount() ||
        !SetSpriteFrame(m_imgEntry[slot], sprite, picture, true)) {
      // Without a usable picture the slot is blanked, but its count is still written and the slot
      // still used up, so the following entries keep their places.
      ClearSpriteFrame(m_imgEntry[slot]);
    }
    m_stEntryCount[slot].SetWindowText((std::string("x ") + Int2Char(num)).c_str());
    ++slot;
  }
  char text[32];
  // Pages count from 0 inside and from 1 on screen: m_nCurPage 1 of 3 pages reads "2/3".
  std::snprintf(text, sizeof text, "%d/%d", m_nCurPage + 1, m_nPageCount);
  m_stPage.SetWindowText(text);
  m_editPage.SetWindowText(Int2Char(m_nCurPage + 1));
  return true;
}

// Stores the page without clamping it; the buttons work out the range, and DisplayPageInfo refuses
// a page that does not exist.
void CDlgGift::TurnTo(int page) {
  m_nCurPage = page;
  DisplayPageInfo(m_nCurPage);
}
