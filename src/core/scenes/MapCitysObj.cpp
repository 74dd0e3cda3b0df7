/*
 * Draws the cities of the map cells in view, then their strategy bubbles, and turns a tap into an
 * order dialog, a picked city or a selection with its menus. In each frame Show has to run before
 * ShowAllBubble, because it projects the city positions to the screen and notes whether a bubble
 * is due. The bubble pass in turn records the boxes of the tappable actions, which Process tests
 * before it looks for a city. The selection is a city index in m_iSelCity, -1 for none, shared by
 * drawing, taps and the free functions that reach the layer through g_CityObj.
 */
#include "core/scenes/MapCitysObj.h"

#include <cmath>
#include <cstdint>

#include "core/FrontWindow.h"
#include "core/GameGuide.h"
#include "core/GlobalData.h"
#include "core/ImageObj.h"
#include "core/MultLangController.h"
#include "core/SptAtlasAnimate.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "core/WorldTime.h"
#include "core/scenes/MapMath.h"
#include "engine/BaseFunc.h"
#include "engine/DrawProbe.h"
#include "engine/MyBitmap.h"
#include "ui/MyDialog.h"
#include "ui/TextLines.h"
#include "ui/UI.h"
#include "ui/UserActionRecorder.h"
#include "ui/UIServices.h"
#include "ui/WndApp.h"

// The layer made last, not owned here; null while there is none, which the free functions at the
// end test for.
CMapCitysObj* g_CityObj = nullptr;

