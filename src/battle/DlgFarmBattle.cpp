/*
 * Shows one room of twelve croplands from the last room reply and sends the requests to change
 * room, seize or abandon. A room reply updates the page figures, draws its tiles through
 * SetCroplandShow, is kept in m_reply and then chooses a cropland, which fills the panel through
 * SetCroplandInfo. Later clicks on croplands work on the kept reply alone: m_nChosen holds a grid
 * position, and ChosenTile finds its tile again for the panel and for both requests. Seize and
 * abandon replies do not touch the grid but ask for the shown room anew.
 */
#include "battle/DlgFarmBattle.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/ActivityCommon.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgFarmBattle, CDlgFarmBattle::IDD);

namespace dlg_farm_battle {

// Index into the twelve cropland images (1036 on) of each position; flags,
// flag words and names follow the same order.
constexpr int kImageOfPosition[13] = {-1, 11, 9, 10, 8, 6, 7, 3, 2, 4, 1, 5, 0};

const char* Text(int id) { return getIMultLangController()->get_SysResStringByID(id); }

}  // namespace dlg_farm_battle

int CDlgFarmBattle::ImageOf(int position) {
  // Positions and images run in different orders: position 1 is image 11 and position 12 is image
  // 0. Entry 0 of the table is a filler, and a position outside 1 to 12 gives -1, which callers
  // must test before indexing.
  return position >= 1 && position <= kPlaces ? dlg_farm_battle::kImageOfPosition[position] : -1;
}
// Flag and flag word lie side by side, so position 1, image 11, has its flag at 22 and its word at
// 23.
int CDlgFarmBattle::FlagOf(int position) { return ImageOf(position) < 0 ? -1 : 2 * ImageOf(position); }
int CDlgFarmBattle::NameOf(int position) { return ImageOf(position); }

void CDlgFarmBattle::DoDataExchange(void* data) {
  for (int k = 0; k < 8; ++k) DDX_Control(data, kImageIds[k], m_imgDeco[k]);
  for (int k = 0; k < 7; ++k) DDX_Control(data, kLabelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_NEXT_LABEL, m_stNextLabel);
  DDX_Control(data, IDC_STATIC_NEXT, m_stNext);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_EDIT_ROOM, m_editRoom);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_STATIC_EFFECT, m_stEffect);
  DDX_Control(data, IDC_STATIC_HOLDER, m_stHolder);
  DDX_Control(data, IDC_STATIC_LEFT, m_stLeft);
  DDX_Control(data, IDC_STATIC_EXTRA, m_stExtra);
  DDX_Control(data, IDC_BTN_SEIZE, m_btnSeize);
  DDX_Control(data, IDC_STATIC_OWN, m_stOwn);
  DDX_Control(data, IDC_BTN_NOTE, m_btnNote);
  DDX_Control(data, IDC_BTN_ARRAY, m_btnArray);
  for (int k = 0; k < kPlaces; ++k) {
    DDX_Control(data, IDC_IMG_CROPLAND1 + k, m_imgCroplands[k]);
    DDX_Control(data, IDC_STATIC_NAME1 + k, m_stNames[k]);
  }
  DDX_Control(data, IDC_IMG_MARKER, m_imgMarker);
  for (int k = 0; k < 2 * kPlaces; ++k) DDX_Control(data, IDC_IMG_FLAG1 + k, m_imgFlags[k]);
  DDX_Control(data, IDC_BTN_ABANDON, m_btnAbandon);
  for (int k = 0; k < kHidden; ++k) DDX_Control(data, IDC_STATIC_HIDDEN1 + k, m_stHidden[k]);
}

