/*
 * Keeps a manor's stocks growing on screen between details. SetParam takes the city and manor ids,
 * then a detail, which it copies and spreads over the capacities, stocks, yields and soldier list.
 * From then on painting drives the clock: DoPaintForeground adds up elapsed time and runs Tick,
 * which grows m_stock, rewrites the texts, writes the grown stocks into the shared cache and
 * blinks the full icons. The manor id must be set before the detail, and the city id before
 * SetMyArmyEx, since both are used as lookup keys.
 */
#include "city/DlgFarmlandInside.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "city/CityShared.h"
#include "core/GlobalData.h"
#include "core/SpriteManage.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgFarmlandInside, CDlgFarmlandInside::IDD);

namespace dlgfarmlandinside {

const int kSpriteIcons = 12;
const int kSpriteSoldiers = 8;
const int kSoldierMargin = 2;  // between a soldier picture and its cell's edge
constexpr int kTextSoldiers = 57084011;  // soldier type and soldiers

// A grown amount as the texts show it: never an undefined conversion.
int ClampInt(double value) {
  // NaN fails every ordered comparison, so it would slip past both range tests below and reach the
  // cast.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Stocks are shown as whole, non-negative fills: 12.9 gives 12, while -5 and NaN give 0.
// Converting a negative or too large double straight to uint32_t would be undefined.
uint32_t ClampU32(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(value);
}

// Leaves the image as it was when the sprite is missing or has no such frame.
void ShowFrame(CMyUIImage& image, CMySprite* sprite, int frame) {
  tagRECT rect{};
  if (!sprite || !sprite->GetFrameRect(frame, &rect)) return;
  image.SetImage(sprite->GetImageObj(), rect, true);
}

}  // namespace dlgfarmlandinside

// Counting starts at construction, so the time before the dialog existed does not enter the first
// interval.
CDlgFarmlandInside::CDlgFarmlandInside() : m_uLastPaint(TimeGetTime()) {}

void CDlgFarmlandInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_WARE_LABEL, m_stWareLabel);
  DDX_Control(data, IDC_WARE_FILL, m_stWareFill);
  DDX_Control(data, IDC_GRAN_LABEL, m_stGranLabel);
  DDX_Control(data, IDC_GRAN_FILL, m_stGranFill);
  for (int i = 0; i < 5; ++i) DDX_Control(data, IDC_IMG_FIRST + i, m_img[i]);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STOCK_FIRST + i, m_stStock[i]);
  DDX_Control(data, IDC_EMPTY, m_stEmpty);
  for (int i = 0; i < 5; ++i) DDX_Control(data, IDC_YIELD_FIRST + i, m_stYield[i]);
  DDX_Control(data, IDC_TEXT_1020, m_st1020);
  DDX_Control(data, IDC_LIST_HEROES, m_listHeroes);
  DDX_Control(data, IDC_TEXT_1022, m_st1022);
  DDX_Control(data, IDC_LIST_SOLDIERS, m_listSoldiers);
  DDX_Control(data, IDC_WARE_FULL, m_imgWareFull);
  DDX_Control(data, IDC_GRAN_FULL, m_imgGranFull);
  for (int i = 0; i < 7; ++i) DDX_Control(data, IDC_IMG_LAST_FIRST + i, m_imgLast[i]);
}

void CDlgFarmlandInside::SetParam(int code, void* data) {
  switch (code) {
    case kCodeCity:
      m_iCityID = citydlg::PtrInt(data);
      break;
    case kCodeManor:
      m_iManorID = citydlg::PtrInt(data);
      break;
    case kCodeDetail: {
      const Json::Value* given = citydlg::AsReply(data);
      Json::Value cached;
      // The cached detail wins over the one passed in, which serves only when the cache has none
      // for this manor. With neither, the panel keeps what it showed before.
      if (Vela_GLOBAL_DATA::GetManorInfo(static_cast<unsigned>(m_iManorID), cached)) {
        m_detail = cached;
      } else if (given) {
        m_detail = *given;
      } else {
        break;
      }
      // Points at the member copy, so it stays valid after the caller's reply is gone. Tick takes
      // a non-null pointer as the sign that there are amounts to grow.
      m_pDetail = &m_detail;
      SetFarmAmount(m_detail);
      SetSoldiers(m_detail);
      // Tick shows these icons but does not hide them, so a new detail clears them here. If a
      // store is still full, the next Tick brings its icon back.
      m_imgWareFull.SetVisible(false);
      m_imgGranFull.SetVisible(false);
      break;
    }
    default:
      break;
  }
}