namespace {

const char* const kAniFile = "./ani/whole.ani";
const char* const kNameFont = "fonts/simsun.ttc";
const int kNameEdge = 3;  // around a city name's measured box
const char* const kTitleFont = "fonts/simhei.ttc";

const int kDlgCommand = 212;
const int kDlgMenu = 101;
const int kDlgNationAttack = 240;
const int kDlgNationTask = 263;
const int kDlgMiniMap = 151;

const int kAtlasAttack = 3;
const int kAtlasBanner = 4;
const int kAtlasBannerWord = 5;
const int kAtlasArrow = 8;
const int kAtlasStrategyIcon = 9;
const int kAtlasNationIcon = 58;

const int kCityTypes = 9;
const int kStrategyTypes = 3;
const int kDescLineChars = 13;
const int kDescLines = 4;
const int kKingDroit = 9;

// Offsets from the top left corner of a city's picture, in map units before scaling, indexed by
// city type. KnownCityType has to pass before either table is read.
const CMyPos MANOR_OFFSET_POS[kCityTypes] = {{94, 70},  {92, 70},  {96, 70}, {96, 68},  {102, 69},
                                             {101, 70}, {71, 7},   {73, 5},  {110, 68}};
const CMyPos FLAG_OFFSET_POS[kCityTypes] = {{39, 45}, {22, 44}, {25, 44}, {24, 42}, {26, 38},
                                            {27, 34}, {71, 7},  {73, 5},  {17, 24}};

const int kTitleTexts[kStrategyTypes] = {57000034, 57000035, 57000036};
const int kActionAttackText = 57000033;
const int kActionDefendText = 57000108;

std::wstring CityLangText(int id) { return Utf8ToWide(getIMultLangController()->get_SysResStringByID(id)); }

bool KnownCityType(int type) { return type >= 0 && type < kCityTypes; }

// A cell index as the area records hold it (16 bits, below zero wrapped),
// read back as a signed number.
int CellIndex(uint16_t v) { return static_cast<int16_t>(v); }

CMainSceneController* WorldScene() {
  return dynamic_cast<CMainSceneController*>(CSystemDirector::getActiveScene());
}

// A handle of 0 stands for a dialog that could not be made and is passed over.
void ShowCityDialog(int handle, bool show) {
  if (handle) GetUI()->SetShow(handle, show, false);
}

// A city's menus open in front of the scene's own bars (the mini map, the
// resource bar), which were made and shown before them and would otherwise
// cover the menu of a city near the top of a small screen.
void RaiseCityDialog(int handle) {
  if (handle) GetUI()->SetShow(handle, true, true);
}

// The command bar goes below the mini map where the two would meet (a city
// chosen near the top of the small screen, whose bar's last buttons would
// lie under the map's bar of buttons, which a touch brings to the front).
void KeepClearOfMiniMap(int handle) {
  UITypes::RECT bar{};
  if (!handle || !GetUI()->GetClientRect(handle, bar)) return;
  for (CWndObject* window : CWndApp::GetApp()->GetRootWnd().GetChildren()) {
    auto* map = dynamic_cast<CMyDialog*>(window);
    if (!map || map->GetTemplateID() != kDlgMiniMap || !map->IsVisible()) continue;
    const K5_RECT r = map->GetClientRect();
    // Strict comparisons, so edges that merely touch do not count as an overlap. A bar from y 100
    // to 150 under a map that ends at y 120 moves down to y 120 and keeps its x.
    if (bar.left < r.right && r.left < bar.right && bar.top < r.bottom && r.top < bar.bottom) {
      MoveDlgOnScreen(handle, bar.left, r.bottom);
    }
  }
}

void DrawText(int x, int y, uint32_t colour, const wchar_t* text, const char* font, int size, uint32_t second) {
  CMyBitmap::ShowStringW(x, y, colour, text, font, size, false, 2, second, K5_POS{1, 1});
}

// An atlas frame at a screen point, scaled; false when the atlas has no such frame.
bool ShowAtlasFrame(unsigned atlas, int frame, int x, int y, unsigned width, unsigned height, int alpha,
                    int rotation = 0) {
  IImageObj* image = nullptr;
  tagRECT rect{};
  if (!getSysResManager()->getSpriteAtlasFrame(atlas, frame, image, rect) || !image) return false;
  image->ShowEx(x, y, &rect, width, height, alpha, 0, rotation);
  return true;
}

// Calls f(index) for each city index of the cells from lo to hi, each
// widened by one cell (not below 0), rows outer, columns inner.
template <typename F>
void ForCellsCities(const MAP_AREA& lo, const MAP_AREA& hi, F f) {
  // A low cell of 3 starts the scan at 2, while 0 or -1 starts it at 0. The high end has no upper
  // limit, because cells outside the map are simply not found in the table.
  const int rowLo = CellIndex(lo.row) > 0 ? CellIndex(lo.row) - 1 : 0;
  const int colLo = CellIndex(lo.col) > 0 ? CellIndex(lo.col) - 1 : 0;
  const int rowHi = CellIndex(hi.row) + 1;
  const int colHi = CellIndex(hi.col) + 1;
  for (int row = rowLo; row <= rowHi; ++row) {
    for (int col = colLo; col <= colHi; ++col) {
      MAP_AREA cell;
      cell.row = static_cast<uint16_t>(row);
      cell.col = static_cast<uint16_t>(col);
      auto it = Vela_GLOBAL_DATA::s_mapAreaCitys.find(cell.Key());
      if (it == Vela_GLOBAL_DATA::s_mapAreaCitys.end()) continue;
      for (int index : it->second) {
        // A false from f ends this cell's list only, and the remaining cells are still visited. A
        // caller that wants to stop altogether has to remember that itself, as Process does with
        // its picked flag.
        if (!f(index)) break;
      }
    }
  }
}

}  // namespace

// Ownership passes to the caller; the scene keeps the layer in a unique_ptr.
IWorldCityLayer* CMapCitysObj::Create(IGameMapObj* map) { return new CMapCitysObj(map); }

// The world map draws its cities with this layer.
static const bool g_cityLayerInstalled = (CMainSceneController::SetCityLayerFactory(&CMapCitysObj::Create), true);

CMapCitysObj::CMapCitysObj(IGameMapObj* map)
    : CBaseMapObj(map),
      m_attackMarker(std::make_unique<CSptAtlasAnimate>(kAtlasAttack, 200, 1, 5)),
      m_city(CreateAniObject(kAniFile, "city0001")),
      m_selector(CreateAniObject(kAniFile, "cityselector")),
      m_stroke(CreateAniObject(kAniFile, "citystroke")),
      m_hot(CreateAniObject(kAniFile, "cityhot2")),
      m_fire(CreateAniObject(kAniFile, "cityfire")),
      m_bubble(CreateAniObject(kAniFile, "citybubble")),
      m_manor(CreateAniObject(kAniFile, "manornpc")) {
  (void)g_cityLayerInstalled;
  // Texts are fetched and widened once here instead of for every bubble in every frame.
  for (int i = 0; i < kStrategyTypes; ++i) m_titles[i] = CityLangText(kTitleTexts[i]);
  m_actionAttack = CityLangText(kActionAttackText);
  m_actionDefend = CityLangText(kActionDefendText);
  // ShowBubble adds no more than this many boxes, so the list does not reallocate while drawing.
  m_hits.reserve(kMaxActionHits);
  m_hDlgCommand = GetUI()->CreateDialog(kDlgCommand, 0);
  m_hDlgMenu = GetUI()->CreateDialog(kDlgMenu, 0);
  // Both menus start hidden, as no city is selected yet; Show and Process bring them up later.
  if (m_hDlgCommand) GetUI()->SetShow(m_hDlgCommand, false, false);
  if (m_hDlgMenu) GetUI()->SetShow(m_hDlgMenu, false, false);
  g_CityObj = this;
}

