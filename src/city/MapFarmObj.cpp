/*
 * Draws the manor's slots, soldiers, flag and rising yield figures, and turns taps on slots into
 * dialogs or a purchase. The layout file gives the slots their places, and each op 704 detail then
 * fills in their land, house, level and status by position. A slot's status ties the parts
 * together: taps' replies, the timer and the details set it, while drawing plays its animation and
 * moves it on when that ends. Upgrades are kept in a separate list whose end times the timer
 * checks against the world clock. The yield part works on its own copy of the slots.
 */
#include "city/MapFarmObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/Soldier.h"
#include "city/CityShared.h"
#include "core/FrontWindow.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/ImageObj.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "core/Utf8Convert.h"
#include "core/WorldTime.h"
#include "core/INetDataCenter.h"
#include "core/scenes/BaseSceneController.h"
#include "engine/BaseFunc.h"
#include "engine/DrawProbe.h"
#include "engine/MyBitmap.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"
#include "platform/CIniFile.h"
#include "platform/NumberedSections.h"
#include "ui/GeoHelpers.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"
#include "ui/UIServices.h"
#include "ui/UserActionRecorder.h"

namespace mapfarmobj {

const char* const kManorAni = "./ani/manor.ani";

struct SpriteRow {
  int id;
  const char* section;
  int rows, columns, frames;
};

// The slot sheet is sprite 3: ground frames 0 to 4, buildings from frame 5.
const SpriteRow kSprites[] = {
    {1, "build_mansion", 1, 1, 1},     {2, "build_fence", 1, 1, 1},        {3, "clip_build", 4, 5, 17},
    {4, "clip_hammer", 1, 1, 1},       {5, "clip_upgrading", 4, 1, 4},     {8, "clip_openplot", 1, 8, 8},
    {6, "clip_building_lv", 4, 5, 20}, {7, "clip_training", 4, 1, 4},      {9, "clip_produce", 6, 1, 6},
    {10, "clip_produce_num", 1, 10, 10}, {11, "clip_soldiers", 4, 8, 32},
};

// Slot ids counted from 0. They hold only until the first detail, which sets the fences from the
// tiles' isLock.
const int kFencedSlots[] = {6, 7, 8, 12, 13, 14, 19, 20, 21, 26, 27, 28};

void ShowDialog(int handle, bool show, bool front) {
  if (handle > 0) GetUI()->SetShow(handle, show, front);
}

void DrawFrame(CMySprite* sprite, int frame, int x, int y, CMySize* size) {
  if (!sprite) return;
  tagPOINT point{x, y};
  sprite->Draw(frame, &point, size);
}

// (rand() + counter) mod 33, in unsigned arithmetic so no sum overflows.
std::minstd_rand& PickGenerator() {
  // One generator for all picks; PickIndex seeds it anew for each pick, so nothing carries over
  // from the one before.
  static std::minstd_rand generator;
  return generator;
}

}  // namespace mapfarmobj

// ---------------------------------------------------------------- yield

uint32_t CYieldIncrease::s_cnt = 0;

CYieldIncrease::CYieldIncrease(IGameMapObj* map) : m_map(map), m_lastStep(TimeGetTime()) {
  m_icons = std::make_unique<CMySprite>();
  // Read here as 6 rows of 3 columns, so that a kind's frames start at 3 * kind; ShowField draws
  // the first two of them side by side.
  m_icons->Init(map, mapfarmobj::kManorAni, "clip_produce", 6, 3, 18);
  m_icons->SetFrameRate(10);
  m_digits = std::make_unique<CMySprite>();
  m_digits->Init(map, mapfarmobj::kManorAni, "clip_produce_num", 1, 10, 10);
}

CYieldIncrease::~CYieldIncrease() = default;

// Kinds 0 to 4 index the yield, stock and shown arrays. 6 stands for a house without a yield and
// must be sorted out before any of them is indexed.
int CYieldIncrease::YieldKind(int houseType) {
  switch (houseType) {
    case 2:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    case 5:
      return 3;
    case 8:
      return 4;
    default:
      return 6;
  }
}

int CYieldIncrease::PickIndex(uint32_t seed, uint32_t counter) {
  std::minstd_rand& generator = mapfarmobj::PickGenerator();
  // Seeding with the same millisecond gives the same number, so the counter is what moves a second
  // pick one place on. With a range of 33, seed 1 yields 48271, and counter 1 makes that 48272 mod
  // 33 = 26.
  generator.seed(seed);
  return static_cast<int>((static_cast<uint32_t>(generator()) + counter) % kPickRange);
}

