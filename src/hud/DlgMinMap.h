#pragma once
// The world map's radar (dialog 151) hanging from the top right corner:
// every city as a small flag cell over a block in the colour of its state,
// the part of the world the camera sees as a pulsing rectangle, the camera
// moved by touching the radar, the capital button, the favourite cities and
// the buttons of the war situation and the city search. On the phone screen
// the radar slides up out of sight and back.
//
// The same unit holds NavigateTo_City and FocusToCity, which the city
// search box and the text input box use as well.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MyPos.h"
#include "ui/CtrlComboBox.h"
#include "hud/HudSlide.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/UIRenderer.h"

class IGameMapObj;
class IImageObj;
struct CITY_ITEM;

class CDlgMinMap : public CMyDialog {
 public:
  enum {
    IDD = 151,
    IDC_IMG_RADAR = 1001,
    IDC_BTN_CAPITAL = 1002,
    IDC_COMBO_FAVOURITES = 1003,
    IDC_IMG_DECORATION = 1004,
    IDC_BTN_WAR_SITUATION = 1006,
    IDC_BTN_ACTION = 1007,
    IDC_BTN_SEARCH = 1008,
  };
  enum { CODE_DRAW_UP = 0, CODE_DRAW_DOWN = 1, CODE_REDRAW = 3, CODE_FAVOURITES = 4, CODE_RESET_POSITION = 5 };
  static constexpr int kDlgWarSituation = 307;
  static constexpr int kOpRemoveFavourite = 305;
  static constexpr int kPulseMs = 30;
  static constexpr int kSlideMs = 500;
  static constexpr int kBlinkMs = 1000;
  // Block colours under a city's flag cell.
  static constexpr uint32_t kColourAtWar = 0xFFF45944u;
  static constexpr uint32_t kColourManor = 0xFF44FF00u;
  static constexpr uint32_t kColourOwnNation = 0xFF64B4FFu;
  static constexpr uint32_t kColourViewFill = 0x44000000u;

  CDlgMinMap();
  ~CDlgMinMap() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // The radar answers no reply.
  void newNetPackage(void*) override {}
  void SetParam(int code, void* data) override;
  // The outline pulse.
  int OnTimer(int timerId, void* data) override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  // The radar's cities and camera rectangle, over the painted controls.
  void DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                     const K5_POS& view) override;

  void ResetPositon();
  void DrawDown();
  void DrawUp();

  void OnImgLButtonDown(unsigned flags, UITypes::CPoint pt);
  // A touch of the drag that started on the radar (screen point).
  void ProcessTouch(int state, int x, int y);
  void OnBtncapitalClick();
  void OnBtncollectionClick();
  void OnSelFaverite();
  void RemoveFaverite(int row);
  void OnBtnWarSituationClick();
  void OnBtnActionClick();
  void OnSerch();

  // Binds the radar to a world map and computes every city's radar
  // position; a map without an extent binds nothing. The first paint binds
  // the active scene's map.
  void BindMap(IGameMapObj* map);
  // The camera goes to the world point under a screen point of the radar.
  void OnImgMouseMove(int x, int y);

  bool IsRetracted() const { return m_slide.IsStowed(); }
  bool IsDragging() const { return m_bDragging; }
  bool WarBlinkOn() const { return m_bWarBlink; }
  uint32_t OutlineColour() const { return m_uOutlineColour; }
  const CMyPos& PanelPos() const { return m_posPanel; }
  // The radar in screen coordinates with the panel at y 0.
  const K5_RECT& ImageArea() const { return m_rcImage; }
  // The panel's y when slid out of sight.
  int RetractedY() const { return m_nRetractedY; }
  const std::vector<int>& CounsellorCities() const { return m_vecCounsellor; }
  const std::vector<int>& ListedFavourites() const { return m_vecListedIds; }

  CMyUIImage m_imgRadar;
  CMyUIButton m_btnCapital;
  CCtrlComboBox m_comboFavourites;
  CMyUIImage m_imgDecoration;
  CMyUIButton m_btnWarSituation;
  CMyUIButton m_btnAction;
  CMyUIButton m_btnSearch;

 protected:
  // Where requests leave; tests listen here.
  virtual void SendRequest(int op, const char* body);

 private:
  void OnFavouritesShown();
  void OnFavouriteRemoved(unsigned row, long unused);
  // Closes the list and drops the row's favourite, telling the server.
  void ForgetFavourite(int row);
  void MovePanel(int x, int y);
  void DrawRadar();

  IGameMapObj* m_pMap = nullptr;  // the world map's, not owned
  std::unique_ptr<IImageObj> m_pFlags;
  std::unique_ptr<IImageObj> m_pCounsellor;
  bool m_bImagesLoaded = false;
  K5_RECT m_rcImage = {0, 0, 0, 0};
  int m_nPanelWidth = 0;
  int m_nRetractedY = 0;
  CMyPos m_posPanel;
  bool m_bDragging = false;
  CHudSlide m_slide{this};
  uint32_t m_uOutlineColour = 0xAA00FF00u;
  bool m_bOutlineRising = true;
  bool m_bWarBlink = true;
  uint32_t m_uBlinkTick = 0;
  int m_nTimerId = 0;
  std::vector<int> m_vecCounsellor;
  std::vector<UIBlock> m_vecBlocks;  // the radar's city blocks, kept from frame to frame
  std::vector<int> m_vecListedIds;  // the city id of each row of the favourites list
};

// The radar point of a world point for a map of mapWidth x mapHeight and a
// radar of radarWidth x radarHeight (each axis truncated); (0, 0) for a map
// without an extent.
CMyPos MapPos2ImgScenePos(int worldX, int worldY, int mapWidth, int mapHeight, int radarWidth, int radarHeight);

// The camera rectangle on the radar, in screen coordinates with the panel at
// y 0: the world area the screen shows around view at scale (256 = 1.0),
// scaled like the cities and moved back inside the radar's right and bottom
// edges, keeping its size. False for a scale or map without an extent.
bool RadarViewRect(const CMyPos& view, int scale, int screenWidth, int screenHeight, int mapWidth, int mapHeight,
                   const K5_RECT& image, K5_RECT& out);

// The size of a mark (full on a map drawn fullWidth pixels wide) on the same
// map drawn drawnWidth wide: shrunk with a smaller map, never below least
// either way, and full on a map as large or larger (or not laid out).
K5_SIZE MapMarkSize(const K5_SIZE& full, int least, int drawnWidth, int fullWidth);

// A city's flag cell on a radar radarWidth pixels wide: 5 x 4 (a big city's
// 9 x 8) on the large screen's 203-pixel radar, shrunk with a radar the
// layout draws smaller (no less than 2 x 2, a big city 3 x 3), so that the
// cities of a small screen's radar leave its land in sight.
K5_SIZE RadarCityCell(bool bigCity, int radarWidth);

// The block under a city's flag cell; 0 for none.
uint32_t CityBlockColour(const CITY_ITEM& city, bool warBlinkOn, int ownNationId);

// The table index of the first city whose name (UTF-8) contains name; -1
// when none does.
int FindCityByName(const char* name);
// Finds the first city of the table whose name contains name (UTF-8) and
// jumps to it; otherwise shows the not-found alert. False at once when the
// radar has never been created.
bool NavigateTo_City(const char* name);
// Switches to the world map, selects the city of that table index and
// glides the view onto it; nothing for an index without a city.
void FocusToCity(int index);