CMapCitysObj::~CMapCitysObj() {
  // A reload constructs the new layer before the scene deletes the old one. Without this test the
  // old layer's destructor would wipe the pointer that the new one has just set.
  if (g_CityObj == this) g_CityObj = nullptr;
}

// Turns a length at full size into screen pixels; a scale of 256 is full size. At scale 96 a
// picture width of 160 becomes 60. Without a map the length stays as it is.
double CMapCitysObj::Scaled(double n) const {
  const int s = m_pMap ? m_pMap->GetScale() : 256;
  return static_cast<double>(s) * n * (1.0 / 256);
}

// True only while the active scene is the world map itself, so a caller that gets true may rely on
// a non-null active scene.
bool CMapCitysObj::IsPicking() const {
  CMainSceneController* world = WorldScene();
  return world && world->IsPicking();
}

template <typename F>
void CMapCitysObj::ForVisibleCities(F f) {
  MAP_AREA lo, hi;
  // Without a view area no city is visited, and an index without a record is passed over.
  if (!GetMap_ViewArea(m_pMap, lo, hi)) return;
  ForCellsCities(lo, hi, [&](int index) {
    if (CITY_ITEM* city = getCityItemByIndex(index)) f(index, *city);
    return true;
  });
}

void CMapCitysObj::AdvanceMarker() {
  // The picture changes on every third call and runs through frames 0 to 5, so one round takes 18
  // calls. How fast it plays thus depends on calling this once per frame.
  if (++m_iMarkerTick > 2) {
    m_iMarkerTick = 0;
    if (++m_iMarkerFrame > 5) m_iMarkerFrame = 0;
  }
}

