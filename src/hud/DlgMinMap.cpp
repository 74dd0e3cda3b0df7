/*
 * Paints the world map's cities and the camera's view onto a small radar and turns touches on it
 * into camera moves. DoPaintSlider drives this frame by frame: it binds the map when first needed,
 * follows a running drag by polling the last touch, and calls DrawRadar unless the panel is
 * stowed. City positions are computed once in BindMap and stored in the shared city table,
 * relative to the radar's corner, so painting just adds m_rcImage and the panel's current y. The
 * free functions hold the geometry and the city search, which other dialogs reach through the
 * pointer and callback set in the constructor.
 */
#include "hud/DlgMinMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/GameApp.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/BaseSceneController.h"
#include "core/scenes/MapCitysObj.h"
#include "engine/BaseFunc.h"
#include "hud/DlgEditInput.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/UIRenderer.h"
#include "ui/UIServices.h"

REGISTER_DIALOG(CDlgMinMap, CDlgMinMap::IDD);

namespace {

// The radar created last, not owned; null before the first one and after that one is destroyed.
CDlgMinMap* g_DlgMinmap = nullptr;

constexpr int kDlgSearchCity = 330;
constexpr int kTextCityNotFound = 57000112;
constexpr const char* kFlagCells = "data/comm/clip_minicity.png";
constexpr const char* kCounsellorIcon = "data/icon/counsellorico.png";
// A flag cell of the picture; big cities stretch it.
constexpr int kCellW = 5, kCellH = 4;
constexpr int kBigCellW = 9, kBigCellH = 8;
// The radar's width on the large screen, where the cells have their size.
constexpr int kRadarWidth = 203;
// The outline's alpha swings between these two (pure green thresholds).
constexpr uint32_t kPulseLow = 0x6600FF00u;
// One below full green at alpha 0xDD, so the "greater than" test in OnTimer already holds when the
// alpha reaches 0xDD.
constexpr uint32_t kPulseHigh = 0xDD00FEFFu;
// Changes the alpha byte alone. From the starting alpha 0xAA it takes 17 steps up to 0xDD, then 40
// steps down to 0x65, the first value at or under the low threshold, and 40 steps up again.
constexpr uint32_t kPulseStep = 0x03000000u;
// The camera looks at a city from a little below it.
constexpr int kFocusLift = 35;
// The favourites list's column of the delete buttons.
constexpr int kDeleteColumn = 2;

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

// Truncates towards zero: x 1000 on a map 4000 wide and a radar 203 wide gives 50.75, so 50. The
// result is relative to the radar's own corner, not to the screen.
CMyPos MapPos2ImgScenePos(int worldX, int worldY, int mapWidth, int mapHeight, int radarWidth, int radarHeight) {
  if (mapWidth <= 0 || mapHeight <= 0) return CMyPos{0, 0};
  return CMyPos{Trunc(worldX * (static_cast<double>(radarWidth) / mapWidth)),
                Trunc(worldY * (static_cast<double>(radarHeight) / mapHeight))};
}

bool RadarViewRect(const CMyPos& view, int scale, int screenWidth, int screenHeight, int mapWidth, int mapHeight,
                   const K5_RECT& image, K5_RECT& out) {
  if (scale <= 0 || mapWidth <= 0 || mapHeight <= 0) return false;
  // Half the screen in world units. At scale 128 (half size) a screen 1024 wide shows 512 * 256 /
  // 128 = 1024 units to each side of the view point.
  const double halfW = (screenWidth / 2) * 256.0 / scale;
  const double halfH = (screenHeight / 2) * 256.0 / scale;
  const int worldLeft = Trunc(view.x - halfW), worldRight = Trunc(view.x + halfW);
  const int worldTop = Trunc(view.y - halfH), worldBottom = Trunc(view.y + halfH);
  const double sx = static_cast<double>(image.right - image.left) / mapWidth;
  const double sy = static_cast<double>(image.bottom - image.top) / mapHeight;
  out = {image.left + Trunc(worldLeft * sx), image.top + Trunc(worldTop * sy), image.left + Trunc(worldRight * sx),
         image.top + Trunc(worldBottom * sy)};
  // Both edges move by the same overshoot, so the rectangle keeps its size. If right is 5 pixels
  // beyond the image, left goes back by 5 as well.
  if (out.right > image.right) {
    out.left -= out.right - image.right;
    out.right = image.right;
  }
  if (out.bottom > image.bottom) {
    out.top -= out.bottom - image.bottom;
    out.bottom = image.bottom;
  }
  return true;
}

// Marks shrink in proportion but never grow. A 9 x 8 mark on a map drawn 100 of 203 pixels wide
// has a factor of about 0.49 and becomes 4 x 4 after rounding; least then catches sizes that would
// vanish.
K5_SIZE MapMarkSize(const K5_SIZE& full, int least, int drawnWidth, int fullWidth) {
  if (drawnWidth >= fullWidth || drawnWidth <= 0 || fullWidth <= 0) return full;
  const double k = static_cast<double>(drawnWidth) / fullWidth;
  return K5_SIZE{std::max(least, static_cast<int>(std::lround(full.width * k))),
                 std::max(least, static_cast<int>(std::lround(full.height * k)))};
}

K5_SIZE RadarCityCell(bool bigCity, int radarWidth) {
  // The smallest that still shows a colour: a big city stays a size larger.
  return bigCity ? MapMarkSize(K5_SIZE{kBigCellW, kBigCellH}, 3, radarWidth, kRadarWidth)
                 : MapMarkSize(K5_SIZE{kCellW, kCellH}, 2, radarWidth, kRadarWidth);
}

// The order is the priority: war, then manor, then own nation. While the blink is off, a city at
// war falls through to its manor or nation colour, so it alternates between the two, or between a
// block and none. The three colours are all non-zero, which leaves 0 free to mean no block.
uint32_t CityBlockColour(const CITY_ITEM& city, bool warBlinkOn, int ownNationId) {
  if (warBlinkOn && city.bFiring) return CDlgMinMap::kColourAtWar;
  if (city.bHasManor) return CDlgMinMap::kColourManor;
  if (city.iNationID == ownNationId) return CDlgMinMap::kColourOwnNation;
  return 0;
}

// The match is a byte-wise substring search, so it is case-sensitive, and the earliest table entry
// wins even if a later city has exactly this name. A null name is searched as an empty one because
// strstr must not be given null.
int FindCityByName(const char* name) {
  const std::vector<CITY_ITEM>& cities = getSysResManager()->getCityInfo();
  const char* wanted = name ? name : "";
  for (size_t i = 0; i < cities.size(); ++i) {
    if (std::strstr(cities[i].strName.c_str(), wanted)) return static_cast<int>(i);
  }
  return -1;
}

// True means that a city was found; FocusToCity may still stop early if the world map did not
// become the active scene.
bool NavigateTo_City(const char* name) {
  if (!g_DlgMinmap) return false;
  const int index = FindCityByName(name);
  if (index < 0) {
    ShowUsrAlertMsg_UTF8(HudText(kTextCityNotFound));
    return false;
  }
  FocusToCity(index);
  return true;
}

void FocusToCity(int index) {
  const CITY_ITEM* city = getCityItemByIndex(index);
  if (!city) return;
  // The scene is switched before the selection and the camera move, since the camera move goes to
  // whatever scene is active afterwards.
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  Select_City(index);
  // The active scene is fetched again and its ID checked, so the camera of some other scene is not
  // moved if the switch did not take effect.
  auto* scene = dynamic_cast<CBaseSceneController*>(CSystemDirector::getActiveScene());
  if (!scene || scene->getSceneID() != SCENE_WORLDMAP) return;
  // A city at y 500 puts the view's centre at y 465.
  CMyPos target{city->iX, city->iY - kFocusLift};
  scene->FocusCenterOnWorldPos(target, 1);
}

// Creating the radar is what makes the city search available: the callback given to the input
// dialog goes through NavigateTo_City, which refuses to work without a radar.
CDlgMinMap::CDlgMinMap() {
  g_DlgMinmap = this;
  CDlgEditInput::s_citySearch = [](const char* name) { return NavigateTo_City(name); };
}

CDlgMinMap::~CDlgMinMap() {
  if (m_nTimerId) getSysEvents()->killTimer(m_nTimerId);
  // If a newer radar has registered itself meanwhile, its pointer and search callback must survive
  // the end of this one.
  if (g_DlgMinmap == this) {
    g_DlgMinmap = nullptr;
    CDlgEditInput::s_citySearch = nullptr;
  }
}

void CDlgMinMap::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_RADAR, m_imgRadar);
  DDX_Control(data, IDC_BTN_CAPITAL, m_btnCapital);
  DDX_Control(data, IDC_COMBO_FAVOURITES, m_comboFavourites);
  DDX_Control(data, IDC_IMG_DECORATION, m_imgDecoration);
  DDX_Control(data, IDC_BTN_WAR_SITUATION, m_btnWarSituation);
  DDX_Control(data, IDC_BTN_ACTION, m_btnAction);
  DDX_Control(data, IDC_BTN_SEARCH, m_btnSearch);
}

