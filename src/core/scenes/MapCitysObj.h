#pragma once
// The world map's city layer: draws every city of the visible map cells
// (picture, selection frame, manor outline, banner, fire, attack and manor
// markers, name) and the strategy bubbles over them, and handles taps on
// them: a tap selects a city and glides the map onto it, a second tap opens
// the city command menu, a tap on a bubble's action text opens the nation
// dialog, and in picking mode a tap hands the city to the asking dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRecords.h"
#include "core/scenes/BaseMapObj.h"
#include "core/scenes/MainSceneController.h"

class IAniObj;
class IImageObj;
class CSptAtlasAnimate;

class CMapCitysObj : public CBaseMapObj, public IWorldCityLayer {
 public:
  // A bubble's tappable action text in screen pixels.
  struct ActionHit {
    int32_t cityIndex = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t strategyType = 0;
  };
  static const int kMaxActionHits = 100;

  explicit CMapCitysObj(IGameMapObj* map);
  ~CMapCitysObj() override;
  CMapCitysObj(const CMapCitysObj&) = delete;
  CMapCitysObj& operator=(const CMapCitysObj&) = delete;

  void Show() override;
  void ShowAllBubble() override;
  using CBaseMapObj::Process;
  int Process(TOUCH_EVENT_INFO* event) override;
  void SetMapMoving(bool moving) override { m_bMapMoving = moving; }
  void LeaveActive() override;
  // Pictures, names and order bubbles of the cities in focus, as drawn.
  std::vector<K5_RECT> FocusBoxes() const override { return m_focus; }

  void ShowBubble(CITY_ITEM& city, int index);
  void ShowNationInfo(CITY_ITEM& city);
  void ShowFire(CITY_ITEM& city);
  void ShowHasFarm(CITY_ITEM& city);

  // Chooses a city from afar (the mini map's capital, a search, a
  // favourite): its command menu opens in front once the map has glided
  // onto it.
  void SetSelectedCity(int index);
  int SelectedCity() const { return m_iSelCity; }
  bool StrategyVisible() const { return m_bStrategyVisible; }
  const std::vector<ActionHit>& ActionHits() const { return m_hits; }
  int MarkerFrame() const { return m_iMarkerFrame; }
  int FireFrame() const { return m_iFireFrame; }
  int CommandDialog() const { return m_hDlgCommand; }
  int MenuDialog() const { return m_hDlgMenu; }

  // The city layer factory the world map uses.
  static IWorldCityLayer* Create(IGameMapObj* map);

 private:
  // Calls f(index, city) for each city of the visible cells (one cell of
  // margin), rows outer, columns inner.
  template <typename F>
  void ForVisibleCities(F f);
  // s * n / 256 with s the map's scale.
  double Scaled(double n) const;
  bool IsPicking() const;
  // The chosen city or the own nation's capital: what the alert keeps
  // clear of.
  bool InFocus(const CITY_ITEM& city, int index) const;
  void ShowMarker(const CMyPos& imagePoint);
  void AdvanceMarker();

  bool m_bStrategyVisible = false;
  std::vector<K5_RECT> m_focus;
  std::vector<ActionHit> m_hits;
  std::vector<K5_RECT> m_panels;  // what the scene's own panels cover, as the bubbles are drawn
  std::unique_ptr<CSptAtlasAnimate> m_attackMarker;
  int m_hDlgCommand = 0;  // dialog 212
  int m_hDlgMenu = 0;     // dialog 101
  std::unique_ptr<IAniObj> m_city;
  std::unique_ptr<IAniObj> m_selector;
  std::unique_ptr<IAniObj> m_stroke;
  std::unique_ptr<IAniObj> m_hot;
  std::unique_ptr<IAniObj> m_fire;
  std::unique_ptr<IAniObj> m_bubble;
  std::unique_ptr<IAniObj> m_manor;
  bool m_bMapMoving = false;
  // The command menu of a city chosen from afar waits for the map's glide.
  bool m_bMenuAwaitsMap = false;
  uint32_t m_uSelTime = 0;
  int m_iSelCity = -1;
  int m_iMarkerFrame = 0;
  int m_iMarkerTick = 0;
  int m_iFireFrame = 0;
  int m_iFireTick = 0;
  bool m_bTouchUp = false;
  std::wstring m_titles[3];
  std::wstring m_actionAttack;  // strategy type 1
  std::wstring m_actionDefend;  // strategy type 0
};

extern CMapCitysObj* g_CityObj;

// Selects a city of the current layer by its index in the city table.
void Select_City(int index);
// The id of the selected city, -1 when none.
int Get_CurSelCityID();
// The map cells of (x - 40, y - 40) and (x + 40, y + 40); true.
bool GetMap_TouchArea(CMyPos& world, MAP_AREA& min, MAP_AREA& max);