void CDlgFarmlandInside::SetFarmAmount(const Json::Value& detail) {
  const Json::Value& warehouse = jsonget::Member(detail, "warehouse");
  const Json::Value& granary = jsonget::Member(detail, "granary");
  // A capacity that is missing or not an integer keeps its previous value.
  if (warehouse.isInt()) m_iWarehouse = warehouse.asInt();
  if (granary.isInt()) m_iGranary = granary.asInt();
  const Json::Value& stock = jsonget::Member(detail, "stock");
  const Json::Value& yield = jsonget::Member(detail, "yield");
  // Stocks and yields are taken together or not at all, so new stocks do not grow at the yields of
  // an older detail. The loops stop at the shorter of the member and the JSON array, and entries
  // beyond that keep their old values.
  if (!stock.isArray() || !yield.isArray()) return;
  for (unsigned i = 0; i < 4 && i < stock.size(); ++i) m_stock[i] = jsonget::ToDouble(stock[i]);
  for (unsigned i = 0; i < 5 && i < yield.size(); ++i) m_yield[i] = jsonget::ToDouble(yield[i]);
}

void CDlgFarmlandInside::SetSoldiers(const Json::Value& detail) {
  m_listSoldiers.ClearAllItems();
  // The first row is made before the array is checked, so a detail without soldiers leaves one
  // empty row.
  int row = m_listSoldiers.InsertRow();
  int column = 0;
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(dlgfarmlandinside::kSpriteSoldiers);
  const Json::Value& soldiers = jsonget::Member(detail, "soldiers");
  if (!soldiers.isArray()) return;
  for (unsigned i = 0; i < soldiers.size(); ++i) {
    const Json::Value& soldier = soldiers[i];
    if (jsonget::Member(soldier, "soldierID").isNull()) continue;
    if (i != 0 && i % 3 == 0) {
      row = m_listSoldiers.InsertRow();
      column = 0;
    }
    const int id = jsonget::Int(soldier, "soldierID");
    // The soldier id is also the frame number in the sprite, so an id outside the frames has no
    // picture and gets no cell.
    if (!sprite || id < 0 || id >= sprite->GetFrameCount()) continue;
    tagRECT frame{};
    sprite->GetFrameRect(id, &frame);
    auto* icon = new CCtrlImageEx;
    // The picture at its own size where its cell holds it, else shrunk to
    // the cell less a margin (the small screen's cells are smaller than the
    // picture), with the count inside it in the heading's text size.
    const int w = sprite->GetSpriteWidth(), h = sprite->GetSpriteHeight();
    // The smaller cell side bounds both dimensions, with the margin taken off twice: a column 60
    // wide and a row 50 high leave 50 - 2 * 2 = 46 for the picture.
    const int room = std::min(m_listSoldiers.GetColWidth(column), m_listSoldiers.GetRowHeight()) -
                     2 * dlgfarmlandinside::kSoldierMargin;
    const K5_SIZE iconSize = ShrinkIntoCell(w, h, room, room);
    m_listSoldiers.SetColObj(row, column, icon, K5_RECT{0, 0, iconSize.width, iconSize.height}, true);
    icon->SetImage(sprite->GetImageObj(), frame, true);
    icon->m_dwCapColor = 0xFFFFFF;
    // The count may get smaller than the icon's default text but not larger.
    icon->m_nFontSize = std::min(icon->m_nFontSize, m_st1022.m_nFontSize);
    icon->SetWindowTextWithUTF8(std::to_string(jsonget::Int(soldier, "soldierNum")).c_str(), 2, 2);
    ++column;
  }
}

void CDlgFarmlandInside::SetMyArmyEx(const Json::Value& heroList) {
  m_listHeroes.ClearAllItems();
  const Json::Value& heroes = jsonget::Member(heroList, "heroes");
  if (!heroes.isArray()) return;
  for (const Json::Value& hero : heroes) {
    const Json::Value& troop = jsonget::Member(hero, "troop");
    // Heroes without a troop object, or with a troop of another city, are left out.
    if (!troop.isObject() || jsonget::Int(troop, "cityID") != m_iCityID) continue;
    // A missing status is tested apart from the number, so that it is not taken for status 0, the
    // one that is listed.
    if (jsonget::Member(troop, "status").isNull() || jsonget::Int(troop, "status") != 0) continue;
    const int row = m_listHeroes.InsertRow();
    m_listHeroes.SetColValueWithUTF8(row, 1, jsonget::String(hero, "name").c_str(), false);
    // The soldier type's name is key (5, type, 1), as on the army page and
    // the hero's troop: one more named the next type (Spearmen for Guards).
    const std::string soldiers =
        FillFormat(HudText(dlgfarmlandinside::kTextSoldiers),
                   {citydlg::KeyText(5, jsonget::Int(troop, "soldierID"), 1), jsonget::Int(troop, "soldierNum")});
    m_listHeroes.SetColValueWithUTF8(row, 2, soldiers.c_str(), false);
  }
}