void CMapCitysObj::Show() {
  if (!m_pMap) return;
  const unsigned pictureWidth = static_cast<unsigned>(mapmath::Trunc(Scaled(160)));
  const unsigned pictureHeight = static_cast<unsigned>(mapmath::Trunc(Scaled(120)));
  // Cut out before the frame counter advances below, so a step made in this pass shows in the next
  // one. Frame 2 covers x 48 to 72 of the strip.
  tagRECT marker{m_iMarkerFrame * 24, 0, m_iMarkerFrame * 24 + 24, 40};
  const auto showMarker = [&](const CMyPos& image) {
    // Scaled(80) is the middle of the picture, which is 160 wide at full size. The marker itself
    // keeps its 24 by 40 pixels at any map scale.
    m_hot->ShowEx(0, mapmath::Trunc(image.x + Scaled(80) - 10.0), image.y - 30, &marker, 24, 40, 0, 0);
  };
  const bool picking = IsPicking();
  // While picking, every city in view carries the marker, so it is advanced once here; a step per
  // city would make it race when many are in view.
  if (picking) AdvanceMarker();

  // Both are rebuilt in each pass: the flag tells ShowAllBubble whether there is work, and the
  // bubbles later add their own boxes to the focus list.
  m_bStrategyVisible = false;
  m_focus.clear();
  CMyPos selectedImage;
  ForVisibleCities([&](int index, CITY_ITEM& city) {
    if (!picking && city.iStrategyType >= 0) m_bStrategyVisible = true;
    m_pMap->World2d2Screen(city.iImageX, city.iImageY, &city.posImage.x, &city.posImage.y);
    m_pMap->World2d2Screen(city.iX, city.iY + 9, &city.posName.x, &city.posName.y);
    m_pMap->World2d2Screen(city.iX - 40, city.iY - 100, &city.posBubble.x, &city.posBubble.y);
    // A type beyond the picture atlas (server data) draws no picture.
    const bool known = KnownCityType(city.iType);
    tagRECT cell{};
    // The atlas has five pictures to a row, each 160 by 120. Type 7 is column 2 of row 1, so its
    // cell starts at x 320, y 120.
    if (known) cell = tagRECT{(city.iType % 5) * 160, (city.iType / 5) * 120, 0, 0};
    cell.right = cell.left + 160;
    cell.bottom = cell.top + 120;

    if (!picking && index == m_iSelCity) {
      // The selector and the manor outline use the same atlas cell as the city and are drawn
      // before it, so the city's picture lies on top of them.
      if (known) m_selector->ShowEx(0, city.posImage.x, city.posImage.y, &cell, pictureWidth, pictureHeight, 0, 0);
      if (city.iStrategyType == -1) {
        // Kept for a second drawing of the marker after the loop, over neighbours that are drawn
        // later than this city.
        selectedImage = city.posImage;
        AdvanceMarker();
        showMarker(city.posImage);
      }
    } else if (picking) {
      showMarker(city.posImage);
    }
    if (city.bHasManor && known)
      m_stroke->ShowEx(0, city.posImage.x, city.posImage.y, &cell, pictureWidth, pictureHeight, 0, 0);
    if (known) m_city->ShowEx(0, city.posImage.x, city.posImage.y, &cell, pictureWidth, pictureHeight, 0, 0);
    ShowNationInfo(city);
    if (city.bFiring) ShowFire(city);
    if (city.bHasManor) ShowHasFarm(city);

    uint32_t colour = 0xFFFFFFFFu;
    // A manor decides the name's colour first, so a city of the own nation that also has a manor
    // is green, not blue.
    if (city.bHasManor) {
      colour = 0xFF44FF00u;
    } else if (city.iNationID == Vela_GLOBAL_DATA::s_OwnerNationID) {
      colour = 0xFF64B4FFu;
    }
    const int nameX = mapmath::Trunc(city.posName.x - 12.0);
    DrawText(nameX, city.posName.y, colour, city.wstrName.c_str(), kNameFont, 12, 0xFF080808u);
    // The name is measured for focus cities only, with the font and size it was drawn in, so the
    // box fits the text.
    if (InFocus(city, index)) {
      const K5_SIZE name = CMyBitmap::CalcuTextExtentW(city.wstrName.c_str(), kNameFont, 12, nullptr, 0);
      m_focus.push_back(K5_RECT{city.posImage.x, city.posImage.y, city.posImage.x + static_cast<int>(pictureWidth),
                                city.posImage.y + static_cast<int>(pictureHeight)});
      // With what its outline and shadow add, and the glyphs' drop below
      // the measured line.
      m_focus.push_back(K5_RECT{nameX - kNameEdge, city.posName.y - kNameEdge, nameX + name.width + kNameEdge,
                                city.posName.y + name.height + kNameEdge});
    }
  });

  CITY_ITEM* selected = getCityItemByIndex(m_iSelCity);
  if (picking || m_iSelCity < 0 || !selected) {
    ShowCityDialog(m_hDlgMenu, false);
    ShowCityDialog(m_hDlgCommand, false);
    return;
  }
  if (!m_bMapMoving && selected->iStrategyType == -1) showMarker(selectedImage);
  // A city chosen from afar opens its menu where the map brings it, not
  // over the view the map is leaving: it waits while the map glides.
  if (m_bMenuAwaitsMap) {
    // Any other active scene has no glide to wait for, and the menu opens at once.
    CMainSceneController* world = WorldScene();
    if (world && world->IsMapMoving()) {
      ShowCityDialog(m_hDlgCommand, false);
      return;
    }
    // Cleared before the menu is raised, so it is brought to the front once; later frames merely
    // keep it shown and let other windows stay above it.
    m_bMenuAwaitsMap = false;
    RaiseCityDialog(m_hDlgCommand);
  }
  ShowCityDialog(m_hDlgCommand, true);
  CMyPos p;
  // Projected anew in each frame, so the menus follow their city while the map is dragged or
  // zoomed.
  m_pMap->World2d2Screen(selected->iX, selected->iY, &p.x, &p.y);
  // Beside the city, and on the screen for a city near an edge.
  if (m_hDlgMenu) MoveDlgOnScreen(m_hDlgMenu, p.x - 230, p.y - 80);
  if (m_hDlgCommand) {
    MoveDlgOnScreen(m_hDlgCommand, p.x + 10, p.y - 100);
    KeepClearOfMiniMap(m_hDlgCommand);
  }
  // Closes the city menu once more than 999 clock units have passed since the tap that raised it,
  // but not while a finger is still down.
  if (IsTapUp() && TimeGetTime() - m_uSelTime > 999) ShowCityDialog(m_hDlgMenu, false);
}