void CDlgFarmBattle::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnhelpbtnClick);
  m_btnClose.m_OnClick.bind(this, &CDlgFarmBattle::OnBtncloseClick);
  m_btnFirst.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnfirstpageClick);
  m_btnLast.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnlastpageClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnpreviousbtnClick);
  m_btnNext.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnnextbtnClick);
  m_btnGo.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnGoClick);
  m_btnSeize.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnseizeClick);
  m_btnAbandon.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnAbandonBtnClick);
  m_btnNote.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnnoteClick);
  m_btnArray.m_OnClick.bind(this, &CDlgFarmBattle::OnBtnarrayClick);
  using Handler = void (CDlgFarmBattle::*)();
  // Listed in image order, while each handler passes on a grid position, the reverse of
  // kImageOfPosition: the first image chooses position 12, whose table entry is 0. A change to the
  // table needs the matching change in the handlers.
  const Handler handlers[kPlaces] = {
      &CDlgFarmBattle::OnCropland1Click, &CDlgFarmBattle::OnCropland2Click,  &CDlgFarmBattle::OnCropland3Click,
      &CDlgFarmBattle::OnCropland4Click, &CDlgFarmBattle::OnCropland5Click,  &CDlgFarmBattle::OnCropland6Click,
      &CDlgFarmBattle::OnCropland7Click, &CDlgFarmBattle::OnCropland8Click,  &CDlgFarmBattle::OnCropland9Click,
      &CDlgFarmBattle::OnCropland10Click, &CDlgFarmBattle::OnCropland11Click, &CDlgFarmBattle::OnCropland12Click};
  for (int k = 0; k < kPlaces; ++k) m_imgCroplands[k].m_OnClick.bind(this, handlers[k]);
}

bool CDlgFarmBattle::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nRoom = m_nRooms = 1;
  for (int k = 0; k < kTerrains; ++k) {
    const std::string section = "arena_cropland" + std::to_string(k + 1) + "ico";
    // Landforms count from 1 and this array from 0, so arena_cropland1ico is stored at 0 for
    // landform 1. An animation that fails to load leaves a null image, which SetCroplandShow tests
    // for.
    m_terrainAni[k].reset(CreateAniObject("./ani/ui.ani", section.c_str()));
    m_terrain[k].reset(m_terrainAni[k] ? m_terrainAni[k]->GetImageObj(0) : nullptr);
  }
  m_editRoom.SetWindowText("1");
  // Seize or abandon, as the chosen cropland is another's or the player's;
  // until one is chosen, seize.
  m_btnAbandon.SetVisible(false);
  // The marker lies over the chosen cropland: a touch there still reaches it.
  m_imgMarker.SetMsgTransparent(true);
  for (CCtrlStatic& hidden : m_stHidden) hidden.SetVisible(false);
  return true;
}

void CDlgFarmBattle::SetParam(int code, void*) {
  if (code == 0) getNetDataCenter()->SendOP(kOpRoom, "{\"type\":4}");
}

void CDlgFarmBattle::AskRoom(int room) {
  if (CRVLog::Format("{\"type\":4,\"page\":%d}", room)) getNetDataCenter()->SendOP(kOpRoom, CRVLog::tmpBuffer());
}

void CDlgFarmBattle::OnBtnfirstpageClick() {
  if (m_nRoom == 1) return;
  m_nRoom = 1;
  AskRoom(1);
}

void CDlgFarmBattle::OnBtnpreviousbtnClick() {
  if (m_nRoom == 1) return;
  AskRoom(--m_nRoom);
}

void CDlgFarmBattle::OnBtnnextbtnClick() {
  if (m_nRoom == m_nRooms) return;
  // The room is changed before the reply comes, so quick presses add up: from room 3 of 5, two
  // presses ask for 4 and 5, and a third sends nothing. The reply then sets m_nRoom to the page
  // the server names.
  AskRoom(++m_nRoom);
}

void CDlgFarmBattle::OnBtnlastpageClick() {
  if (m_nRoom == m_nRooms) return;
  m_nRoom = m_nRooms;
  AskRoom(m_nRoom);
}

void CDlgFarmBattle::OnBtnGoClick() {
  // Only a room that exists is asked for, written as a number.
  std::string typed;
  m_editRoom.GetWindowText(typed);
  // Text that does not start with a number reads as 0 and is turned away by the range test.
  const int room = std::atoi(typed.c_str());
  if (room < 1 || room > m_nRooms) return;
  // m_nRoom is left alone here and follows from the reply.
  AskRoom(room);
}

