// The hero screen's bag pane: two grids of three columns paging the bag's
// equipment and item tabs, the actions on the selected entry, and the
// tooltip of a touched cell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "heroes/DlgHerobg.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatPublish.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/MySprite.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

namespace dlg_herobg_bag {

// Builds a body such as {"id":42}. Even the longest 32-bit number with its sign takes 18
// characters, well within the buffer.
void SendWithId(int op, int id) {
  char body[48];
  std::snprintf(body, sizeof body, "{\"id\":%d}", id);
  getNetDataCenter()->SendOP(op, body);
}

std::string CountText(int count) {
  return FillNumbers(getSysResManager()->GetIniString(57, 600, 5), {count});
}

// The icon of a bag entry: its item id for equipment, else the shop item's
// icon.
int EntryIcon(const Json::Value& entry) {
  const int itemId = jsonget::Int(entry, "itemID");
  return jsonget::Member(entry, "equipment").isNull() ? getSysResManager()->GetShopItemIcon(itemId) : itemId;
}

// The cell a touch went down on. The touch may land on the list's
// selection frame lying over a cell rather than on the cell's picture: then
// the cell is the one under the frame's middle. -1 for none.
int CellUnder(const std::vector<CWndObject*>& cells, const CWndObject* source) {
  // An exact match wins, so the position test below is reached only when the touched window is not
  // itself a cell.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == source) return static_cast<int>(i);
  }
  if (!source) return -1;
  // The middle of the touched window decides: edges at 100 and 160 give x = 130. The right and
  // bottom edges of a cell do not count as inside, so a point on the border of two adjoining cells
  // matches one of them.
  const K5_RECT frame = source->GetClientRect();
  const int x = (frame.left + frame.right) / 2;
  const int y = (frame.top + frame.bottom) / 2;
  for (size_t i = 0; i < cells.size(); ++i) {
    // A window with another parent is skipped, so a button elsewhere on the screen cannot pass for
    // a cell through its coordinates.
    if (cells[i]->GetParent() != source->GetParent()) continue;
    const K5_RECT cell = cells[i]->GetClientRect();
    if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dlg_herobg_bag

// The lower bound of 1 matters because callers divide by this number and take remainders with it.
int CDlgherobg::Columns(CMyListCtrl& list) { return std::max(1, list.GetColCount()); }

// The grid owns the cell windows, so the pointers to them are dropped together with its items. The
// row count is rounded up: twelve entries in three columns give (12 + 2) / 3 = 4 rows, in five
// columns (12 + 4) / 5 = 3.
void CDlgherobg::ResetGrid(CMyListCtrl& list, std::vector<CWndObject*>& cells) {
  cells.clear();
  list.ClearAllItems();
  const int rows = (kPerPage + Columns(list) - 1) / Columns(list);
  for (int i = 0; i < rows; ++i) list.InsertRow();
}

// Drops cells and selections but not the entry vectors, which OnBagPage replaces when the pages
// arrive. Until then there are no cells to touch and the index -1 stops the actions.
void CDlgherobg::ResetGrids() {
  ResetGrid(m_listEquip, m_equipCells);
  ResetGrid(m_listItem, m_itemCells);
  m_nSelEquip = m_nSelItem = -1;
}

// Page 2 of the equipment tab is requested as {"tab":3,"subTab":0,"page":2,"perpage":12}. The page
// size is the same constant from which ResetGrid works out its rows.
void CDlgherobg::AskPage(int tabId, int page) {
  char body[96];
  std::snprintf(body, sizeof body, "{\"tab\":%d,\"subTab\":0,\"page\":%d,\"perpage\":%d}", tabId, page, kPerPage);
  getNetDataCenter()->SendOP(kOpBagPage, body);
}

// Both grids are requested, not just the visible one, since ResetGrids empties both. A tab id is
// -1 until OnBagTabs has found that tab, and then no page is requested for it.
void CDlgherobg::AskPages() {
  if (m_nEquipTabId == kEquipTab) AskPage(m_nEquipTabId, m_pageEquip.now);
  if (m_nItemTabId == kItemTab) AskPage(m_nItemTabId, m_pageItem.now);
}

void CDlgherobg::OnBagTabs(const Json::Value& reply) {
  m_tabs.clear();
  // The tip texts are keyed by entry id and added with emplace, which keeps a text that is already
  // there. Emptying the maps here lets the pages that follow a refresh bring new texts.
  m_equipTips.clear();
  m_itemTips.clear();
  const Json::Value& tabs = jsonget::Member(reply, "tabs");
  if (tabs.isArray()) {
    for (const Json::Value& element : tabs) {
      hero_tab tab;
      // An element for which BagTabId returns false is left out of the tab list altogether.
      if (!BagTabId(element, tab.id)) continue;
      tab.name = jsonget::String(element, "name");
      const Json::Value& subs = jsonget::Member(element, "subTabs");
      if (subs.isArray()) {
        for (const Json::Value& s : subs) {
          hero_sub_tab sub;
          BagTabId(s, sub.id);
          sub.name = jsonget::String(s, "name");
          tab.subTabs.push_back(sub);
        }
      }
      m_tabs.push_back(tab);
    }
  }
  // With no usable tab the tab ids, grids and selections stay as they were and no page is
  // requested.
  if (m_tabs.empty()) return;
  // Both ids start from -1 again, so a tab missing from the new reply is no longer asked for or
  // matched.
  m_nEquipTabId = m_nItemTabId = -1;
  for (const hero_tab& tab : m_tabs) {
    if (tab.id == kEquipTab) m_nEquipTabId = tab.id;
    if (tab.id == kItemTab) m_nItemTabId = tab.id;
  }
  ResetGrids();
  AskPages();
}

// With three columns and four rows, index 12 gives 12 / 3 = 4, which is not yet a row, and
// remainder 0, so a fifth row is added and 4 returned. Index 13 then finds that row. Indexes must
// come in rising order for this to work.
int CDlgherobg::GridRow(CMyListCtrl& list, int index) {
  // Twelve cells fill the rows of a reset grid; from the thirteenth on, the
  // first cell of each row starts a new row.
  const int columns = Columns(list);
  if (index / columns >= list.GetRowCount() && index % columns == 0) list.InsertRow();
  return index / columns;
}

void CDlgherobg::OnBagPage(const Json::Value& reply) {
  const Json::Value& tab = jsonget::Member(reply, "tabID");
  if (!tab.isInt()) return;
  // The tab id tells which grid the page belongs to; a page of neither tab is dropped. Both pages
  // may be on their way at once, so the visible grid cannot be assumed.
  const bool equip = tab.asInt() == m_nEquipTabId;
  if (!equip && tab.asInt() != m_nItemTabId) return;
  (equip ? m_jsonEquipPage : m_jsonItemPage) = reply;
  // The page numbers are stored even for the hidden grid; its caption waits until the player
  // switches to it.
  ReadPageInfo(reply, equip ? m_pageEquip : m_pageItem);
  if (equip == m_bEquipGrid) ShowPageCaption();
  // The grid is laid anew: a page never keeps cells of the one before.
  if (equip) {
    ResetGrid(m_listEquip, m_equipCells);
    m_equipEntries.clear();
    m_nSelEquip = -1;
    FillEquipGrid(jsonget::Member(m_jsonEquipPage, "items"));
  } else {
    ResetGrid(m_listItem, m_itemCells);
    m_itemEntries.clear();
    m_nSelItem = -1;
    FillItemGrid(jsonget::Member(m_jsonItemPage, "items"));
  }
}

// Each item adds one entry and one cell, with none skipped, so an index means the same piece in
// m_equipEntries, m_equipCells and the stored page. The selection, the tips and the chat
// publishing depend on this.
void CDlgherobg::FillEquipGrid(const Json::Value& items) {
  if (!items.isArray()) return;
  CMySprite* icons = HeroSpriteOf(kSpriteEquip);
  // The inset comes off both sides: a column 100 wide leaves 100 - 2 * 4 = 92 for the cell.
  const int cellW = m_listEquip.GetColWidth(0) - 2 * kCellInset;
  const int cellH = m_listEquip.GetRowHeight() - 2 * kCellInset;
  for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
    const Json::Value& entry = items[i];
    s_equip_tip2 tip;
    tip.id = jsonget::Int(entry, "id");
    tip.num = jsonget::Int(entry, "num");
    const int icon = dlg_herobg_bag::EntryIcon(entry);
    const Json::Value& equipment = jsonget::Member(entry, "equipment");
    ReadEquipTipTexts(equipment, icon, tip);
    m_equipEntries.push_back(tip);
    // The map outlives a page turn, so tips from several pages gather in it until the next tabs
    // reply. A repeated id keeps its first text.
    m_equipTips.emplace(tip.id, tip);

    const int row = GridRow(m_listEquip, static_cast<int>(i));
    // The unique_ptr holds the cell until release hands it to the grid, which owns it from then
    // on; image stays behind as a plain pointer for the settings below.
    auto cell = std::make_unique<CCtrlImageEx>();
    CCtrlImageEx* image = cell.get();
    m_listEquip.SetColObj(row, static_cast<int>(i) % Columns(m_listEquip), cell.release(), {0, 0, cellW, cellH}, true);
    // The cell is wider than tall: the piece keeps its shape, the quality
    // word the cell's width.
    image->m_bKeepProportions = true;
    SetSpriteFrame(*image, icons, icon, true);
    if (!equipment.isNull()) {
      // The size is scaled with the layout but not below 10: a scaled size of 7 becomes 10, one of
      // 14 stays.
      image->m_nFontSize = std::max(static_cast<int>(kLegibleSize), LayoutY(image->m_nFontSize));
      image->m_dwCapColor = EquipQualityColour(tip.color);
      image->SetWindowTextWithUTF8(EquipQualityName(tip.color).c_str(), 2, 1);
    }
    m_equipCells.push_back(image);
  }
}

// Keeps entries, cells and the stored page in step by index, as FillEquipGrid does. Pictures are
// square: a column 100 wide and a row 60 high give 60 - 2 * 4 = 52 for each side.
void CDlgherobg::FillItemGrid(const Json::Value& items) {
  if (!items.isArray()) return;
  ISysResManager* res = getSysResManager();
  CMySprite* icons = HeroSpriteOf(kSpriteItem);
  // An item has no caption: its picture keeps its shape, as large as the
  // cell's height allows, in the cell's middle.
  const int side = std::min(m_listItem.GetColWidth(0), m_listItem.GetRowHeight()) - 2 * kCellInset;
  for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
    const Json::Value& entry = items[i];
    s_item_id item;
    item.id = jsonget::Int(entry, "id");
    item.iconID = item.itemID = dlg_herobg_bag::EntryIcon(entry);
    item.num = jsonget::Int(entry, "num");
    item.useTarget = jsonget::Int(entry, "useTarget");
    m_itemEntries.push_back(item);
    s_tip_string tip;
    tip.id = item.id;
    tip.iconID = item.iconID;
    // The texts are looked up by icon id, while the tip itself is filed under the entry's id, the
    // one RefWndPro searches for.
    tip.name = res->GetIniString(7, item.iconID, 1);
    tip.count = dlg_herobg_bag::CountText(item.num);
    tip.effect = res->GetIniString(7, item.iconID, 3);
    tip.note = res->GetIniString(7, item.iconID, 2);
    m_itemTips.emplace(tip.id, tip);

    const int row = GridRow(m_listItem, static_cast<int>(i));
    auto cell = std::make_unique<CMyUIImage>();
    CMyUIImage* image = cell.get();
    m_listItem.SetColObj(row, static_cast<int>(i) % Columns(m_listItem), cell.release(), {0, 0, side, side}, true);
    SetSpriteFrame(*image, icons, item.iconID, true);
    m_itemCells.push_back(image);
  }
}