void CDlgMinMap::BindEvent() {
  m_imgRadar.m_OnMouseDown.bind(this, &CDlgMinMap::OnImgLButtonDown);
  m_btnCapital.m_OnClick.bind(this, &CDlgMinMap::OnBtncapitalClick);
  m_comboFavourites.m_dropList.m_OnShow.bind(this, &CDlgMinMap::OnFavouritesShown);
  m_comboFavourites.m_OnSelChanged.bind(this, &CDlgMinMap::OnSelFaverite);
  m_comboFavourites.m_OnItemRemoved.bind(this, &CDlgMinMap::OnFavouriteRemoved);
  m_btnWarSituation.m_OnClick.bind(this, &CDlgMinMap::OnBtnWarSituationClick);
  m_btnAction.m_OnClick.bind(this, &CDlgMinMap::OnBtnActionClick);
  m_btnSearch.m_OnClick.bind(this, &CDlgMinMap::OnSerch);
}

bool CDlgMinMap::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The radar's place comes from the layout: on the large screen it is the
  // 203 x 185 area at the top right corner, 3 pixels down.
  const K5_RECT img = m_imgRadar.GetClientRect();
  m_nPanelWidth = GetWidth();
  const int left = GetScreenWidth() - m_nPanelWidth;
  // x already includes the panel's place on the screen, because the panel only slides vertically.
  // y stays relative to the panel, so painting has to add m_posPanel.y.
  m_rcImage = {left + img.left, img.top, left + img.right, img.bottom};
  // Slid up, only the bar under the radar stays in sight (198 pixels up on
  // the large screen).
  m_nRetractedY = -m_btnAction.GetClientRect().top;
  // Needs m_nPanelWidth and m_nRetractedY, both set just above.
  ResetPositon();
  m_nTimerId = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kPulseMs, nullptr);
  return true;
}

