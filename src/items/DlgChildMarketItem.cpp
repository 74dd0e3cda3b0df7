/*
 * Turns the offers of a market reply into list rows and follows a buy from the press to its
 * result. The fill helper parses an offer, appends a new cell to the list and hands it the item,
 * which the cell copies and draws. Pressing buy queues the cell and sends the offer's id; when the
 * market reports a result, the oldest queue entry for its list is taken and, on success, the
 * matching row is deleted. The queue and the detail panel are single statics shared by the cells
 * of both markets, so a cell must blank its queue entries when it is destroyed.
 */
#include "items/DlgChildMarketItem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "hud/ChatColor.h"
#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "social/DlgChatTip.h"
#include "ui/CtrlList.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgChildMarketItem, CDlgChildMarketItem::IDD);

namespace dlg_child_market_item {

constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kYellow = 0xFFFF00;
const char* const kIndent = "    ";

// A buy whose result has not come: the list of the market that reads it
// and the cell, null once the cell has gone.
struct PendingBuy {
  // Compared by address to find a market's own entries; nothing is read through it.
  CCtrlList* list;
  CDlgChildMarketItem* cell;
};

std::deque<PendingBuy>& Pending() {
  static std::deque<PendingBuy> pending;
  return pending;
}

// Returns the pointer by reference so that the first cell can fill it in. Nothing is created here,
// so callers have to expect null.
CDlgChatTip*& TipPanel() {
  static CDlgChatTip* tip = nullptr;
  return tip;
}

// The item text whose id is printed by the pattern from the item type id
// (a pattern such as "011%04d03"); "" for an id out of range.
std::string ItemText(const char* pattern, int itemID) {
  // With "011%04d03" and item 25 the digits are "011002503", which gives text id 11002503. Base 10
  // is passed explicitly because the leading zero must not make the number octal.
  char digits[32];
  std::snprintf(digits, sizeof digits, pattern, itemID);
  char* end = nullptr;
  const long long id = std::strtoll(digits, &end, 10);
  // A negative item id puts a minus sign among the digits, so parsing stops early and end is not
  // at the terminator. An id of seven digits, such as 1234567, gives 11123456703, which no longer
  // fits an int.
  if (!end || *end != '\0' || id <= 0 || id > 2147483647LL) return std::string();
  return HudText(static_cast<int>(id));
}

void ReadTexts(const Json::Value& list, std::vector<std::string>& out) {
  if (!list.isArray()) return;
  for (const Json::Value& text : list) out.push_back(jsonget::as::Text(text));
}

// The atlas frame of the item as the image's picture; false when the
// atlas has none.
bool ShowIcon(CCtrlImage& image, int itemID) {
  ISysResManager* res = getSysResManager();
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  // On either failure the image is left as it was; the caller decides whether an old picture may
  // stay.
  if (itemID < 0 || itemID >= res->getSpriteAtlasFrameCount(CDlgChildMarketItem::kAtlasIcons)) return false;
  if (!res->getSpriteAtlasFrame(CDlgChildMarketItem::kAtlasIcons, itemID, picture, rect) || !picture) return false;
  image.SetImage(picture, rect, true);
  return true;
}

// Null when the object in column 0 is not a market cell, so callers test the result before using
// it.
CDlgChildMarketItem* CellOfRow(CCtrlList& list, int row) {
  return dynamic_cast<CDlgChildMarketItem*>(list.GetColObj(row, 0));
}

}  // namespace dlg_child_market_item

MARKET_ITEM ReadMarketItem(const Json::Value& offer) {
  namespace d = dlg_child_market_item;
  namespace as = jsonget::as;
  MARKET_ITEM item;
  item.id = as::Int(offer, "id");
  item.itemID = as::Int(offer, "itemID");
  item.isBind = as::Int(offer, "isBind") != 0;
  item.num = as::Int(offer, "num");
  item.needCoin = as::Int(offer, "needCoin");
  const Json::Value& equipment = jsonget::Member(offer, "equipment");
  if (equipment.isObject()) {
    item.hasEquipment = true;
    // Quality 2 becomes 102 and so passes the valuable limit of 101, while quality 1 becomes 101
    // and does not. The sum is made in 64 bits because a huge quality from the server would
    // overflow an int.
    item.color = HeldInt(int64_t{as::Int(equipment, "color")} + 100);
    d::ReadTexts(jsonget::Member(equipment, "effects"), item.effects);
    d::ReadTexts(jsonget::Member(equipment, "effectsBase"), item.effectsBase);
    item.strength = as::Int(equipment, "strength");
  }
  return item;
}

