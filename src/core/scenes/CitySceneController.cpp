/*
 * Shows a city as a picture with pressable buildings and turns a completed press into a dialog.
 * SetParam with code 0 comes first: it fixes the city, decides whether it belongs to the player's
 * nation and requests the details that newNetPackage later hands to the information float. DoLoad
 * fills m_buildings from the static table, DoShow draws them, and Process tracks the pressed index
 * from touch down to lift, where DoSelect takes over. The handles of the two floats are file-wide
 * and shared by these steps.
 */
#include "core/scenes/CitySceneController.h"

#include <json/json.h>

#include <cstdint>
#include <cstdio>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/MapCitysObj.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"
#include "ui/UIServices.h"
#include "ui/UserActionRecorder.h"

bool g_bTransitBuff = false;
int g_iTransitBuffEndTime = 0;

namespace {

const int kOpCityDetail = 601;
const int kOpCityDetailReply = 602;
const int kDlgInfo = 158;
const int kDlgTop = 155;
const int kDlgHiddenA = 156;
const int kDlgHiddenB = 160;
const int kParamCityDetail = 602;

// A value below 1 means there is no dialog yet, and the code that needs one tries to create it
// again. The constructor resets both, so a new scene does not use handles left by an earlier one.
int s_hDlgInfo = -1;
int s_hDlgTop = -1;

// A row's place in the table is the building index used by m_buildings, m_iPressed and DoSelect
// alike. Positions are the top left corners of the pictures, which also anchor the touch
// rectangles.
struct BuildingRow {
  int phoneNumber;
  const char* phoneCaption;
  CMyPos phoneCaptionPos, phoneBuildingPos;
  int tabletNumber;
  const char* tabletCaption;
  CMyPos tabletCaptionPos, tabletBuildingPos;
  int dialog;
  int dialogNoRefresh;  // the dialog when the user record's "refreshType" is false
  // Passed to the action recorder and independent of the row's place: the first row records 2, the
  // second 1.
  int actionCode;
};

// The table must have kBuildings rows; a row left out would be zero-filled, with null caption
// names. The two dialog numbers differ only at indexes 7 and 10.
const BuildingRow kBuildingRows[CCitySceneController::kBuildings] = {
    {1, "data/city/city_wall.png", {270, 69}, {317, 73}, 21, "data/city/city_wall_ipad.png", {642, 173}, {643, 192},
     133, 133, 2},
    {2, "data/city/city_mountain.png", {50, 50}, {201, 68}, 22, "data/city/city_mountain_ipad.png", {183, 144},
     {463, 185}, 127, 127, 1},
    {3, "data/city/city_college.png", {237, 115}, {234, 117}, 23, "data/city/city_college_ipad.png", {485, 274},
     {521, 284}, 126, 126, 3},
    {4, "data/city/city_palace.png", {299, 93}, {335, 101}, 24, "data/city/city_palace_ipad.png", {629, 236},
     {716, 253}, 114, 114, 4},
    {5, "data/city/city_annbar.png", {237, 133}, {231, 156}, 25, "data/city/city_annbar_ipad.png", {502, 330},
     {492, 360}, 318, 318, 6},
    {6, "data/city/city_watchhouse.png", {154, 125}, {155, 156}, 26, "data/city/city_watchhouse_ipad.png",
     {341, 288}, {356, 366}, 118, 118, 5},
    {7, "data/city/city_arena.png", {297, 152}, {343, 174}, 27, "data/city/city_arena_ipad.png", {663, 354},
     {707, 393}, 117, 117, 9},
    {8, "data/city/city_cabaret.png", {-39, 157}, {71, 204}, 28, "data/city/city_cabaret_ipad.png", {35, 384},
     {195, 459}, 130, 377, 10},
    {9, "data/city/city_bazaar.png", {160, 179}, {211, 197}, 29, "data/city/city_bazaar_ipad.png", {391, 407},
     {453, 443}, 122, 122, 8},
    {10, "data/city/city_dak.png", {208, 185}, {307, 250}, 30, "data/city/city_dak_ipad.png", {473, 441},
     {637, 532}, 119, 119, 11},
    {11, "data/city/city_sm.png", {364, 122}, {384, 145}, 31, "data/city/city_sm_ipad.png", {790, 300}, {802, 334},
     131, 378, 7},
};

// Only a width of exactly 1024 selects the tablet pictures and positions; any other width gets the
// phone set.
bool TabletScreen() { return getSysResManager()->getScreenWidth() == 1024; }

std::unique_ptr<IImageObj> Picture(const char* file) { return std::unique_ptr<IImageObj>(CreateImgObject(file)); }

// The pattern must take exactly one int. With "data/city/%02d.png", 1 gives data/city/01.png; a
// name longer than 63 characters would be cut.
std::unique_ptr<IImageObj> NumberedPicture(const char* pattern, int number) {
  char file[64];
  std::snprintf(file, sizeof file, pattern, number);
  return Picture(file);
}

// All four edges count as inside: a picture 100 wide at x 317 accepts 317 up to and including 417.
bool InRect(IImageObj* image, int x, int y, const CMyPos& p) {
  if (!image) return false;  // a missing picture has no size
  return p.x >= x && p.x <= x + image->GetWidth() && p.y >= y && p.y <= y + image->GetHeight();
}

void ShowHandle(int handle, bool show, bool toFront) {
  if (handle > 0) GetUI()->SetShow(handle, show, toFront);
}

// Goes through intptr_t so that the int is widened to pointer size before the cast.
void* IntParam(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

}  // namespace

CCitySceneController::CCitySceneController() {
  s_hDlgInfo = -1;
  s_hDlgTop = -1;
  // Only stores the scene number. The map and pictures wait until Process, a packet or
  // GetGameMapObj first needs them.
  initScene(SCENE_CITY, false);
}

CCitySceneController::~CCitySceneController() = default;

void CCitySceneController::CreateFloatDialogs() {
  if (s_hDlgInfo < 1) s_hDlgInfo = GetUI()->CreateDialog(kDlgInfo, 0);
  if (s_hDlgTop < 1) s_hDlgTop = GetUI()->CreateDialog(kDlgTop, 0);
}

void CCitySceneController::ShowFloatDialogs(bool topBarToFront) {
  ShowHandle(s_hDlgInfo, true, false);
  ShowHandle(s_hDlgTop, true, topBarToFront);
}

int CCitySceneController::DoLoad() {
  const bool tablet = TabletScreen();
  m_buildings.clear();
  m_buildings.resize(kBuildings);
  for (int i = 0; i < kBuildings; ++i) {
    const BuildingRow& row = kBuildingRows[i];
    SELECTOR_INFO& b = m_buildings[i];
    const int number = tablet ? row.tabletNumber : row.phoneNumber;
    b.pBuilding = NumberedPicture("data/city/%02d.png", number);
    b.pPressed = NumberedPicture("data/city/%02d_sel.png", number);
    b.pCaption = Picture(tablet ? row.tabletCaption : row.phoneCaption);
    const CMyPos caption = tablet ? row.tabletCaptionPos : row.phoneCaptionPos;
    const CMyPos building = tablet ? row.tabletBuildingPos : row.phoneBuildingPos;
    b.iCaptionX = caption.x;
    b.iCaptionY = caption.y;
    b.iBuildingX = building.x;
    b.iBuildingY = building.y;
  }
  m_cityPicture = Picture(tablet ? "data/city/maincity_ipad.png" : "data/city/maincity.png");
  m_flagpole = Picture("data/comm/flagpole.png");
  // When Load calls DoLoad the map already exists, so this does not load again.
  if (!GetGameMapObj()) return 0;
  if (s_hDlgInfo < 1) s_hDlgInfo = GetUI()->CreateDialog(kDlgInfo, 0);
  ShowHandle(s_hDlgInfo, true, false);
  if (s_hDlgTop < 1) s_hDlgTop = GetUI()->CreateDialog(kDlgTop, 0);
  ShowHandle(s_hDlgTop, true, true);
  // The information float is given the top bar's handle, so the top bar has to be created before
  // this.
  if (s_hDlgInfo > 0) GetUI()->SetParam(s_hDlgInfo, 2, IntParam(s_hDlgTop));
  return 1;
}

int CCitySceneController::DoShow() {
  ISysResManager* res = getSysResManager();
  if (m_cityPicture)
    m_cityPicture->ShowEx(0, 0, nullptr, static_cast<unsigned>(res->getScreenWidth()),
                          static_cast<unsigned>(res->getScreenHeight()), 0, 0, 0);
  for (int i = 0; i < static_cast<int>(m_buildings.size()); ++i) {
    const SELECTOR_INFO& b = m_buildings[i];
    // Only the pressed building shows its caption; a missing picture is skipped without affecting
    // the others.
    if (i == m_iPressed) {
      if (b.pCaption) b.pCaption->Show(b.iCaptionX, b.iCaptionY, 0, 0);
      if (b.pPressed) b.pPressed->Show(b.iBuildingX, b.iBuildingY, 0, 0);
    } else if (b.pBuilding) {
      b.pBuilding->Show(b.iBuildingX, b.iBuildingY, 0, 0);
    }
  }
  if (isIPAD()) {
    ShowNationFlag(737, 174);
  } else {
    ShowNationFlag(60, 90);
  }
  return 1;
}

void CCitySceneController::ShowNationFlag(int x, int y) {
  auto nation = Vela_GLOBAL_DATA::s_mapNation.find(Vela_GLOBAL_DATA::s_CurUser.iNationID);
  // A user whose nation is not in the map gets neither pole nor flag.
  if (nation == Vela_GLOBAL_DATA::s_mapNation.end()) return;
  if (m_flagpole) m_flagpole->Show(x + 50, y - 5, 0, 0);
  const auto showFrame = [](unsigned atlas, int frame, int at, int top) {
    IImageObj* image = nullptr;
    tagRECT rect{};
    if (getSysResManager()->getSpriteAtlasFrame(atlas, frame, image, rect) && image)
      image->ShowEx(at, top, &rect, 0, 0, 0, 0, 0);
  };
  // The pole is drawn first, then the flag, then the word on top of it. For a flag at (60, 90) the
  // pole stands at (110, 85) and the word at (80, 100).
  showFrame(56, nation->second.iFlag, x, y);
  showFrame(57, nation->second.iFlagWord, x + 20, y + 10);
}

void CCitySceneController::setActive() {
  CBaseSceneController::setActive();
  if (ISoundController* sound = getSoundCtroller()) sound->playMusic("sound/main.mp3");
  ShowFloatDialogs(true);
}

void CCitySceneController::LeaveActive() { CBaseSceneController::LeaveActive(); }

int CCitySceneController::SetParam(int code, void* param) {
  if (code == 0) {
    m_iCityID = Get_CurSelCityID();
    // DoLoad may not have run yet, so the floats are created here before they are told the city.
    CreateFloatDialogs();
    if (s_hDlgInfo > 0) GetUI()->SetParam(s_hDlgInfo, 1, IntParam(m_iCityID));
    if (s_hDlgTop > 0) GetUI()->SetParam(s_hDlgTop, 1, IntParam(m_iCityID));
    const CITY_ITEM* city = CITY_ITEM::getCityItemById(m_iCityID);
    // An unknown city counts as foreign, which makes DoSelect ignore its buildings.
    m_bOwnCity = city && city->iNationID == Vela_GLOBAL_DATA::s_CurUser.iNationID;
    // The longest request, with an eleven-character id, takes 31 characters and fits.
    char request[64];
    std::snprintf(request, sizeof request, "{\"op\":%d,\"cityID\":%d}", kOpCityDetail, m_iCityID);
    getNetDataCenter()->SendOP(kOpCityDetail, request);
  }
  return CBaseSceneController::SetParam(code, param);
}

int CCitySceneController::newNetPackage(void* packet) {
  CBaseSceneController::newNetPackage(packet);
  // Loading comes before the reply is handled because DoLoad creates the float that receives it.
  if (!IsLoaded()) Load();
  if (!packet) return 1;
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  if (jsonget::Member(value, "op").isNull() || jsonget::Int(value, "op") != kOpCityDetailReply) return 1;
  g_bTransitBuff = jsonget::Int(value, "transitBuff") == 1;
  g_iTransitBuffEndTime = jsonget::Int(value, "buffEndTime");
  // The float receives the pointer to the Json::Value itself, so it has to read it as one.
  if (s_hDlgInfo > 0) GetUI()->SetParam(s_hDlgInfo, kParamCityDetail, packet);
  if (ISoundController* sound = getSoundCtroller()) sound->playSound("sound/market.wav");
  return 1;
}

// The index is not checked here; callers pass one that BuildingAt found in m_buildings.
bool CCitySceneController::Contains(int index, const CMyPos& point) const {
  const SELECTOR_INFO& b = m_buildings[index];
  return InRect(b.pBuilding.get(), b.iBuildingX, b.iBuildingY, point) ||
         InRect(b.pCaption.get(), b.iCaptionX, b.iCaptionY, point);
}

// Where rectangles overlap, the building with the lowest index wins.
int CCitySceneController::BuildingAt(const CMyPos& point) const {
  for (int i = 0; i < static_cast<int>(m_buildings.size()); ++i) {
    if (Contains(i, point)) return i;
  }
  return -1;
}

int CCitySceneController::Process(TOUCH_EVENT_INFO* event) {
  if (!GetGameMapObj()) return 0;
  // Shown, not raised: a window the player opened stays above the bar.
  ShowFloatDialogs(false);
  ShowHandle(GetUI()->CreateDialog(kDlgHiddenA, 0), false, false);
  ShowHandle(GetUI()->CreateDialog(kDlgHiddenB, 0), false, false);
  if (!event) return 1;
  // Guards every read of the first touch point; a lift without a point opens nothing but still
  // clears the press below.
  const bool hasPoint = event->iTouchCount >= 1 && !event->vecTouchPos.empty();
  const CMyPos t = hasPoint ? event->vecTouchPos[0].posCur : CMyPos{};
  // Only a single finger going down picks a building. After sliding off, moving back does not
  // press it again; that takes a new touch.
  if (event->iState == TOUCH_BEGAN && event->iTouchCount == 1 && hasPoint) {
    const int hit = BuildingAt(t);
    if (hit >= 0) m_iPressed = hit;
  }
  if (m_iPressed >= 0 && hasPoint && (event->iState == TOUCH_MOVED || event->iState == TOUCH_ENDED)) {
    if (Contains(m_iPressed, t)) {
      if (event->iState == TOUCH_ENDED) DoSelect(m_iPressed);
    } else {
      m_iPressed = -1;  // slid off: the lift opens nothing
    }
  }
  // Cleared after DoSelect has used the index, so no building stays lit once the finger is up.
  if (event->iState == TOUCH_ENDED) m_iPressed = -1;
  CBaseSceneController::Process(event);
  return 1;
}

void CCitySceneController::DoSelect(int index) {
  if (!m_bOwnCity) return;
  // The previous dialog is hidden and the active scene's dialog set applied again before the new
  // dialog is raised. An index outside the table gets this far too, then records -1 and opens
  // nothing.
  ShowHandle(m_hLastDialog, false, false);
  if (ISceneController* active = CSystemDirector::getActiveScene()) active->SetParam(0xFFFF, nullptr);
  if (index < 0 || index >= kBuildings) {
    getUserActionRecorder()->Add_SceneOpr(SCENE_CITY, -1);
    return;
  }
  const BuildingRow& row = kBuildingRows[index];
  getUserActionRecorder()->Add_SceneOpr(SCENE_CITY, row.actionCode);
  // For index 7 this gives 130 when the flag is set and 377 when it is not.
  const int dialog = Vela_GLOBAL_DATA::s_CurUser.bRefreshType ? row.dialog : row.dialogNoRefresh;
  m_hLastDialog = GetUI()->CreateDialog(dialog, 0);
  ShowHandle(m_hLastDialog, true, true);
  if (m_hLastDialog > 0) GetUI()->SetParam(m_hLastDialog, 0, IntParam(m_iCityID));
}