void CMapCitysObj::ShowNationInfo(CITY_ITEM& city) {
  // A flag of 0 or less means no banner. The type check has to come before the offset table is
  // read.
  if (city.iFlag <= 0 || !KnownCityType(city.iType) || !m_pMap) return;
  const int s = m_pMap->GetScale();
  const CMyPos offset = FLAG_OFFSET_POS[city.iType];
  const auto showFrame = [&](unsigned atlas, int frame, int dx) {
    IImageObj* image = nullptr;
    tagRECT rect{};
    if (!getSysResManager()->getSpriteAtlasFrame(atlas, frame, image, rect) || !image) return;
    CMyPos at;
    // dx shifts the frame along both axes, in map units, so the shift scales with the map.
    m_pMap->World2d2Screen(city.iImageX + offset.x + dx, city.iImageY + offset.y + dx, &at.x, &at.y);
    // Multiplied before it is divided, to keep the integer result exact to the pixel: a frame 40
    // wide at scale 96 gives 40 * 96 / 256 = 15.
    const unsigned width = static_cast<unsigned>((rect.right - rect.left) * s / 256);
    const unsigned height = static_cast<unsigned>((rect.bottom - rect.top) * s / 256);
    image->ShowEx(at.x, at.y, &rect, width, height, 0, 0, 0);
  };
  showFrame(kAtlasBanner, city.iFlag, 0);
  // A nation not yet in the table leaves the banner without its word.
  auto nation = Vela_GLOBAL_DATA::s_mapNation.find(city.iNationID);
  if (nation != Vela_GLOBAL_DATA::s_mapNation.end()) showFrame(kAtlasBannerWord, nation->second.iFlagWord, 2);
}

void CMapCitysObj::ShowFire(CITY_ITEM& city) {
  // One counter for all burning cities: the more burn, the faster the flames.
  if (++m_iFireTick > 2) {
    m_iFireTick = 0;
    if (++m_iFireFrame > 9) m_iFireFrame = 0;
  }
  // Ten frames of 80 by 80 lie side by side; frame 9 covers x 720 to 800.
  tagRECT rect{m_iFireFrame * 80, 0, m_iFireFrame * 80 + 80, 80};
  const unsigned size = static_cast<unsigned>(mapmath::Trunc(Scaled(80.0)));
  m_fire->ShowEx(0, city.posBubble.x, city.posBubble.y, &rect, size, size, 0, 0);
  // This object takes the raw map scale, where 256 is full size, and not a fraction of 1.
  m_attackMarker->m_fScale = static_cast<float>(m_pMap ? m_pMap->GetScale() : 256);
  m_attackMarker->Show(mapmath::Trunc(city.posName.x - Scaled(40) - Scaled(10)),
                       mapmath::Trunc(city.posName.y - Scaled(30)));
}

void CMapCitysObj::ShowHasFarm(CITY_ITEM& city) {
  if (!KnownCityType(city.iType) || !m_pMap) return;
  const CMyPos offset = MANOR_OFFSET_POS[city.iType];
  CMyPos at;
  // The offset is added in map units before the projection, so the figure stays on the same spot
  // of the city at every scale.
  m_pMap->World2d2Screen(city.iImageX + offset.x, city.iImageY + offset.y, &at.x, &at.y);
  m_manor->ShowEx(0, at.x, at.y, nullptr, static_cast<unsigned>(mapmath::Trunc(Scaled(52))),
                  static_cast<unsigned>(mapmath::Trunc(Scaled(46))), 0, 0);
}

bool CMapCitysObj::InFocus(const CITY_ITEM& city, int index) const {
  // While picking, a selection left from before does not count, but the own capital still does.
  if (!IsPicking() && index == m_iSelCity) return true;
  return city.bCapital && city.iNationID == Vela_GLOBAL_DATA::s_OwnerNationID;
}

void CMapCitysObj::ShowAllBubble() {
  if (!m_bStrategyVisible || !m_pMap) return;
  // Boxes and panels are collected afresh before the first bubble, since each bubble appends to
  // the one and places itself around the other.
  m_hits.clear();
  m_panels = SceneOwnWindowCover();
  ForVisibleCities([&](int index, CITY_ITEM& city) { ShowBubble(city, index); });
}