CDlgChildMarketItem::~CDlgChildMarketItem() {
  for (dlg_child_market_item::PendingBuy& buy : dlg_child_market_item::Pending()) {
    // One cell can have several buys queued, so the loop does not stop at the first match. Entries
    // are blanked instead of erased: with one missing, the next result would be matched to the
    // wrong buy.
    if (buy.cell == this) buy.cell = nullptr;
  }
}

CDlgChatTip* CDlgChildMarketItem::Tip() { return dlg_child_market_item::TipPanel(); }

void CDlgChildMarketItem::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_TEXT1, m_stText1);
  DDX_Control(data, IDC_STATIC_TEXT7, m_stText7);
  DDX_Control(data, IDC_STATIC_PRICE, m_stPrice);
  DDX_Control(data, IDC_STATIC_STRENGTH, m_stStrength);
  DDX_Control(data, IDC_STATIC_PRICE_LABEL, m_stPriceLabel);
  DDX_Control(data, IDC_STATIC_STRENGTH_LABEL, m_stStrengthLabel);
  DDX_Control(data, IDC_STATIC_TEXT7_LABEL, m_stText7Label);
  DDX_Control(data, IDC_BTN_CHECK, m_btnCheck);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
}

void CDlgChildMarketItem::BindEvent() {
  m_btnBuy.m_OnClick.bind(this, &CDlgChildMarketItem::OnBtnbuyClick);
  m_btnCheck.m_OnClick.bind(this, &CDlgChildMarketItem::OnBtncheckClick);
  // Despite its name, this handler belongs to the detail button: the panel opens on the press, and
  // the click handler does nothing.
  m_btnCheck.m_OnMouseDown.bind(this, &CDlgChildMarketItem::OnBtnbuyDown);
}

bool CDlgChildMarketItem::OnInitDialog() {
  CMyDialog::OnInitDialog();
  CDlgChatTip*& tip = dlg_child_market_item::TipPanel();
  if (!tip) {
    // The panel outlives every cell: it is made once, hidden, and kept.
    tip = new CDlgChatTip;
    tip->Create(kTipTemplate, nullptr);
    tip->SetVisible(false);
  }
  return true;
}

void CDlgChildMarketItem::SetParam(int code, void* data) {
  if (code != kCodeItem || !data) return;
  // Copied whole, texts included, so the caller's item may go as soon as this returns.
  m_item = *static_cast<const MARKET_ITEM*>(data);
  ShowData();
}

void CDlgChildMarketItem::ShowData() {
  namespace d = dlg_child_market_item;
  m_stName.m_dwColor = GetColorWithIndex(m_item.color);
  m_stName.SetWindowTextWithUTF8(d::ItemText("011%04d03", m_item.itemID).c_str());
  m_stText1.SetWindowTextWithUTF8(d::ItemText("011%04d01", m_item.itemID).c_str());
  m_stText7.SetWindowTextWithUTF8(getSysResManager()->GetIniString(11, m_item.itemID, 7));
  char text[32];
  std::snprintf(text, sizeof text, "%d", m_item.needCoin);
  m_stPrice.SetWindowText(text);
  std::snprintf(text, sizeof text, "%d", m_item.hasEquipment ? m_item.strength : 0);
  m_stStrength.SetWindowText(text);
  d::ShowIcon(m_imgIcon, m_item.itemID);
}

void CDlgChildMarketItem::OnBtnbuyClick() {
  if (m_item.num < 1) {
    ShowUsrAlertMsg_UTF8(HudText(kTextSoldOut));
    return;
  }
  // Queued before sending, so the entry is already there when the result comes in, and in the same
  // order as the requests.
  dlg_child_market_item::Pending().push_back({m_pOwner, this});
  char body[32];
  std::snprintf(body, sizeof body, "{\"id\":%d}", m_item.id);
  getNetDataCenter()->SendOP(kOpBuy, body);
  // Counted down at once and not when the result comes: with one piece left, a second press while
  // the first buy is still open shows the sold-out text and sends nothing.
  --m_item.num;
  ShowData();
}