void CDlgherobg::ShowPageCaption() {
  const page_info& page = CurrentPage();
  char caption[32];
  std::snprintf(caption, sizeof caption, "%d/%d", page.now, page.max);
  m_stPage.SetWindowText(caption);
}

void CDlgherobg::OnBtnHeroEquipClick() {
  m_tabBag.SetCurSel(&m_btnBagEquip);
  m_btnUse.SetWindowTextWithUTF8(getSysResManager()->GetIniString(57, 600, 1));
  m_btnStrengthen.SetStatus(0);
  m_btnSell.SetStatus(0);
  m_btnChuck.SetStatus(0);
  // The flag has to change before ShowPageCaption, which goes through CurrentPage and would
  // otherwise print the numbers of the other grid. The other grid keeps its page and selection.
  m_bEquipGrid = true;
  ShowPageCaption();
}

void CDlgherobg::OnBtnHeroItemClick() {
  m_tabBag.SetCurSel(&m_btnBagItem);
  m_btnUse.SetWindowTextWithUTF8(getSysResManager()->GetIniString(57, 600, 2));
  // Strengthening, selling and discarding act on equipment only.
  m_btnStrengthen.SetStatus(2);
  m_btnSell.SetStatus(2);
  m_btnChuck.SetStatus(2);
  m_bEquipGrid = false;
  ShowPageCaption();
}