void CDlgMinMap::SetParam(int code, void*) {
  switch (code) {
    case CODE_DRAW_UP: DrawUp(); break;
    case CODE_DRAW_DOWN: DrawDown(); break;
    case CODE_FAVOURITES: OnBtncollectionClick(); break;
    case CODE_RESET_POSITION: ResetPositon(); break;
    default: break;  // CODE_REDRAW: the radar redraws every frame anyway
  }
}

// Keeps m_posPanel equal to the window's real position. DrawRadar paints from m_posPanel, so a
// move that bypassed this method would leave the cities behind the panel.
void CDlgMinMap::MovePanel(int x, int y) {
  m_posPanel = CMyPos{x, y};
  MoveTo(x, y);
}

void CDlgMinMap::ResetPositon() {
  // On an iPad the panel starts fully down, elsewhere it starts stowed.
  MovePanel(GetScreenWidth() - m_nPanelWidth, isIPAD() ? 0 : m_nRetractedY);
  m_slide.Reset();
}

void CDlgMinMap::DrawDown() {
  const int x = GetScreenWidth() - m_nPanelWidth;
  m_slide.SlideOut({x, m_nRetractedY}, {x, 0}, kSlideMs);
}

void CDlgMinMap::DrawUp() {
  const int x = GetScreenWidth() - m_nPanelWidth;
  m_slide.SlideIn({x, 0}, {x, m_nRetractedY}, kSlideMs);
}

void CDlgMinMap::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // Actions that are not the slide's belong to the base dialog and must not move the panel here.
  if (!m_slide.Owns(action)) {
    CMyDialog::ActionCallBack(action, pos, finished);
    return;
  }
  MovePanel(pos.x, pos.y);
  m_slide.Step(action, finished);
}

void CDlgMinMap::OnBtnActionClick() {
  // Whatever is not stowed counts as out, so the button then sends the panel up.
  if (m_slide.IsStowed()) {
    DrawDown();
  } else {
    DrawUp();
  }
}