void CDlgChildMarketItem::OnBtnbuyDown(unsigned, UITypes::CPoint) {
  namespace d = dlg_child_market_item;
  CDlgChatTip* tip = Tip();
  if (!tip) return;
  // Emptied first: emptying also clears the two title lines.
  tip->Clear();
  tip->NameLine().m_dwColor = GetColorWithIndex(m_item.color);
  tip->NameLine().SetWindowTextWithUTF8(d::ItemText("011%04d03", m_item.itemID).c_str());
  tip->SecondLine().SetWindowText("");
  tip->ReplaceWithUTF8((std::string(HudText(kTextBase)) + "\r\n").c_str(), d::kGreen, 0, nullptr);
  tip->ReplaceWithUTF8((d::kIndent + d::ItemText("011%04d04", m_item.itemID) + "\r\n").c_str(), d::kYellow, 0,
                       nullptr);
  tip->ReplaceWithUTF8((std::string(HudText(kTextEffects)) + "\r\n").c_str(), d::kGreen, 0, nullptr);
  std::string base;
  // The base effects run together on one line, each after an indent, while the further effects
  // below get a line each.
  for (const std::string& text : m_item.effectsBase) base += d::kIndent + text;
  if (!base.empty()) tip->ReplaceWithUTF8((base + "\r\n").c_str(), d::kYellow, 0, nullptr);
  for (const std::string& text : m_item.effects) {
    tip->ReplaceWithUTF8((d::kIndent + text + "\r\n").c_str(), d::kYellow, 0, nullptr);
  }
  // The panel still holds the picture of the item shown before, so it is emptied when this item
  // has none.
  if (!d::ShowIcon(tip->Picture(), m_item.itemID)) tip->Picture().SetImage(nullptr, {0, 0, 0, 0}, true);
  tip->SetVisible(true);
  tip->BindToFront();
}

void CDlgChildMarketItem::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                            const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  CDlgChatTip* tip = Tip();
  // No release handler is bound; instead each cell looks at the tap state while painting, so the
  // panel goes with the first cell painted after the finger lifts.
  if (tip && IsTapUp()) tip->SetShow(false);
}

namespace market_list {

bool Fill(CCtrlList& list, const Json::Value& reply) {
  // Emptied before the reply is checked, so a reply without an "equips" array leaves an empty list
  // and returns false.
  list.ClearAllItems();
  bool valuable = false;
  const Json::Value& equips = jsonget::Member(reply, "equips");
  if (!equips.isArray()) return false;
  for (const Json::Value& offer : equips) {
    const MARKET_ITEM item = ReadMarketItem(offer);
    valuable = valuable || item.color > CDlgChildMarketItem::kValuableColour;
    auto* cell = new CDlgChildMarketItem;
    cell->SetOwnerList(&list);
    if (!AppendRowDialog(list, cell, CDlgChildMarketItem::IDD)) break;
    // The cast only satisfies the void pointer of SetParam. The cell takes a copy, so the item may
    // end with this pass of the loop.
    cell->SetParam(CDlgChildMarketItem::kCodeItem, const_cast<MARKET_ITEM*>(&item));
  }
  return valuable;
}

bool HasValuable(CCtrlList& list) {
  for (int row = 0; row < list.GetRowCount(); ++row) {
    const CDlgChildMarketItem* cell = dlg_child_market_item::CellOfRow(list, row);
    if (cell && cell->GetItem().color > CDlgChildMarketItem::kValuableColour) return true;
  }
  return false;
}

// Results carry no offer id here, so order within one list is what matches them. With x for list
// A, y for list B and z for list A queued, a result for A takes x and leaves y and z; the next one
// for A takes z.
bool TakePurchaseResult(CCtrlList& list, bool success, bool& valuable, int& needCoin) {
  namespace d = dlg_child_market_item;
  needCoin = 0;
  std::deque<d::PendingBuy>& pending = d::Pending();
  auto it = pending.begin();
  while (it != pending.end() && it->list != &list) ++it;
  if (it == pending.end()) return false;
  // Read out before the erase, which invalidates the iterator.
  CDlgChildMarketItem* cell = it->cell;
  pending.erase(it);
  if (!cell) return true;
  // The price is taken while the cell surely exists, since deleting its row below may destroy it.
  // It is reported for a failed buy too.
  needCoin = cell->GetItem().needCoin;
  if (!success) return true;
  for (int row = 0; row < list.GetRowCount(); ++row) {
    if (d::CellOfRow(list, row) != cell) continue;
    list.DeleteRow(row);
    valuable = HasValuable(list);
    // Row numbers have shifted and the cell pointer may be stale after the deletion, so the search
    // must not go on.
    break;
  }
  return true;
}

Packet ReadPacket(void* packet) {
  namespace as = jsonget::as;
  Packet out;
  if (!packet) return out;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (op.isNull()) return out;
  // Points into the caller's packet, so the result is usable only while that packet lives.
  out.reply = &reply;
  out.op = as::Int(op);
  const Json::Value& ret = jsonget::Member(reply, "ret");
  // Tells a missing "ret" from a "ret" of 0, which the number alone cannot.
  out.hasRet = !ret.isNull();
  out.ret = as::Int(ret);
  out.cop = &jsonget::Member(reply, "c_op");
  out.copNumber = as::Int(*out.cop);
  return out;
}

size_t PendingCount() { return dlg_child_market_item::Pending().size(); }

}  // namespace market_list