void CYieldIncrease::SetJsonData(const Json::Value& reply) {
  if (citydlg::OpOf(reply) != 704) return;
  m_reply = reply;
  const Json::Value& yield = jsonget::Member(reply, "yield");
  // Arrays of another length are ignored as a whole, and the earlier values stay.
  if (yield.isArray() && yield.size() == 5) {
    for (unsigned k = 0; k < 5; ++k) m_yield[k] = jsonget::ToInt(yield[k]);
  }
  const Json::Value& stock = jsonget::Member(reply, "stock");
  if (stock.isArray() && stock.size() == 4) {
    for (unsigned k = 0; k < 4; ++k) m_stock[k] = jsonget::ToDouble(stock[k]);
    // The reply has four stocks for five kinds, so the fifth starts from 0 at each detail and
    // grows by its yield alone.
    m_stock[4] = 0;
    // Growth is measured from this reply on: with shown equal to stock, a jump in the server's
    // figures does not rise as a yield.
    std::copy(std::begin(m_stock), std::end(m_stock), std::begin(m_shown));
  }
  m_pickFlag = true;
}

void CYieldIncrease::SetBuildType(const std::vector<build_sprite_state>& slots) { m_slots = slots; }

void CYieldIncrease::UpdateField() {
  const uint32_t now = TimeGetTime();
  // The unsigned difference stays right when the millisecond clock wraps. Two sums take it: one
  // for the stock's growth, one for the rise in ShowField.
  m_dtCount += now - m_lastStep;
  m_riseCount += now - m_lastStep;
  m_lastStep = now;
  if (m_dtCount <= 1000) return;
  m_dtCount = 0;
  // Yields are per hour, so a step adds one second's share: 7200 an hour adds 2.
  for (int k = 0; k < 5; ++k) m_stock[k] += static_cast<float>(m_yield[k]) / 3600.0f;
}

int CYieldIncrease::GenRandomTerra() { return PickIndex(TimeGetTime(), ++s_cnt); }

int CYieldIncrease::GetIncNum(int kind) {
  // With 100.0 shown and 100.4 in stock the result is 0 and nothing moves; at 102.6 it is 2, and
  // the shown value becomes 102.6.
  const double grown = m_stock[kind] - m_shown[kind];
  if (grown < 1.0) return 0;  // the fraction keeps growing towards the next figure
  m_shown[kind] = m_stock[kind];
  // Capped before the cast, because converting a double beyond int's range is undefined.
  return grown > 2147483647.0 ? 2147483647 : static_cast<int>(grown);
}

void CYieldIncrease::Show() {
  UpdateField();
  // A pick can fail on an index past the slots, a house without a yield or too little growth. Each
  // failure returns with the flag still set, so the next frame tries another index. The flag is
  // cleared only once a figure is complete.
  if (m_pickFlag) {
    m_riseCount = 0;
    const int index = GenRandomTerra();
    if (index < 0 || index >= static_cast<int>(m_slots.size())) return;
    const int kind = YieldKind(m_slots[static_cast<size_t>(index)].houseType);
    if (kind == 6) return;
    // Comes after the test for kind 6, which would index past the arrays, and moves the shown
    // value, so it must run once per figure.
    const int figure = GetIncNum(kind);
    if (figure <= 0) return;
    // A copy, because SetBuildType replaces the slots while the figure is still rising.
    m_picked = m_slots[static_cast<size_t>(index)];
    m_pickIndex = index;
    m_kind = kind;
    m_figure = figure;
    m_pickFlag = false;
  }
  ShowField();
}

void CYieldIncrease::ShowField() {
  if (!m_map) return;
  const int scale = m_map->GetScale();
  const int w = m_icons->GetSpriteWidth();
  CMySize size{m_icons->GetSpriteWidth() * scale / 256, m_icons->GetSpriteHeight() * scale / 256};
  const int y = m_picked.posY + 30 - m_yDec;
  const std::string digits = std::to_string(m_figure);
  // A figure that a panel of the scene (the chat view's tabs or lines, the
  // quick actions) would lie on is not shown: two texts never lie on one
  // another, and the panels are drawn over the map. The next one rises
  // elsewhere.
  K5_RECT box{0, 0, 0, 0};
  m_map->World2d2Screen(m_picked.posX, y, &box.left, &box.top);
  // The box spans the two icon frames and the digits, all spaced by the icon width: 125 has three
  // digits and takes five widths.
  m_map->World2d2Screen(m_picked.posX + static_cast<int>(2 + digits.size()) * w,
                        y + std::max(m_icons->GetSpriteHeight(), m_digits->GetSpriteHeight()), &box.right,
                        &box.bottom);
  for (const K5_RECT& panel : SceneOwnWindowCover()) {
    if (box.left < panel.right && panel.left < box.right && box.top < panel.bottom && panel.top < box.bottom) {
      m_yDec = 0;
      m_riseCount = 0;
      m_pickFlag = true;
      return;
    }
  }
  mapfarmobj::DrawFrame(m_icons.get(), 3 * m_kind, m_picked.posX, y, &size);
  mapfarmobj::DrawFrame(m_icons.get(), 3 * m_kind + 1, m_picked.posX + w, y, &size);
  CMySize digitSize{m_digits->GetSpriteWidth() * scale / 256, m_digits->GetSpriteHeight() * scale / 256};
  for (size_t i = 0; i < digits.size(); ++i)
    mapfarmobj::DrawFrame(m_digits.get(), digits[i] - '0', m_picked.posX + 2 * w + static_cast<int>(i) * w, y,
                          &digitSize);
  // The figure rises a pixel at ten steps a second.
  while (m_riseCount >= 100) {
    m_riseCount -= 100;
    const bool done = m_yDec > 50;
    ++m_yDec;
    if (done) {
      m_yDec = 0;
      m_riseCount = 0;
      m_pickFlag = true;
      break;
    }
  }
}