int CDlgMinMap::OnTimer(int, void*) {
  // The pulse stands still while the dialog is hidden and goes on from the same colour later.
  if (!isVisible()) return 1;
  if (m_bOutlineRising) {
    m_uOutlineColour += kPulseStep;
  } else {
    m_uOutlineColour -= kPulseStep;
  }
  if (m_uOutlineColour <= kPulseLow) {
    m_bOutlineRising = true;
  } else if (m_uOutlineColour > kPulseHigh) {
    m_bOutlineRising = false;
  }
  return 1;
}

// A rejected map leaves m_pMap as it was; if that is null, the next paint on the world map tries
// again. m_rcImage must be laid out by OnInitDialog first, because its size sets the scale of the
// stored city positions.
void CDlgMinMap::BindMap(IGameMapObj* map) {
  if (!map || map->GetMapSizeWidth() <= 0 || map->GetMapSizeHeight() <= 0) return;
  m_pMap = map;
  const int w = m_rcImage.right - m_rcImage.left, h = m_rcImage.bottom - m_rcImage.top;
  for (CITY_ITEM& city : getSysResManager()->getCityInfo()) {
    const CMyPos radar = MapPos2ImgScenePos(city.iX, city.iY, map->GetMapSizeWidth(), map->GetMapSizeHeight(), w, h);
    city.iRadarX = radar.x;
    city.iRadarY = radar.y;
  }
}

void CDlgMinMap::OnImgMouseMove(int x, int y) {
  if (!m_pMap) return;
  const int w = m_rcImage.right - m_rcImage.left, h = m_rcImage.bottom - m_rcImage.top;
  // Without a laid-out radar the divisions below would be by zero.
  if (w <= 0 || h <= 0) return;
  // Multiplying before dividing keeps the precision in integers: 100 pixels into a radar 203 wide
  // on a map 4000 wide gives 400000 / 203 = 1970.
  const CMyPos world{m_pMap->GetMapSizeWidth() * (x - m_rcImage.left) / w,
                     m_pMap->GetMapSizeHeight() * (y - m_rcImage.top) / h};
  m_pMap->SetViewPos(world, false, true, false);
}

// Just the press is bound to the radar image; the rest of the drag is picked up by DoPaintSlider
// while m_bDragging is set. The press itself already moves the camera.
void CDlgMinMap::OnImgLButtonDown(unsigned, UITypes::CPoint pt) {
  m_bDragging = true;
  OnImgMouseMove(pt.x, pt.y);
}

// The camera moves before the state is looked at, so the point where the finger lifts counts too.
void CDlgMinMap::ProcessTouch(int state, int x, int y) {
  OnImgMouseMove(x, y);
  if (state == TOUCH_ENDED) m_bDragging = false;
}

void CDlgMinMap::DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                               const K5_POS& view) {
  CMyDialog::DoPaintSlider(screenOrigin, clip, rect, view);
  // The flag is set before loading, so a picture that fails to load is not requested again each
  // frame; DrawRadar checks both pointers.
  if (!m_bImagesLoaded) {
    m_bImagesLoaded = true;
    m_pFlags.reset(CreateImgObject(kFlagCells));
    m_pCounsellor.reset(CreateImgObject(kCounsellorIcon));
  }
  ISceneController* scene = CSystemDirector::getActiveScene();
  const bool onWorldMap = scene && scene->getSceneID() == SCENE_WORLDMAP;
  if (!m_pMap && onWorldMap) BindMap(scene->GetGameMapObj());
  if (m_bDragging) {
    TOUCH_EVENT_INFO touch;
    // With more than one finger down, or no touch on record, the camera is left alone and the drag
    // stays pending.
    if (getSysEvents()->getLastTouchEvent(touch) && touch.iTouchCount == 1 && !touch.vecTouchPos.empty()) {
      ProcessTouch(touch.iState, touch.vecTouchPos[0].posCur.x, touch.vecTouchPos[0].posCur.y);
    }
  }
  // Comes after the drag handling, so a running drag is still followed and ended when nothing is
  // drawn. At or above m_nRetractedY the radar is out of sight.
  if (!onWorldMap || !m_pMap || m_posPanel.y <= m_nRetractedY) return;
  DrawRadar();
}