void CMapCitysObj::ShowBubble(CITY_ITEM& city, int index) {
  // A strategy type of -1 means the city has no order and therefore no bubble.
  if (IsPicking() || city.iStrategyType == -1 || !m_pMap) return;
  const int s = m_pMap->GetScale();
  int bx = mapmath::Trunc(city.posName.x - Scaled(45));
  int by = mapmath::Trunc(city.posBubble.y - Scaled(72));
  auto own = Vela_GLOBAL_DATA::s_mapCitys.find(city.iCityID);
  // The selected city's bubble is drawn at 0x66 of 0xFF, about 40 per cent, so what lies beneath
  // it shows through.
  const bool translucent = own != Vela_GLOBAL_DATA::s_mapCitys.end() && own->second == m_iSelCity;
  const int alpha = translucent ? 0x66 : 0xFF;
  const auto size = [&](double n) { return static_cast<unsigned>(mapmath::Trunc(Scaled(n))); };

  IImageObj* arrow = nullptr;
  tagRECT arrowRect{};
  // The arrow type is the frame number; without such a frame the arrows are left out and the
  // bubble is still drawn.
  if (getSysResManager()->getSpriteAtlasFrame(kAtlasArrow, city.iArrowType, arrow, arrowRect) && arrow) {
    for (int sourceId : city.vecFromCitys) {
      const CITY_ITEM* source = CITY_ITEM::getCityItemById(sourceId);
      if (!source) continue;
      const float dy = static_cast<float>(city.iY - source->iY);
      // The divisor is pi / 180, turning radians into degrees. From a source at (0, 0) to a city
      // at (200, 100) the angle is about 26.57 before truncation.
      const int angle =
          mapmath::Trunc(std::atan2(static_cast<double>(dy), static_cast<double>(city.iX - source->iX)) /
                         0.017453292519943295);
      CMyPos at;
      // The point halfway between the two cities, less about half the arrow's 141 by 51, so the
      // arrow sits centred on the line between them.
      m_pMap->World2d2Screen((source->iX + city.iX) / 2 - 71, (city.iY + source->iY) / 2 - 28, &at.x, &at.y);
      arrow->ShowEx(at.x, at.y, &arrowRect, size(141), size(51), 153, 0, angle);
    }
  }
  // The bubble, its order and the action the player taps stand clear of
  // the scene's own panels (the mini map slid in, the menus, the chat), as
  // near its city as that allows: under a panel its action could be
  // neither read nor tapped.
  const K5_RECT bubble = {bx, by, bx + static_cast<int>(size(255)), by + static_cast<int>(size(120))};
  K5_POS move{0, 0};
  const K5_RECT screen = {0, 0, getSysResManager()->getScreenWidth(), getSysResManager()->getScreenHeight()};
  // If no clear place is found, the bubble stays where it was. Icon, texts and action box are
  // worked out from bx and by after this step, so they move along with it.
  if (NearestClearPlace(bubble, m_panels, screen, move)) {
    bx += move.x;
    by += move.y;
  }
  DrawProbe_Layer("scene figures", this);
  m_bubble->ShowEx(0, bx, by, nullptr, size(255), size(120), alpha, 0);
  if (InFocus(city, index)) m_focus.push_back(K5_RECT{bx, by, bx + static_cast<int>(size(255)), by + static_cast<int>(size(120))});
  const int iconX = mapmath::Trunc(bx + Scaled(12));
  const int iconY = mapmath::Trunc(by + Scaled(15));
  // Type 1 shows the own nation's icon; other types show the icon number the server sent with the
  // strategy.
  if (city.iStrategyType == 1) {
    ShowAtlasFrame(kAtlasNationIcon, Vela_GLOBAL_DATA::s_OwnerNationID, iconX, iconY, size(64), size(70), alpha);
  } else {
    ShowAtlasFrame(kAtlasStrategyIcon, city.iIcon, iconX, iconY, size(64), size(70), alpha);
  }
  const int textX = mapmath::Trunc(bx + Scaled(88));
  // A strategy type beyond the title table (server data) shows no title.
  if (city.iStrategyType >= 0 && city.iStrategyType < kStrategyTypes)
    CMyBitmap::ShowStringW(textX, mapmath::Trunc(by + Scaled(10)), 0xFFFFA477u,
                           m_titles[city.iStrategyType].c_str(), kTitleFont, mapmath::Trunc(s * 14.0 / 256), false,
                           2, 0xFF020400u, K5_POS{1, 1});
  const std::vector<std::wstring> desc = CutTextLines(city.wstrStrategyDesc, kDescLineChars);
  const int textSize = mapmath::Trunc(s * 12.0 / 256);
  // Lines beyond the fourth are not drawn. At scale 256 the lines start 28, 44, 60 and 76 pixels
  // below the bubble's top.
  for (int i = 0; i < kDescLines && static_cast<size_t>(i) < desc.size(); ++i) {
    DrawText(textX, mapmath::Trunc(by + Scaled(28) + s * 16.0 * i / 256), 0xFFFFFFFFu, desc[static_cast<size_t>(i)].c_str(),
             kNameFont, textSize, 0xFF000000u);
  }

  const bool attack = city.iStrategyType == 1;
  // Type 1 offers its action to every player, type 0 only to one whose iDroit equals kKingDroit;
  // other types show no action.
  if (attack || (city.iStrategyType == 0 && Vela_GLOBAL_DATA::s_CurUser.iDroit == kKingDroit)) {
    const int tx = mapmath::Trunc(bx + Scaled(178));
    const int ty = mapmath::Trunc(by + Scaled(10));
    DrawText(tx, ty, 0xFF00FF00u, (attack ? m_actionAttack : m_actionDefend).c_str(), kNameFont, textSize,
             0xFF000000u);
    if (static_cast<int>(m_hits.size()) < kMaxActionHits) {
      // The box is larger than the text, for the finger's sake. At scale 256 with the bubble at
      // (100, 200) the text starts at (278, 210) and the box spans x 278 to 338 and y 200 to 235.
      m_hits.push_back(ActionHit{index, tx, mapmath::Trunc(ty - Scaled(10)), mapmath::Trunc(tx + Scaled(60)),
                                 mapmath::Trunc(ty + Scaled(25)), city.iStrategyType});
    }
  }
  DrawProbe_Layer("scene figures end", this);
}

