#pragma once
// The manor map: the building slots of one manor with their ground,
// buildings, fences, level badges and activity animations, the soldiers
// standing on it, the player's nation flag and a rising yield figure. A tap
// on a slot opens the building panel or the construction chooser, or asks
// whether to buy a locked tile (op 711); the scene's one-second timer counts
// the running upgrades down so that a finished one plays its level-up.
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "core/SysEvents.h"
#include "core/scenes/BaseMapObj.h"
#include "ui/GeoHelpers.h"
#include "ui/MySprite.h"

class CMyDialog;
class CSoldier;

// One building slot of the layout file.
struct build_sprite_state {
  int id = 0;  // slot id; the tile id is id + 1
  int posX = 0, posY = 0;
  tagRECT rect = {0, 0, 0, 0};
  tag_diamond diamond = {};
  int landform = 0;
  int status = 0;  // 0 idle, 1 building, 3 training, 6 plot opening, 9 just levelled
  int houseType = 0;
  int houseID = 0;
  bool fenced = false;
  int houseLv = 0;
  int locked = -1;
  bool drawn = true;
};

// One soldier place of the layout file.
struct build_solid_state {
  int soldierID = 0;
  int posX = 0, posY = 0;
  int count = 0;
  std::unique_ptr<CSoldier> figure;
};

// The floating yield figure: a resource icon and the amount gained, rising
// over a producing building of a randomly picked slot.
class CYieldIncrease {
 public:
  static const int kPickRange = 33;

  explicit CYieldIncrease(IGameMapObj* map);
  ~CYieldIncrease();

  void SetJsonData(const Json::Value& reply);
  void SetBuildType(const std::vector<build_sprite_state>& slots);
  void Show();

  // The slot index a pick makes: the generator seeded with seed, its next
  // number plus the pick counter, modulo 33, in unsigned arithmetic.
  static int PickIndex(uint32_t seed, uint32_t counter);
  // The yield kind of a building kind: 0 to 4, or 6 for none.
  static int YieldKind(int houseType);
  static void ResetPickCounter() { s_cnt = 0; }

  double Stock(int k) const { return m_stock[k]; }
  int ShownFigure() const { return m_pickFlag ? 0 : m_figure; }
  int ShownSlot() const { return m_pickFlag ? -1 : m_pickIndex; }
  int Rise() const { return m_yDec; }

 private:
  void UpdateField();
  int GenRandomTerra();
  int GetIncNum(int kind);
  void ShowField();

  IGameMapObj* m_map;
  std::unique_ptr<CMySprite> m_icons;
  std::unique_ptr<CMySprite> m_digits;
  Json::Value m_reply;
  std::vector<build_sprite_state> m_slots;
  build_sprite_state m_picked;
  int m_pickIndex = -1;
  int m_figure = 0;
  int m_kind = 6;
  int m_yield[5] = {0, 0, 0, 0, 0};
  double m_stock[5] = {0, 0, 0, 0, 0};
  double m_shown[5] = {0, 0, 0, 0, 0};
  uint32_t m_lastStep;
  uint32_t m_dtCount = 0;
  uint32_t m_riseCount = 0;
  int m_yDec = 0;
  bool m_pickFlag = false;
  static uint32_t s_cnt;
};

class CMapFarmObj : public CBaseMapObj, public IMessageBoxDelegate {
 public:
  // The running upgrade of a slot.
  struct s_up_time {
    int slot = 0;
    int tileID = 0;
    int queueID = 0;
    double etime = 0;  // world seconds with the zone added; 0 once handled
    double stime = 0;
    bool finished = false;
  };
  enum { kDlgBuilding = 106, kDlgQueue = 107, kDlgChooser = 108, kDlgRecruit = 111 };
  enum { kStatusIdle = 0, kStatusBuilding = 1, kStatusTraining = 3, kStatusOpening = 6, kStatusLevelled = 9 };

  explicit CMapFarmObj(IGameMapObj* map);
  ~CMapFarmObj() override;
  CMapFarmObj(const CMapFarmObj&) = delete;
  CMapFarmObj& operator=(const CMapFarmObj&) = delete;

  void Show() override;
  using CBaseMapObj::Process;
  int Process(TOUCH_EVENT_INFO* event);
  int OnTimer(int timerId, void* data);
  void newNetPackage(void* packet);
  void MessageBoxCallBack(int msgId, int button) override;

  void SetSelBuild(int index) { m_iSelBuild = index; }
  void UpdateQuickList(int queueId);
  void SetSpBuild(int slotId, int houseType);
  void SetSpUpdate(int slotId, bool upgrading);
  void SetTerrayTextShow() { m_bTerrayText = !m_bTerrayText; }
  void SetCityID(int cityId) { m_iCityID = cityId; }

  int SelBuild() const { return m_iSelBuild; }
  bool MarkerShown() const { return m_bMarker; }
  bool TerrayTextShown() const { return m_bTerrayText; }
  int ManorID() const { return m_iManorID; }
  int CityID() const { return m_iCityID; }
  int TilePrice() const { return m_iTilePrice; }
  const std::vector<build_sprite_state>& Slots() const { return m_slots; }
  const std::vector<build_solid_state>& SoldierPlaces() const { return m_soldiers; }
  const std::vector<s_up_time>& Upgrades() const { return m_upgrades; }
  CMyPos FlagPos() const { return m_flag; }
  CYieldIncrease* Yield() const { return m_yield.get(); }
  CMySprite* Sprite(int id) const { return m_sprites.GetSpriteViaID(id); }

 private:
  void InitAllSprite();
  void InitBuildPos(int slotWidth, int slotHeight);
  void InitSpriteState();
  void OnManorDetail(const Json::Value& reply);
  void ShowSlot(build_sprite_state& slot, size_t index);
  void ShowSoldiers();
  void ShowNationFlag(int x, int y);
  void SendNetDataBuyTile(int manorId, int tileId, int type);
  // A sprite frame's size at the map's scale.
  CMySize Scaled(const CMySprite* sprite) const;
  int Scale() const;
  bool TapSlot(const CMyPos& screen);

  CSpriteManage m_sprites;
  std::vector<std::unique_ptr<CMySprite>> m_ownSprites;
  std::vector<std::unique_ptr<CMySprite>> m_levelUp;  // one per slot
  std::vector<build_sprite_state> m_slots;
  std::vector<build_solid_state> m_soldiers;
  std::vector<s_up_time> m_upgrades;
  std::vector<std::unique_ptr<CMySprite>> m_soldierSprites;
  int m_iSelBuild = -1;
  bool m_bMarker = false;
  bool m_bTerrayText = false;
  bool m_bMoveMap = false;
  int m_iManorID = 0;
  int m_iCityID = -1;
  CMyPos m_flag;
  int m_hChooser = 0;
  int m_hBuilding = 0;
  CMyDialog* m_pBuilding = nullptr;
  CMyDialog* m_pChooser = nullptr;
  CMyDialog* m_pQueue = nullptr;
  CMyDialog* m_pRecruit = nullptr;
  int m_iTilePrice = 0;
  struct {
    int manorId = 0, tileId = 0, type = 0, price = 0;
    int msgId = -1;
  } m_buy;
  std::unique_ptr<CYieldIncrease> m_yield;
  std::unique_ptr<class IImageObj> m_flagpole;
};