void CDlgMinMap::DrawRadar() {
  const uint32_t now = TimeGetTime();
  // The unsigned difference survives the tick counter's wrap: from 0xFFFFFF00 to 0x00000300 it is
  // 1024, which is over 1000 and flips the blink.
  if (now - m_uBlinkTick > static_cast<uint32_t>(kBlinkMs)) {
    m_bWarBlink = !m_bWarBlink;
    m_uBlinkTick = now;
  }
  IUIRenderer& r = GetUIRenderer();
  // Clearing keeps the vectors' storage, so a steady number of cities needs no new allocation each
  // frame.
  m_vecCounsellor.clear();
  m_vecBlocks.clear();
  std::vector<CITY_ITEM>& cities = getSysResManager()->getCityInfo();
  // Every city's block first, then every flag over them: a few draws for
  // the whole radar instead of two for each city.
  const int radarWidth = m_rcImage.right - m_rcImage.left;
  for (size_t i = 0; i < cities.size(); ++i) {
    const CITY_ITEM& city = cities[i];
    const K5_SIZE cellSize = RadarCityCell(city.bBigCity, radarWidth);
    const int w = cellSize.width, h = cellSize.height;
    const int cx = m_rcImage.left + city.iRadarX, cy = m_posPanel.y + m_rcImage.top + city.iRadarY;
    if (const uint32_t colour = CityBlockColour(city, m_bWarBlink, Vela_GLOBAL_DATA::s_OwnerNationID)) {
      // Leaves a one-pixel rim around the flag drawn below. For a 5 x 4 cell the block runs from
      // cx - 4 to cx + 3 and the flag from cx - 3 to cx + 2; these offsets have to change
      // together.
      m_vecBlocks.push_back({{cx - w / 2 - 2, cy - h / 2 - 1, cx + w / 2 + 1, cy + h / 2 + 1}, colour});
    }
    // A negative iCounsellor means no icon. The table indices collected here are used by the icon
    // pass below.
    if (city.iCounsellor >= 0) m_vecCounsellor.push_back(static_cast<int>(i));
  }
  r.ShowBlocks(m_vecBlocks.data(), m_vecBlocks.size());
  r.BeginSpriteBatch();
  if (m_pFlags) {
    for (const CITY_ITEM& city : cities) {
      const K5_SIZE cellSize = RadarCityCell(city.bBigCity, radarWidth);
      const int w = cellSize.width, h = cellSize.height;
      const int cx = m_rcImage.left + city.iRadarX, cy = m_posPanel.y + m_rcImage.top + city.iRadarY;
      // The flags lie side by side in one row, so flag 3 is cut from x 15 to 20. The source cell
      // keeps its size; w and h do the stretching or shrinking.
      tagRECT cell = {city.iFlag * kCellW, 0, city.iFlag * kCellW + kCellW, kCellH};
      m_pFlags->ShowEx(cx - w / 2 - 1, cy - h / 2, &cell, w, h, 255, 0, 0);
    }
  }
  if (m_pCounsellor) {
    for (int index : m_vecCounsellor) {
      const CITY_ITEM& city = cities[index];
      m_pCounsellor->Show(m_rcImage.left + city.iRadarX - 14, m_posPanel.y + m_rcImage.top + city.iRadarY - 12, 255, 0);
    }
  }
  r.EndSpriteBatch();
  CMyPos view;
  m_pMap->GetViewPos(view);
  K5_RECT seen;
  // On failure just the camera rectangle is missing; the cities are already painted.
  if (!RadarViewRect(view, m_pMap->GetScale(), GetScreenWidth(), GetScreenHeight(), m_pMap->GetMapSizeWidth(),
                     m_pMap->GetMapSizeHeight(), m_rcImage, seen)) {
    return;
  }
  // RadarViewRect works with the panel at y 0, so the rectangle is shifted here to follow a
  // sliding panel.
  seen.top += m_posPanel.y;
  seen.bottom += m_posPanel.y;
  r.ShowBlock(seen.left, seen.top, seen.right, seen.bottom, kColourViewFill);
  CWndObject::ShowRect(seen.left, seen.top, seen.right, seen.bottom, m_uOutlineColour);
}

void CDlgMinMap::OnBtncapitalClick() {
  // An index without a city ends at FocusToCity's null check, so none is needed here.
  FocusToCity(CITY_ITEM::getCityIndexById(Vela_GLOBAL_DATA::s_CurUser.iCapitalID));
}