int CMapCitysObj::Process(TOUCH_EVENT_INFO* event) {
  // Noted before any return, so a lifted finger is remembered even when this call goes no further.
  if (IsTapUp()) m_bTouchUp = true;
  if (!m_pMap) return 1;
  m_pMap->ApplyObjShow(this);
  // Only the start of a one-finger touch acts here; moves, releases and pinches leave the
  // selection alone.
  if (!event || event->iState != TOUCH_BEGAN || event->iTouchCount != 1 || event->vecTouchPos.empty()) return 1;
  const CMyPos t = event->vecTouchPos[0].posCur;

  // Actions come before cities, so a tap on one opens its dialog without changing the selection,
  // even with a city behind it. The edges belong to the box and the first match wins.
  for (const ActionHit& hit : m_hits) {
    if (t.x < hit.left || t.x > hit.right || t.y < hit.top || t.y > hit.bottom) continue;
    const CITY_ITEM* city = getCityItemByIndex(hit.cityIndex);
    const int cityId = city ? city->iCityID : 0;
    int dialog;
    if (hit.strategyType == 1) {
      dialog = GetUI()->CreateDialog(kDlgNationAttack, 0);
      GetUI()->SetParam(dialog, 0, reinterpret_cast<void*>(static_cast<intptr_t>(cityId)));
    } else {
      dialog = GetUI()->CreateDialog(kDlgNationTask, 0);
      // The city id goes into the low 16 bits with 5 above them: city 300 is sent as 327980.
      GetUI()->SetParam(dialog, 233, reinterpret_cast<void*>(static_cast<intptr_t>((cityId & 0xFFFF) | 0x50000)));
    }
    GetUI()->SetShow(dialog, true, false);
    return 1;
  }

  // The selection is dropped first and set again only on a hit, so a tap on empty ground deselects
  // and the next Show hides both menus. The old index is kept to recognise a second tap on the
  // same city.
  const int previous = m_iSelCity;
  m_iSelCity = -1;
  m_bMenuAwaitsMap = false;  // a tap chooses a city in view
  CMyPos world;
  m_pMap->Screen2World2d(t.x, t.y, &world.x, &world.y);
  MAP_AREA lo, hi;
  GetMap_TouchArea(world, lo, hi);
  bool picked = false;
  ForCellsCities(lo, hi, [&](int index) {
    // Needed because the pick below ends the picking mode at once: without it, a city in a later
    // cell would be handled as an ordinary selection by the same tap.
    if (picked) return false;
    CITY_ITEM* city = getCityItemByIndex(index);
    if (!city) return true;
    // Moves the point from the picture's top left corner to its middle, half of 160 by 120. Show
    // projects the corner again in its next pass.
    city->posImage.x += mapmath::Trunc(Scaled(80));
    city->posImage.y += mapmath::Trunc(Scaled(60));
    // The touch box is smaller than the picture: 50 to either side and 40 up and down at full
    // size, or 25 and 20 at scale 128.
    if (std::fabs(t.x - static_cast<double>(city->posImage.x)) > Scaled(50) ||
        std::fabs(t.y - static_cast<double>(city->posImage.y)) > Scaled(40))
      return true;
    m_iSelCity = index;
    // The city menu opens on a further tap on the chosen city, and only if the finger was lifted
    // since the tap that chose it.
    if (index == previous && m_bTouchUp) {
      m_uSelTime = TimeGetTime();
      RaiseCityDialog(m_hDlgMenu);
    }
    ISceneController* active = CSystemDirector::getActiveScene();
    if (IsPicking()) {
      // No null test is needed, as picking implies that the world map is the active scene. The
      // call may switch to another scene, so nothing more is done with this tap.
      active->SetParam(CMainSceneController::PARAM_CITY_PICKED,
                       reinterpret_cast<void*>(static_cast<intptr_t>(city->iCityID)));
      picked = true;
      return false;
    }
    // The beginner guide ticks off steps that point at a city.
    if (active) getUserActionRecorder()->Add_SceneOpr(active->getSceneID(), city->iCityID);
    if (index == previous) {
      ShowCityDialog(m_hDlgCommand, false);
    } else if (active && active->getSceneID() == SCENE_WORLDMAP) {
      // The marker's animation starts from its first frame for a newly chosen city.
      m_iMarkerFrame = 0;
      m_iMarkerTick = 0;
      auto* scene = dynamic_cast<CBaseSceneController*>(active);
      // The map is not moved on an iPad or while the guide holds the view; the city is selected
      // all the same.
      if (scene && !isIPAD() && !CBaseSceneController::IsGuideLocking()) {
        CMyPos target{city->iX, city->iY - 35};
        scene->FocusCenterOnWorldPos(target, 1);
      }
      RaiseCityDialog(m_hDlgCommand);
      ShowCityDialog(m_hDlgMenu, false);
      // The menu learns its city while still hidden, so the second tap only has to raise it.
      if (m_hDlgMenu) GetUI()->SetParam(m_hDlgMenu, 0, reinterpret_cast<void*>(static_cast<intptr_t>(city->iCityID)));
      getCGameGuide()->Step();
    }
    // Another lift is required before a tap on this city can open its menu.
    m_bTouchUp = false;
    return false;  // the rest of this cell's list is skipped
  });
  return 1;
}