// ---------------------------------------------------------------- map

CMapFarmObj::CMapFarmObj(IGameMapObj* map) : CBaseMapObj(map) {
  // Has to run before InitSpriteState: it also reads the layout file, and without that there are
  // no slots to set up.
  InitAllSprite();
  m_hBuilding = GetUI()->CreateDialog(kDlgBuilding, 0);
  m_pBuilding = static_cast<CUI*>(GetUI())->GetDlg(m_hBuilding);
  // The dialog gets a plain pointer to this object, so every new map object has to register itself
  // again, as this constructor does.
  GetUI()->SetParam(m_hBuilding, 999, this);
  mapfarmobj::ShowDialog(m_hBuilding, false, false);
  m_hChooser = GetUI()->CreateDialog(kDlgChooser, 0);
  m_pChooser = static_cast<CUI*>(GetUI())->GetDlg(m_hChooser);
  GetUI()->SetParam(m_hChooser, 999, this);
  mapfarmobj::ShowDialog(m_hChooser, false, false);
  // Created up front so that OnTimer has the dialogs to pass its ticks to once they are visible.
  m_pQueue = static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(kDlgQueue, 0));
  m_pRecruit = static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(kDlgRecruit, 0));
  InitSpriteState();
  m_yield = std::make_unique<CYieldIncrease>(map);
  m_flagpole.reset(CreateImgObject("data/comm/flagpole.png"));
}

CMapFarmObj::~CMapFarmObj() = default;

void CMapFarmObj::InitAllSprite() {
  for (const mapfarmobj::SpriteRow& row : mapfarmobj::kSprites) {
    auto sprite = std::make_unique<CMySprite>();
    sprite->Init(m_pMap, mapfarmobj::kManorAni, row.section, row.rows, row.columns, row.frames);
    sprite->SetSpriteId(row.id);
    sprite->SetFrameRate(10);
    // The collection gets a plain pointer for lookup by id; m_ownSprites below keeps the sprite
    // alive.
    m_sprites.AddSprite(sprite.get());
    // The slots' rectangles need the size of the slot sheet's frames, which is known only after
    // its Init.
    if (row.id == 3) InitBuildPos(sprite->GetSpriteWidth(), sprite->GetSpriteHeight());
    m_ownSprites.push_back(std::move(sprite));
  }
  // Runs after the loop above, which fills m_slots. A sprite for each slot lets two slots level up
  // at the same time without sharing one animation's progress.
  for (size_t i = 0; i < m_slots.size(); ++i) {
    auto levelUp = std::make_unique<CMySprite>();
    levelUp->Init(m_pMap, mapfarmobj::kManorAni, "clip_levelup", 2, 5, 10);
    levelUp->SetSpriteId(12);
    levelUp->SetFrameRate(10);
    m_levelUp.push_back(std::move(levelUp));
  }
}

void CMapFarmObj::InitBuildPos(int slotWidth, int slotHeight) {
  CIniFile ini;
  const std::string path = platform::BundleDir() + "/ini/build_state.ini";
  if (!ini.ReadFile(path)) {
    LogMsg("manor slot layout %s cannot be read", path.c_str());
    // Without the file there are no slots: Show then draws nothing and taps hit nothing.
    return;
  }
  // A plot's number is its place; the count reads no more plots, nor
  // soldiers' places, than the file holds.
  const int count = platform::HeldEntryCount(ini.GetSections(), ini.GetValueI("totalinfo", "buildcount"));
  char section[32];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(section, sizeof section, "build%04d", i);
    build_sprite_state slot;
    // Ids in the file count from 1, slot ids from 0. The server's tile ids count from 1 again,
    // hence the slot.id + 1 in requests and comparisons.
    slot.id = ini.GetValueI(section, "id") - 1;
    slot.posX = ini.GetValueI(section, "posX");
    slot.posY = ini.GetValueI(section, "posY");
    // The first slot is where Show draws the mansion, which has its own size instead of the slot
    // sheet's.
    const bool first = m_slots.empty();
    slot.rect = tagRECT{slot.posX, slot.posY, slot.posX + (first ? 170 : slotWidth),
                        slot.posY + (first ? 155 : slotHeight)};
    // Taps are tested against this diamond, not against the rectangle.
    RectToDiamond(slot.rect, &slot.diamond, 20);
    m_slots.push_back(slot);
  }
  const int soldiers = platform::HeldEntryCount(ini.GetSections(), ini.GetValueI("totalinfo", "soldier"));
  for (int i = 1; i <= soldiers; ++i) {
    std::snprintf(section, sizeof section, "soldier_%04d", i);
    build_solid_state place;
    place.posX = ini.GetValueI(section, "posX");
    place.posY = ini.GetValueI(section, "posY");
    m_soldiers.push_back(std::move(place));
  }
  m_flag = CMyPos{ini.GetValueI("flag_0001", "posX"), ini.GetValueI("flag_0001", "posY")};
}