// Stores the wanted page first, because AskPages reads it from there. Both grids are emptied and
// requested again, the other one at its unchanged page, and both selections are lost. The caption
// follows when the reply arrives.
void CDlgherobg::TurnPage(int page) {
  page_info& current = CurrentPage();
  if (page == current.now) return;
  current.now = page;
  ResetGrids();
  AskPages();
}

void CDlgherobg::OnBtnfirstpageClick() {
  if (CurrentPage().now != 1) TurnPage(1);
}

void CDlgherobg::OnBtnpreviousClick() {
  if (CurrentPage().now > 1) TurnPage(CurrentPage().now - 1);
}

void CDlgherobg::OnBtnnextClick() {
  if (CurrentPage().now < CurrentPage().max) TurnPage(CurrentPage().now + 1);
}

void CDlgherobg::OnBtnlastpageClick() {
  // The test for at least one page keeps an empty bag tab from turning to page 0.
  if (CurrentPage().max >= 1 && CurrentPage().now != CurrentPage().max) TurnPage(CurrentPage().max);
}

// Cells are counted row by row: index 7 in three columns is row 2, column 1. The index is stored
// for the actions, while row and column move the grid's own selection.
void CDlgherobg::SelectCell(bool equipGrid, int index) {
  (equipGrid ? m_nSelEquip : m_nSelItem) = index;
  CMyListCtrl& list = equipGrid ? m_listEquip : m_listItem;
  list.SetSelRow(index / Columns(list));
  list.SetSelCol(index % Columns(list));
}