// Searches the kept reply for the chosen position and skips entries that are not objects. The
// result refers into m_reply, so it must not be held across the next room reply, which replaces
// it. When nothing fits, it is the shared null value, which the two requests test for before
// sending.
const Json::Value& CDlgFarmBattle::ChosenTile() const {
  const Json::Value& tiles = jsonget::Member(m_reply, "tiles");
  if (tiles.isArray() && m_nChosen >= 1) {
    for (const Json::Value& tile : tiles) {
      if (tile.isObject() && jsonget::as::Int(tile, "position") == m_nChosen) return tile;
    }
  }
  return Json::Value::nullSingleton();
}

void CDlgFarmBattle::OnBtnseizeClick() {
  const Json::Value& tile = ChosenTile();
  if (tile.isNull()) return;
  if (CRVLog::Format("{\"type\":6,\"id\":%d}", jsonget::as::Int(tile, "id"))) {
    getNetDataCenter()->SendOP(kOpSeize, CRVLog::tmpBuffer());
  }
}

void CDlgFarmBattle::OnBtnAbandonBtnClick() {
  // Nothing is sent yet: the box reports its button to MessageBoxCallBack, where 1 goes on to the
  // request.
  SysMessageBox(dlg_farm_battle::Text(kTextAskAbandon), 1, this, dlg_farm_battle::Text(57000044),
                dlg_farm_battle::Text(57000045));
}

void CDlgFarmBattle::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  // Looked up when the answer comes, not when the question is asked, so no reference into m_reply
  // has to outlive the box.
  const Json::Value& tile = ChosenTile();
  if (tile.isNull()) return;
  if (CRVLog::Format("{\"id\":%d}", jsonget::as::Int(tile, "id"))) {
    getNetDataCenter()->SendOP(kOpAbandon, CRVLog::tmpBuffer());
  }
}

void CDlgFarmBattle::OnBtnnoteClick() { activity::OpenInFront(kDlgRecords, kCodeRecords); }

void CDlgFarmBattle::OnCroplandClick(int position) {
  const int image = ImageOf(position);
  // A position out of range leaves the marker and the earlier choice as they are.
  if (image < 0) return;
  m_imgMarker.SetClientRect(m_imgCroplands[image].GetClientRect());
  SetCroplandInfo(position);
}

void CDlgFarmBattle::SetCroplandShow(const Json::Value& tile) {
  namespace as = jsonget::as;
  const int position = as::Int(tile, "position");
  const int image = ImageOf(position);
  if (image < 0) return;
  const int landform = as::Int(tile, "landform");
  // Tested before use, because landform - 1 indexes m_terrain, which has five entries.
  if (landform < 1 || landform > kTerrains) return;
  CMyUIImage& flag = m_imgFlags[FlagOf(position)];
  CMyUIImage& word = m_imgFlags[FlagOf(position) + 1];
  const auto nation = Vela_GLOBAL_DATA::s_mapNation.find(as::Int(tile, "nationID"));
  // A nation missing from the map hides both flag images, so that those of a previous room do not
  // remain.
  if (nation != Vela_GLOBAL_DATA::s_mapNation.end()) {
    flag.SetVisible(true);
    word.SetVisible(true);
    IImageObj* picture = nullptr;
    tagRECT rect{0, 0, 0, 0};
    if (getSysResManager()->getSpriteAtlasFrame(kFlagAtlas, nation->second.iFlag, picture, rect)) {
      flag.SetImage(picture, rect, true);
    }
    if (getSysResManager()->getSpriteAtlasFrame(kFlagWordAtlas, nation->second.iFlagWord, picture, rect)) {
      word.SetImage(picture, rect, true);
    }
  } else {
    flag.SetVisible(false);
    word.SetVisible(false);
  }
  m_stNames[NameOf(position)].SetWindowTextWithUTF8(as::Text(tile, "userName").c_str());
  if (IImageObj* icon = m_terrain[landform - 1].get()) {
    m_imgCroplands[image].SetImage(icon, {0, 0, icon->GetWidth(), icon->GetHeight()}, true);
  }
}