void CMapFarmObj::InitSpriteState() {
  // Start values for the time before the first detail, which replaces landform, level and fence.
  // Slot 0 and ids above 32 keep the structure's own landform.
  for (build_sprite_state& slot : m_slots) {
    slot.drawn = true;
    slot.houseLv = 0;
    slot.fenced = std::find(std::begin(mapfarmobj::kFencedSlots), std::end(mapfarmobj::kFencedSlots), slot.id) !=
                  std::end(mapfarmobj::kFencedSlots);
    if (slot.id >= 1 && slot.id <= 4) slot.landform = 2;
    if (slot.id >= 5 && slot.id <= 11) slot.landform = 3;
    if (slot.id >= 12 && slot.id <= 25) slot.landform = 4;
    if (slot.id >= 26 && slot.id <= 32) slot.landform = 6;
  }
}

int CMapFarmObj::Scale() const { return m_pMap ? m_pMap->GetScale() : 256; }

CMySize CMapFarmObj::Scaled(const CMySprite* sprite) const {
  if (!sprite) return CMySize{0, 0};
  // 256 is full size: a sprite 120 wide at scale 128 is drawn 60 wide.
  return CMySize{sprite->GetSpriteWidth() * Scale() / 256, sprite->GetSpriteHeight() * Scale() / 256};
}

// ---------------------------------------------------------------- taps

int CMapFarmObj::Process(TOUCH_EVENT_INFO* event) {
  if (!event || event->iTouchCount != 1 || event->vecTouchPos.empty()) return 1;
  // A move marks the gesture as a drag. The release that ends it only clears the mark and selects
  // nothing; if the mark stayed set, the next real tap would be swallowed.
  if (event->iState == TOUCH_MOVED) {
    m_bMoveMap = true;
    return 1;
  }
  if (event->iState != TOUCH_ENDED) return 1;
  if (m_bMoveMap) {
    m_bMoveMap = false;  // the gesture was a drag
    return 1;
  }
  // A tap beside the slots closes both dialogs and drops the selection along with its marker.
  if (!TapSlot(event->vecTouchPos[0].posCur)) {
    mapfarmobj::ShowDialog(m_hBuilding, false, false);
    mapfarmobj::ShowDialog(m_hChooser, false, false);
    m_bMarker = false;
    m_iSelBuild = -1;
  }
  return 1;
}

bool CMapFarmObj::TapSlot(const CMyPos& screen) {
  if (!m_pMap) return false;
  int wx = 0, wy = 0;
  m_pMap->Screen2Cell(screen.x, screen.y, wx, wy);
  const tagPOINT point{wx, wy};
  for (size_t i = 0; i < m_slots.size(); ++i) {
    build_sprite_state& slot = m_slots[i];
    // The first slot that contains the point wins; the later ones are not tested.
    if (!IsInDiamond(slot.diamond, point)) continue;
    getUserActionRecorder()->Add_SceneOpr(SCENE_MANOR, slot.id + 1);
    m_iSelBuild = static_cast<int>(i);
    if (slot.locked == 1) {
      mapfarmobj::ShowDialog(m_hChooser, false, false);
      // The answer comes later through MessageBoxCallBack, so the purchase is recorded now. By
      // then another tap may have changed the selection.
      m_buy.manorId = m_iManorID;
      m_buy.tileId = slot.id + 1;
      m_buy.type = 0;
      m_buy.price = m_iTilePrice;
      const std::string question = FillNumbers(citydlg::KeyText(57, 600, 65), {m_iTilePrice});
      m_buy.msgId = SysMessageBox(question.c_str(), 1, this, citydlg::LangText(57000044).c_str(),
                                  citydlg::LangText(57000045).c_str());
    }
    // Applies when the tap lies in the strip at the right edge that is as wide as the panel: on a
    // screen 960 wide with a panel of 300, beyond x = 660. The target lies 100 to the right of the
    // slot's centre, which puts the slot left of the middle.
    if (!isIPAD() && m_pBuilding &&
        screen.x > getSysResManager()->getScreenWidth() - m_pBuilding->GetWidth()) {
      // The building panel would cover the slot: bring it into the free part.
      CMyPos target{slot.posX + (slot.rect.right - slot.rect.left) / 2 + 100,
                    slot.posY + (slot.rect.bottom - slot.rect.top) / 2};
      if (auto* scene = dynamic_cast<CBaseSceneController*>(CSystemDirector::getActiveScene()))
        scene->FocusCenterOnWorldPos(target, 10);
    }
    m_bMarker = true;
    if (slot.houseType == 0) {
      mapfarmobj::ShowDialog(m_hBuilding, false, false);
      // A locked empty slot gets the marker and the question above, but no chooser until it is
      // bought.
      if (slot.locked != 1) {
        mapfarmobj::ShowDialog(m_hChooser, true, true);
        GetUI()->SetParam(m_hChooser, 0, citydlg::IntPtr(m_iManorID));
        GetUI()->SetParam(m_hChooser, 1, citydlg::IntPtr(slot.id));
        GetUI()->SetParam(m_hChooser, 2, citydlg::IntPtr(slot.landform));
      }
    } else {
      mapfarmobj::ShowDialog(m_hChooser, false, false);
      GetUI()->SetParam(m_hBuilding, 0, citydlg::IntPtr(slot.landform));
      // The manor id itself serves as the code here, with the slot id as its value, after code 0
      // has brought the landform.
      GetUI()->SetParam(m_hBuilding, m_iManorID, citydlg::IntPtr(slot.id));
      if (!GetUI()->isVisible(m_hBuilding)) mapfarmobj::ShowDialog(m_hBuilding, true, true);
    }
    return true;
  }
  return false;
}