// Checks the hero as well as the piece: the hero id is -1 until the list pane has reported one.
// Unlike ChosenOrSay it gives no message.
bool CDlgherobg::HeroAndEquipEntry() const {
  return m_nSelHeroId >= 0 && m_nSelEquip >= 0 && m_nSelEquip < static_cast<int>(m_equipEntries.size());
}

bool CDlgherobg::ChosenOrSay(bool equipGrid) {
  const int index = equipGrid ? m_nSelEquip : m_nSelItem;
  const size_t count = equipGrid ? m_equipEntries.size() : m_itemEntries.size();
  // The sign is tested before the cast, since -1 as an unsigned size would be a huge number.
  const bool chosen = index >= 0 && static_cast<size_t>(index) < count;
  if (!chosen) ShowUsrAlertMsg_UTF8(HudText(kTextChooseFirst));
  return chosen;
}

void CDlgherobg::OnBtnUseClick() {
  char body[128];
  if (!ChosenOrSay(m_bEquipGrid)) return;
  if (m_bEquipGrid) {
    if (!HeroAndEquipEntry()) return;
    // Names the bag entry and the hero that is to wear it, for example {"id":42, "heroID":7}. The
    // result comes back through newNetPackage, which refreshes heroes and bag.
    std::snprintf(body, sizeof body, "{\"id\":%d, \"heroID\":%d}", m_equipEntries[m_nSelEquip].id, m_nSelHeroId);
    getNetDataCenter()->SendOP(kOpEquip, body);
    return;
  }
  if (m_nSelHeroId < 0 || m_nSelItem < 0 || m_nSelItem >= static_cast<int>(m_itemEntries.size())) return;
  // One tap uses one item: num is fixed at 1 whatever count the entry has.
  std::snprintf(body, sizeof body, "{\"id\":%d, \"args\":{\"num\":%d, \"heroID\":%d}}", m_itemEntries[m_nSelItem].id, 1,
                m_nSelHeroId);
  getNetDataCenter()->SendOP(kOpUseItem, body);
}