void CDlgFarmlandInside::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                           const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  // Time passes here only while the dialog is painted. The count restarts from zero after a Tick,
  // so one paint runs at most one.
  m_uCount += citydlg::PaintElapsed(m_uLastPaint);
  if (m_uCount <= 1000) return;
  m_uCount = 0;
  Tick();
}

// One step of about a second. The growth and the texts need a detail, while the blink state
// advances without one.
void CDlgFarmlandInside::Tick() {
  using dlgfarmlandinside::ClampInt;
  using dlgfarmlandinside::ClampU32;
  uint32_t wareCount = 0, granCount = 0;
  if (m_pDetail) {
    const std::string yieldFormat = citydlg::KeyText(57, 600, 19);
    for (int k = 0; k < 4; ++k) {
      // Yields are per hour, so a 3600th is added each step: a yield of 7200 adds 2, and one of
      // 900 adds 0.25. The stock is kept as a double so that such fractions add up instead of
      // being cut off.
      m_stock[k] += m_yield[k] / 3600;
      m_stStock[k].SetWindowTextWithUTF8(std::to_string(ClampInt(m_stock[k])).c_str());
      m_stYield[k].SetWindowTextWithUTF8(FillNumbers(yieldFormat, {ClampInt(m_yield[k])}).c_str());
    }
    m_stEmpty.SetWindowTextWithUTF8("");
    // The fifth yield has no stock to grow, so only its rate is shown.
    m_stYield[4].SetWindowTextWithUTF8(FillNumbers(yieldFormat, {ClampInt(m_yield[4])}).c_str());
    // The first three stocks share the warehouse and the fourth has the granary to itself. The sum
    // is made in doubles and clamped once, so stocks of 0.5, 0.5 and 1 count as 2.
    wareCount = ClampU32(m_stock[0] + m_stock[1] + m_stock[2]);
    granCount = ClampU32(m_stock[3]);
    m_stWareLabel.SetWindowTextWithUTF8(citydlg::KeyText(57, 600, 20).c_str());
    m_stWareFill.SetWindowTextWithUTF8((std::to_string(wareCount) + "/" + std::to_string(m_iWarehouse)).c_str());
    m_stGranLabel.SetWindowTextWithUTF8(citydlg::KeyText(57, 600, 21).c_str());
    m_stGranFill.SetWindowTextWithUTF8((std::to_string(granCount) + "/" + std::to_string(m_iGranary)).c_str());
    // Other readers of the cached detail (the tile tips, the transport page)
    // see the grown stocks.
    auto cached = Vela_GLOBAL_DATA::s_mapJson704.find(static_cast<unsigned>(m_iManorID));
    // The cache entry may be absent or of another shape, and indexing a JSON value that is not an
    // object or array by key or position is an error, so both levels are checked before writing.
    if (cached != Vela_GLOBAL_DATA::s_mapJson704.end() && cached->second.isObject() &&
        jsonget::Member(cached->second, "stock").isArray()) {
      Json::Value& stock = cached->second["stock"];
      for (unsigned k = 0; k < 4; ++k) stock[k] = m_stock[k];
    }
  }
  // The frame alternates 23, 24, 23 on successive steps. Both icons use the same frame and
  // therefore blink together.
  m_iIconFrame = m_bBlink ? 23 : 24;
  m_bBlink = !m_bBlink;
  // Looked up again on each step until the sprite is found, then kept.
  if (!m_pIcons) m_pIcons = GetSpriteManage()->GetSpriteViaID(dlgfarmlandinside::kSpriteIcons);
  // The comparison is made in 64 bits, because int against uint32_t would turn a negative capacity
  // into a huge one. The test for zero keeps an empty store with capacity 0 from showing as full.
  if (static_cast<int64_t>(m_iWarehouse) <= wareCount && wareCount != 0) {
    m_imgWareFull.SetVisible(true);
    dlgfarmlandinside::ShowFrame(m_imgWareFull, m_pIcons, m_iIconFrame);
  }
  if (static_cast<int64_t>(m_iGranary) <= granCount && granCount != 0) {
    m_imgGranFull.SetVisible(true);
    dlgfarmlandinside::ShowFrame(m_imgGranFull, m_pIcons, m_iIconFrame);
  }
}