void CMapFarmObj::MessageBoxCallBack(int msgId, int button) {
  // Reacts only to button 1 of the box opened last by TapSlot; answers to other boxes carry
  // another id.
  if (msgId != m_buy.msgId || button != 1) return;
  SendNetDataBuyTile(m_buy.manorId, m_buy.tileId, 0);
}

void CMapFarmObj::SendNetDataBuyTile(int manorId, int tileId, int type) {
  char body[256];
  std::snprintf(body, sizeof body, "{\"id\":%d, \"tileID\":%d, \"type\":%d}", manorId, tileId, type);
  // A successful 711 comes back through newNetPackage, which opens the chooser on the selected
  // slot.
  getNetDataCenter()->SendOP(711, body);
}

// ---------------------------------------------------------------- state

void CMapFarmObj::UpdateQuickList(int queueId) {
  for (s_up_time& up : m_upgrades) {
    if (up.queueID != queueId) continue;
    for (build_sprite_state& slot : m_slots) {
      if (up.tileID != slot.id + 1) continue;
      // The finished queue leads to its upgrade, and the upgrade's tile id to the slot. The status
      // makes ShowSlot play the level-up, and the level rises only when that ends.
      up.finished = true;
      slot.status = kStatusLevelled;
    }
  }
}

void CMapFarmObj::SetSpBuild(int slotId, int houseType) {
  for (build_sprite_state& slot : m_slots) {
    if (slot.id != slotId) continue;
    slot.houseType = houseType;
    // House type 0 empties the slot, so its level goes too; any other type starts as under
    // construction, with the level left alone.
    if (houseType != 0) {
      slot.status = kStatusBuilding;
    } else {
      slot.houseLv = 0;
    }
  }
}

void CMapFarmObj::SetSpUpdate(int slotId, bool upgrading) {
  for (build_sprite_state& slot : m_slots) {
    if (slot.id == slotId) slot.status = upgrading ? kStatusBuilding : kStatusIdle;
  }
}

int CMapFarmObj::OnTimer(int timerId, void* data) {
  (void)timerId;
  (void)data;
  // A result of 0 from the visible building dialog counts as the end of the selected slot's
  // upgrade, ahead of the clock test below.
  if (m_pBuilding && GetUI()->isVisible(m_hBuilding) && m_pBuilding->OnTimer(0, nullptr) == 0) {
    for (s_up_time& up : m_upgrades) {
      if (up.slot != m_iSelBuild || up.etime == 0) continue;
      m_slots[static_cast<size_t>(up.slot)].status = kStatusLevelled;
      up.etime = 0;
    }
  }
  if (m_pQueue && m_pQueue->isVisible()) m_pQueue->OnTimer(0, nullptr);
  if (m_pRecruit && m_pRecruit->isVisible()) m_pRecruit->OnTimer(0, nullptr);
  const double now = WORLD_TIME::GetCurrentWorldTime();
  for (s_up_time& up : m_upgrades) {
    // An end time of 0 marks an upgrade as dealt with, so that later ticks do not start its
    // level-up again.
    if (up.etime == 0 || up.etime > now) continue;
    if (up.slot >= 0 && up.slot < static_cast<int>(m_slots.size()))
      m_slots[static_cast<size_t>(up.slot)].status = kStatusLevelled;
    up.etime = 0;
  }
  return 1;
}