void CDlgherobg::OnBtnstrengthenClick() {
  if (!m_bEquipGrid || !ChosenOrSay(true) || !HeroAndEquipEntry()) return;
  KeptDialog(m_hIntensify, kDlgIntensify);
  // The dialog receives the entry's id before it is shown, so it does not open without its piece.
  GetUI()->SetParam(m_hIntensify, 1, HeroParam(m_equipEntries[m_nSelEquip].id));
  GetUI()->SetShow(m_hIntensify, true, true);
}

// Selling takes two rounds: the price is requested here, OnPrice asks the player to confirm it,
// and MessageBoxCallBack sends the sale.
void CDlgherobg::OnBtnsellClick() {
  if (!m_bEquipGrid || !ChosenOrSay(true) || !HeroAndEquipEntry()) return;
  dlg_herobg_bag::SendWithId(kOpPrice, m_equipEntries[m_nSelEquip].id);
}

void CDlgherobg::OnPrice(const Json::Value& reply) {
  const Json::Value& price = jsonget::Member(reply, "price");
  if (price.isNull()) return;
  ISysResManager* res = getSysResManager();
  const std::string text = FillNumbers(res->GetIniString(57, 601, 1), {jsonget::ToInt64(price)});
  // Selling and discarding share one purpose and one box id. A newer box replaces both, and an
  // answer to an older one no longer matches.
  m_nBoxPurpose = kBoxSell;
  m_nBoxId = SysMessageBox(text.c_str(), 1, this, res->GetIniString(57, 0, 44), res->GetIniString(57, 0, 45));
}

void CDlgherobg::OnBtnchuckClick() {
  // Only the equipment grid discards: on the item grid the button is off,
  // so a discard never acts on a piece the player cannot see.
  if (!m_bEquipGrid || !ChosenOrSay(true) || !HeroAndEquipEntry()) return;
  ISysResManager* res = getSysResManager();
  // No price is needed here, so the question is put at once; from there on the answer takes the
  // same path as a sale.
  m_nBoxPurpose = kBoxDiscard;
  m_nBoxId =
      SysMessageBox(res->GetIniString(58, 6, 87), 1, this, res->GetIniString(57, 0, 44), res->GetIniString(57, 0, 45));
}

void CDlgherobg::MessageBoxCallBack(int msgId, int button) {
  // Button 1 confirms; another button, or a box that is not the latest, sends nothing.
  if (msgId != m_nBoxId || button != 1) return;
  // The range is tested again because a page reply can arrive while the box is open and set the
  // selection to -1; then nothing is sent.
  if (m_nSelEquip < 0 || m_nSelEquip >= static_cast<int>(m_equipEntries.size())) return;
  const int id = m_equipEntries[m_nSelEquip].id;
  if (m_nBoxPurpose == kBoxSell) dlg_herobg_bag::SendWithId(kOpSell, id);
  if (m_nBoxPurpose == kBoxDiscard) dlg_herobg_bag::SendWithId(kOpDiscard, id);
}