void CDlgMinMap::OnFavouritesShown() {
  // The rows are rebuilt whenever the list comes up, which picks up changes made to the favourites
  // since.
  if (m_comboFavourites.m_dropList.IsVisible()) OnBtncollectionClick();
}

void CDlgMinMap::OnBtncollectionClick() {
  CCtrlComboBoxList& list = m_comboFavourites.m_dropList;
  list.ClearRemoveRows();
  while (list.m_listRows.GetRowCount() > 0) list.DeleteItem(0);
  // Emptied together with the rows, since row n of the list must stand for entry n here.
  m_vecListedIds.clear();
  for (int id : Vela_GLOBAL_DATA::s_vecFavCity) {
    const CITY_ITEM* city = CITY_ITEM::getCityItemById(id);
    // An id is recorded only once its row really exists. With favourites 7, 99 and 12, and 99
    // unknown to the table, rows 0 and 1 stand for 7 and 12.
    if (!city || m_comboFavourites.AppendWithUTF8(city->strName.c_str()) < 0) continue;
    m_vecListedIds.push_back(id);
  }
}

void CDlgMinMap::OnSelFaverite() {
  int row = -1, col = -1;
  m_comboFavourites.GetSelPos(row, col);
  if (row < 0) return;
  if (col == kDeleteColumn) {
    RemoveFaverite(row);
    return;
  }
  if (row >= static_cast<int>(m_vecListedIds.size())) return;
  // By index, not by name: a name search would stop at an earlier city whose
  // name merely contains this one's.
  const int index = CITY_ITEM::getCityIndexById(m_vecListedIds[row]);
  if (index < 0) return;
  FocusToCity(index);
  m_comboFavourites.DragUp();
  m_comboFavourites.m_dropList.m_listRows.SetSelRow(-1);
}

void CDlgMinMap::OnFavouriteRemoved(unsigned row, long) {
  // The list took the row out already, kept for an undo that a removal
  // sent to the server cannot have.
  m_comboFavourites.m_dropList.ClearRemoveRows();
  ForgetFavourite(static_cast<int>(row));
}

// The delete column's way to remove a favourite. Here the row is still in the list and must be
// taken out first, while OnFavouriteRemoved is called with it already gone; both then share
// ForgetFavourite.
void CDlgMinMap::RemoveFaverite(int row) {
  m_comboFavourites.m_dropList.DeleteItem(row);
  ForgetFavourite(row);
}

void CDlgMinMap::ForgetFavourite(int row) {
  m_comboFavourites.DragUp();
  m_comboFavourites.m_dropList.m_listRows.SetSelRow(-1);
  // Rows stand for the listed favourites, which skip ids the city table
  // does not know, so the row's id is looked up there.
  if (row < 0 || row >= static_cast<int>(m_vecListedIds.size())) return;
  // Copied before the erase, which shifts the later ids down just as the list's rows have shifted.
  const int cityId = m_vecListedIds[row];
  m_vecListedIds.erase(m_vecListedIds.begin() + row);
  std::vector<int>& favourites = Vela_GLOBAL_DATA::s_vecFavCity;
  const auto it = std::find(favourites.begin(), favourites.end(), cityId);
  // The favourite goes from the local list at once, without waiting for the server; the request is
  // sent even if the id was no longer there.
  if (it != favourites.end()) favourites.erase(it);
  char body[32];
  // The longest int has 11 characters, which makes 23 with the rest of the text, so 32 bytes are
  // enough.
  std::snprintf(body, sizeof body, " {\"cityID\":%d}", cityId);
  SendRequest(kOpRemoveFavourite, body);
}

void CDlgMinMap::SendRequest(int op, const char* body) { getNetDataCenter()->SendOP(op, body); }

namespace {

void OpenWindow(int dialogId) {
  const int handle = GetUI()->CreateDialog(dialogId, 0);
  // A zero handle means that no window was created, so there is nothing to show or set up.
  if (!handle) return;
  GetUI()->SetShow(handle, true, true);
  GetUI()->SetParam(handle, 0, nullptr);
}

}  // namespace

void CDlgMinMap::OnBtnWarSituationClick() { OpenWindow(kDlgWarSituation); }

void CDlgMinMap::OnSerch() { OpenWindow(kDlgSearchCity); }