void CMapFarmObj::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const int op = citydlg::OpOf(*reply);
  if (op == 704) {
    OnManorDetail(*reply);
    return;
  }
  const int done = citydlg::SuccessfulOp(*reply);
  // The selection is -1 after a tap beside the slots, so it has to be checked before it is used as
  // an index.
  const bool selected = m_iSelBuild >= 0 && m_iSelBuild < static_cast<int>(m_slots.size());
  if (done == 805 && selected) {
    // Shows the construction at once, without waiting for the detail that the scene asks for.
    m_slots[static_cast<size_t>(m_iSelBuild)].status = kStatusBuilding;
  } else if (done == 711 && selected) {
    const build_sprite_state& slot = m_slots[static_cast<size_t>(m_iSelBuild)];
    mapfarmobj::ShowDialog(m_hChooser, true, true);
    GetUI()->SetParam(m_hChooser, 0, citydlg::IntPtr(m_iManorID));
    GetUI()->SetParam(m_hChooser, 1, citydlg::IntPtr(slot.id));
    GetUI()->SetParam(m_hChooser, 2, citydlg::IntPtr(slot.landform));
  } else if (done == 815) {
    for (s_up_time& up : m_upgrades) {
      if (up.slot != m_iSelBuild || !selected) continue;
      m_slots[static_cast<size_t>(up.slot)].status = kStatusLevelled;
      up.etime = WORLD_TIME::GetCurrentWorldTime();
    }
    // The scene's refresh list does not hold op 815, so the new detail is asked for here.
    char body[64];
    std::snprintf(body, sizeof body, "{\"op\":703,\"cityID\":%d}", m_iCityID);
    getNetDataCenter()->SendOP(703, body);
  }
}

void CMapFarmObj::OnManorDetail(const Json::Value& reply) {
  // The list is rebuilt from every detail, so upgrades that the server no longer reports
  // disappear.
  m_upgrades.clear();
  m_iCityID = jsonget::Int(reply, "cityID");
  m_iManorID = jsonget::Int(reply, "id");
  if (!jsonget::Member(reply, "tilePrice").isNull()) m_iTilePrice = jsonget::Int(reply, "tilePrice");
  // The server's clock sets the one world clock every clock shows; a reply
  // without it leaves that clock as it was instead of putting it in 1970.
  if (jsonget::Int(reply, "now") > 0) {
    // The server's second and the local tick at which it arrived belong together; setting one
    // without the other would shift the clock.
    WORLD_TIME::s_LastWorldTimeTick = jsonget::Int(reply, "now");
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  } else {
    LogMsg("manor %d came without the server's time; the world clock keeps its own", m_iManorID);
  }

  bool building = false;
  const Json::Value& tiles = jsonget::Member(reply, "tiles");
  const unsigned tileCount = tiles.isArray() ? tiles.size() : 0;
  // Tiles match slots by position, not by id, and whatever exceeds the shorter of the two lists is
  // ignored.
  for (unsigned i = 0; i < tileCount && i < m_slots.size(); ++i) {
    const Json::Value& tile = tiles[i];
    build_sprite_state& slot = m_slots[i];
    const Json::Value& lock = jsonget::Member(tile, "isLock");
    if (!lock.isNull()) slot.locked = jsonget::ToInt(lock);
    slot.landform = jsonget::Int(tile, "landform");
    slot.houseType = jsonget::Int(tile, "houseType");
    slot.fenced = jsonget::ToBool(lock);
    if (!jsonget::Member(tile, "houseID").isNull()) slot.houseID = jsonget::Int(tile, "houseID");
    const Json::Value& level = jsonget::Member(tile, "houseLv");
    if (!level.isNull()) {
      const int lv = jsonget::ToInt(level);
      // When a slot under construction at level 3 comes back with level 4, it keeps 3 and plays
      // the level-up, and ShowSlot then adds the 1. While that plays, the level is not written
      // either: 4 stored now would end as 5.
      if (slot.status == kStatusBuilding && slot.houseLv + 1 == lv) {
        slot.status = kStatusLevelled;  // the level-up plays and brings the new level
      } else if (slot.status != kStatusLevelled) {
        slot.houseLv = lv;
      }
    } else {
      slot.houseLv = 0;
    }
    const Json::Value& status = jsonget::Member(tile, "status");
    // A running level-up keeps its status until ShowSlot ends it; the other slots take the
    // server's status, or idle without one.
    if (slot.status != kStatusLevelled) {
      const int before = slot.status;
      slot.status = status.isNull() ? kStatusIdle : jsonget::ToInt(status);
      // Only a change to construction counts, so a repeated detail of a slot already building
      // makes no sound, and several new ones make one.
      if (slot.status == kStatusBuilding && before != kStatusBuilding) building = true;
    }
    const Json::Value& upgrade = jsonget::Member(tile, "upgrade");
    if (upgrade.isObject()) {
      s_up_time up;
      up.slot = static_cast<int>(i);
      up.tileID = jsonget::Int(tile, "id");
      up.queueID = jsonget::Int(upgrade, "queueID");
      // The zone is added because the end time is compared with the world time, which includes it.
      up.etime = jsonget::Double(upgrade, "etime") + WORLD_TIME::s_ZoneSec;
      up.stime = jsonget::Double(upgrade, "stime") + WORLD_TIME::s_ZoneSec;
      m_upgrades.push_back(up);
    }
  }
  if (building) {
    if (ISoundController* sound = getSoundCtroller()) sound->playSound("sound/building.wav");
  }

  // The figures go before the sprites cleared below, because they were built on plain pointers to
  // them.
  for (build_solid_state& place : m_soldiers) {
    place.soldierID = 0;
    place.count = 0;
    place.figure.reset();
  }
  m_soldierSprites.clear();
  const Json::Value& soldiers = jsonget::Member(reply, "soldiers");
  const unsigned soldierCount = soldiers.isArray() ? soldiers.size() : 0;
  for (unsigned i = 0; i < soldierCount && i < m_soldiers.size(); ++i) {
    build_solid_state& place = m_soldiers[i];
    const Json::Value& id = jsonget::Member(soldiers[i], "soldierID");
    if (!id.isNull()) {
      place.soldierID = jsonget::ToInt(id);
      char name[32];
      std::snprintf(name, sizeof name, "clip_%d", place.soldierID);
      std::unique_ptr<CMySprite> sprite(getSysResManager()->getSpr(1, name));
      place.figure = std::make_unique<CSoldier>(sprite.get());
      place.figure->SetRandomAni(true);
      place.figure->SetWorldPos(CMyPos{place.posX, place.posY});
      // Moving the owner into the vector leaves the sprite at its address, so the figure's pointer
      // stays good until the next detail.
      m_soldierSprites.push_back(std::move(sprite));
    }
    const Json::Value& num = jsonget::Member(soldiers[i], "soldierNum");
    if (!num.isNull()) place.count = jsonget::ToInt(num);
  }
  m_yield->SetJsonData(reply);
  // Passed on last, so that the yield part copies the slots as this detail left them.
  m_yield->SetBuildType(m_slots);
}