void CDlgFarmBattle::SetCroplandInfo(int position) {
  namespace as = jsonget::as;
  m_nChosen = position;
  // The panel shows the tile at that place on the grid, whatever its order
  // in the reply.
  const Json::Value& tile = ChosenTile();
  m_stEffect.SetWindowText(as::Text(tile, "currEffect").c_str());
  if (tile.isObject() && tile.isMember("npcLevel")) m_stHolder.SetWindowTextWithUTF8(as::Text(tile, "npcLevel").c_str());
  // Written after npcLevel, so the user name wins when a tile has both.
  if (tile.isObject() && tile.isMember("userName")) m_stHolder.SetWindowTextWithUTF8(as::Text(tile, "userName").c_str());
  const int left = as::Int(tile, "leftTime");
  if (left > 0) {
    char text[32];
    // 3725 seconds give 01:02:05: one hour, then 125 seconds left over make 2 minutes, and 5
    // seconds remain.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left % 3600 / 60, left % 60);
    m_stLeft.SetWindowText(text);
  } else {
    m_stLeft.SetWindowText("--");
  }
  const bool extra = tile.isObject() && tile.isMember("extraEffect");
  m_stExtra.SetWindowText(extra ? as::Text(tile, "extraEffect").c_str() : "--");
  // Positions repeat from room to room, so the room must match as well; room and position at the
  // top of m_reply tell where the player's own cropland lies. Exactly one of the two buttons is
  // shown.
  const bool own = !tile.isNull() && as::Int(tile, "position") == as::Int(m_reply, "position") &&
                   m_nRoom == as::Int(m_reply, "room");
  m_btnAbandon.SetVisible(own);
  m_btnSeize.SetVisible(!own);
}

void CDlgFarmBattle::newNetPackage(void* packet) {
  namespace as = jsonget::as;
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = as::Int(reply, "op");
  if (op == kOpSeized) {
    // Type 6 is the one OnBtnseizeClick sends; replies of other types are ignored.
    if (as::Int(reply, "type") == 6) AskRoom(m_nRoom);
    return;
  }
  if (activity::IsResult(reply, kOpAbandon, 0)) {
    AskRoom(m_nRoom);
    return;
  }
  if (op != kOpRoomReply) return;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nRoom = as::Int(info, "now");
  m_nRooms = as::Int(info, "max");
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", m_nRoom, m_nRooms);
  m_stPage.SetWindowText(text);
  m_editRoom.SetMaxValue(m_nRooms);
  m_editRoom.SetMinValue(1);
  const int next = HeldIntOfReal(as::Double(reply, "nextTime"));
  // A next time of 0 means there is none to show, so label and value vanish together.
  m_stNextLabel.SetVisible(next != 0);
  m_stNext.SetVisible(next != 0);
  if (next != 0) m_stNext.SetWindowText(activity::ShortTime(WORLD_TIME::Zoned(next)).c_str());
  const Json::Value& tiles = jsonget::Member(reply, "tiles");
  if (tiles.isArray()) {
    for (const Json::Value& tile : tiles) SetCroplandShow(tile);
  }
  const bool holds = as::Int(reply, "room") > 0 && as::Int(reply, "position") > 0;
  m_stOwn.SetWindowTextWithUTF8(dlg_farm_battle::Text(holds ? kTextOwnCropland : kTextNoCropland));
  // Must be stored before the choice below, because SetCroplandInfo reads tiles, room and position
  // from m_reply, not from this packet.
  m_reply = reply;
  if (m_nRoom == as::Int(reply, "room")) {
    OnCroplandClick(as::Int(reply, "position"));
  } else {
    // The twelfth image is position 1, so a room without the player's cropland opens on its first
    // position.
    OnCropland12Click();
  }
}