void CMapCitysObj::LeaveActive() {
  ShowCityDialog(m_hDlgCommand, false);
  ShowCityDialog(m_hDlgMenu, false);
}

void CMapCitysObj::SetSelectedCity(int index) {
  // A new choice made from outside may lie far off, so the command bar waits for the map. Clearing
  // the selection or choosing the same city again sets up no wait.
  if (index >= 0 && index != m_iSelCity) m_bMenuAwaitsMap = true;
  m_iSelCity = index;
}

void Select_City(int index) {
  if (g_CityObj) g_CityObj->SetSelectedCity(index);
}

int Get_CurSelCityID() {
  // Returns -1 both without a layer and without a record for the selected index.
  if (!g_CityObj) return -1;
  const CITY_ITEM* city = getCityItemByIndex(g_CityObj->SelectedCity());
  return city ? city->iCityID : -1;
}

bool GetMap_TouchArea(CMyPos& world, MAP_AREA& min, MAP_AREA& max) {
  // A square of 80 map units around the point, turned into the cells of its two corners;
  // ForCellsCities later widens these by one cell on each side.
  WorldPos2MapArea(CMyPos{world.x - 40, world.y - 40}, min);
  WorldPos2MapArea(CMyPos{world.x + 40, world.y + 40}, max);
  return true;
}