// ---------------------------------------------------------------- drawing

void CMapFarmObj::Show() {
  if (m_sprites.GetCount() == 0 || m_slots.empty()) return;
  CMySprite* mansion = m_sprites.GetSpriteViaID(1);
  if (mansion) {
    CMySize size = Scaled(mansion);
    tagPOINT at{m_slots[0].posX, m_slots[0].posY};
    mansion->Play(&at, &size, false);
  }
  for (size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].drawn) ShowSlot(m_slots[i], i);
  }
  // The soldiers with their counts and the flag are the manor's own figures,
  // laid out to show clear of the scene's panels.
  DrawProbe_Layer("scene figures", this);
  ShowSoldiers();
  DrawProbe_Layer("scene figures end", this);
  // Slot 0, the mansion's, is left out and gets no hammer even when selected. Drawn after the
  // slots, the hammer lies on top of them.
  if (m_iSelBuild > 0 && m_iSelBuild < static_cast<int>(m_slots.size()) && m_bMarker) {
    const build_sprite_state& slot = m_slots[static_cast<size_t>(m_iSelBuild)];
    CMySprite* hammer = m_sprites.GetSpriteViaID(4);
    CMySize size = Scaled(hammer);
    mapfarmobj::DrawFrame(hammer, 0, slot.posX + 15, slot.posY + 15, &size);
  }
  if (m_pMap) {
    int x = 0, y = 0;
    // The flag's images are placed in screen pixels, so the world position is converted first.
    m_pMap->World2d2Screen(m_flag.x, m_flag.y, &x, &y);
    DrawProbe_Layer("scene figures", this);
    ShowNationFlag(x, y);
    DrawProbe_Layer("scene figures end", this);
  }
  // The rising yield figure is one too.
  DrawProbe_Layer("scene figures", this);
  m_yield->Show();
  DrawProbe_Layer("scene figures end", this);
}