void CDlgherobg::OnBtnissuanceClick() {
  // With nothing chosen there is nothing to show: the chat bar is not
  // raised over the hero screen.
  if (!ChosenOrSay(m_bEquipGrid)) return;
  const int index = m_bEquipGrid ? m_nSelEquip : m_nSelItem;
  const Json::Value& page = m_bEquipGrid ? m_jsonEquipPage : m_jsonItemPage;
  // The chat gets the entry as it stands in the stored page reply, not the shortened copy in the
  // entry vectors. This is why OnBagPage keeps the whole reply.
  PublishDirectWithJson(jsonget::Element(jsonget::Member(page, "items"), static_cast<unsigned>(index)));
  // The screen gives up its place on top before the chat dialog receives the publish code.
  BindToTop(false);
  GetUI()->SetParam(GetUI()->CreateDialog(kDlgChat, 0), kChatCodePublish, HeroParam(kChatCodePublish));
}

void CDlgherobg::SetTipContent1(const s_equip_tip2& entry) {
  // The required level is kept as text. A hero of level 12 and a piece of level 15 give 12 < 15
  // and the warning colour; equal levels stay plain. Text that does not begin with a number counts
  // as 0.
  const unsigned levelColour =
      m_nSelHeroLevel < std::atoi(entry.level.c_str()) ? kColourTooLow : kColourPlain;
  FillEquipTip(m_tip, entry, dlg_herobg_bag::CountText(entry.num), levelColour);
}

void CDlgherobg::SetTipContent2(const s_tip_string& entry) {
  ISysResManager* res = getSysResManager();
  // The same tip window also serves the equipment grid, so its old content is cleared and the line
  // colours are set anew.
  m_tip.Clear();
  m_tip.NameLine().m_dwColor = kColourName;
  m_tip.NameLine().SetWindowTextWithUTF8(entry.name.c_str());
  m_tip.SecondLine().m_dwColor = kColourPlain;
  m_tip.SecondLine().SetWindowTextWithUTF8(entry.count.c_str());
  m_tip.ReplaceWithUTF8((std::string(res->GetIniString(57, 600, 9)) + entry.effect).c_str(), kColourName, 0, nullptr);
  m_tip.ReplaceWithUTF8(("\n" + std::string(res->GetIniString(57, 600, 8)) + entry.note).c_str(), kColourNote, 0,
                        nullptr);
  SetSpriteFrame(m_tip.Picture(), HeroSpriteOf(kSpriteItem), entry.iconID, true);
}

void CDlgherobg::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event == enREFEVENT_MOUSEUP) {
    // Lifting the finger does not hide the tip at once; it starts the delay that DoPaintForeground
    // checks.
    m_tipTimer.Release(TimeGetTime());
    return;
  }
  if (event != enREFEVENT_MOUSEDOWN) return;
  m_tipTimer.Press();
  // Only the visible grid is searched. A touch outside its cells leaves selection and tip alone.
  const int index = dlg_herobg_bag::CellUnder(m_bEquipGrid ? m_equipCells : m_itemCells, source);
  if (index < 0) return;
  // The old tip goes before the new text is looked up, so a cell without a stored text shows no
  // tip instead of the previous one. The cell is selected in either case.
  HideAndClearTip(m_tip);
  SelectCell(m_bEquipGrid, index);
  if (m_bEquipGrid) {
    // The index needs no range check here: it comes from the cell list, which is emptied and
    // filled together with the entries when a page arrives.
    const auto tip = m_equipTips.find(m_equipEntries[index].id);
    if (tip == m_equipTips.end()) return;
    SetTipContent1(tip->second);
  } else {
    const auto tip = m_itemTips.find(m_itemEntries[index].id);
    if (tip == m_itemTips.end()) return;
    SetTipContent2(tip->second);
  }
  // The tip is filled before it appears and then brought to the front, so that it is not covered
  // by the screen's panes.
  m_tip.SetVisible(true);
  m_tip.BindToFront();
}