void CMapFarmObj::ShowSlot(build_sprite_state& slot, size_t index) {
  const int scale = Scale();
  const bool mansion = slot.houseType == 1;
  CMySprite* sheet = m_sprites.GetSpriteViaID(3);
  CMySize sheetSize = Scaled(sheet);
  if (!mansion) {
    int ground = -1;
    // Landforms 2 to 6 use ground frames 0 to 4, and house type 2 is frame 5. Landform 4 with
    // house type 2 thus draws frame 2 and then frame 5 on it. Landform 7 takes the frame of the
    // house type as its ground.
    if (slot.landform >= 2 && slot.landform <= 6) ground = slot.landform - 2;
    if (slot.landform == 7) ground = slot.houseType + 3;
    if (ground >= 0) mapfarmobj::DrawFrame(sheet, ground, slot.posX, slot.posY, &sheetSize);
    if (slot.houseType >= 2) mapfarmobj::DrawFrame(sheet, slot.houseType + 3, slot.posX, slot.posY, &sheetSize);
  }
  if (slot.fenced) {
    CMySprite* fence = m_sprites.GetSpriteViaID(2);
    CMySize size = Scaled(fence);
    mapfarmobj::DrawFrame(fence, 0, slot.posX, slot.posY + 30, &size);
  }
  if (slot.houseLv > 0) {
    CMySprite* badge = m_sprites.GetSpriteViaID(6);
    // Level 1 is frame 0; levels above 20 keep the last badge, frame 19.
    const int frame = std::min(slot.houseLv, 20) - 1;
    if (mansion) {
      mapfarmobj::DrawFrame(badge, frame, slot.posX + 80, slot.posY + 125, nullptr);
    } else {
      mapfarmobj::DrawFrame(badge, frame, slot.posX + 45, slot.posY + 75, nullptr);
    }
  }
  const auto play = [&](CMySprite* sprite, int x, int y, bool stopAtEnd) {
    // A missing sprite reports false, so the status does not move on.
    if (!sprite) return false;
    CMySize size = Scaled(sprite);
    tagPOINT at{x, y};
    return sprite->Play(&at, &size, stopAtEnd);
  };
  switch (slot.status) {
    case kStatusBuilding:
      if (mansion) {
        play(m_sprites.GetSpriteViaID(5), slot.posX + 60, slot.posY + 60, false);
      } else {
        play(m_sprites.GetSpriteViaID(5), slot.posX + 20, slot.posY + 20, false);
      }
      break;
    case kStatusTraining:
      play(m_sprites.GetSpriteViaID(7), slot.posX + 40, slot.posY + 20, false);
      break;
    case kStatusOpening:
      if (play(m_sprites.GetSpriteViaID(8), slot.posX, slot.posY - 50, false)) slot.status = kStatusTraining;
      break;
    case kStatusLevelled:
      if (index < m_levelUp.size() && play(m_levelUp[index].get(), slot.posX - 20, slot.posY - 100, true)) {
        slot.status = kStatusIdle;
        // Here the level held back by OnManorDetail is added, once, as the status leaves the
        // level-up in the same step.
        ++slot.houseLv;
      }
      break;
    default:
      break;
  }
  if (m_bTerrayText && !mansion && m_pMap) {
    int x = 0, y = 0;
    m_pMap->World2d2Screen(slot.posX + scale * 20 / 256, slot.posY + scale * 40 / 256, &x, &y);
    // Landform 4 takes text 20000401. The converted label is a heap buffer that this function has
    // to free.
    wchar_t* label = ConvertUtf8ToUnicode(citydlg::LangText(LangTextID(20000001 + int64_t{slot.landform} * 100)).c_str());
    if (label) CMyBitmap::ShowStringW(x, y, 0xFFFFFFFF, label, "fonts/simsun.ttc", 18, true, 2, 0xFF000000,
                                      K5_POS{1, 1});
    std::free(label);
  }
}

void CMapFarmObj::ShowSoldiers() {
  if (!m_pMap) return;
  const int scale = Scale();
  for (build_solid_state& place : m_soldiers) {
    if (place.count == 0 || !place.figure) continue;
    place.figure->Show(CSoldier::kAttacking, 3, 10);
    int x = 0, y = 0;
    m_pMap->World2d2Screen(place.posX, place.posY, &x, &y);
    // The offsets shrink with the map: at scale 128 the count stands 2 pixels to the right of the
    // soldier's place and 8 above it.
    ShowStringEx(x + scale * 5 / 256, y - scale * 16 / 256, 0xFF94F77B, std::to_string(place.count).c_str(), nullptr,
                 12, false, 1.0f);
  }
}

void CMapFarmObj::ShowNationFlag(int x, int y) {
  const auto nation = Vela_GLOBAL_DATA::s_mapNation.find(Vela_GLOBAL_DATA::s_CurUser.iNationID);
  // A player whose nation is not in the table gets neither flag nor pole.
  if (nation == Vela_GLOBAL_DATA::s_mapNation.end()) return;
  const int scale = Scale();
  if (m_flagpole) {
    m_flagpole->ShowEx(x + scale * 50 / 256, y - scale * 5 / 256, nullptr,
                       static_cast<unsigned>(m_flagpole->GetWidth() * scale / 256),
                       static_cast<unsigned>(m_flagpole->GetHeight() * scale / 256), 0, 0, 0);
  }
  const auto frame = [scale](unsigned atlas, int index, int at, int top) {
    IImageObj* image = nullptr;
    tagRECT rect{};
    // A missing frame skips just that image, so the other one can still be drawn.
    if (!getSysResManager()->getSpriteAtlasFrame(atlas, index, image, rect) || !image) return;
    const unsigned w = static_cast<unsigned>((rect.right - rect.left) * scale / 256);
    const unsigned h = static_cast<unsigned>((rect.bottom - rect.top) * scale / 256);
    image->ShowEx(at, top, &rect, w, h, 0, 0, 0);
  };
  frame(56, nation->second.iFlag, x, y);
  // Drawn after the flag so that it lies on it; at scale 128 it is shifted 10 pixels right and 5
  // down.
  frame(57, nation->second.iFlagWord, x + scale * 20 / 256, y + scale * 10 / 256);
}
