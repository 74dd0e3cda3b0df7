#pragma once
// Scene 4, the inside of a city: a full-screen city picture with eleven
// buildings that light up while pressed and open their dialog when the
// finger lifts on them (only in a city of the player's own nation), the
// city information float and top bar, and the own nation's flag. Entering
// asks the server for the city's details (op 601); the answer (op 602) goes
// to the information float.
#include <memory>
#include <vector>

#include "core/scenes/BaseSceneController.h"

class IImageObj;

struct SELECTOR_INFO {
  std::unique_ptr<IImageObj> pBuilding;
  std::unique_ptr<IImageObj> pPressed;
  std::unique_ptr<IImageObj> pCaption;
  int iCaptionX = 0, iCaptionY = 0;
  int iBuildingX = 0, iBuildingY = 0;
};

// Set from op 602.
extern bool g_bTransitBuff;
extern int g_iTransitBuffEndTime;

class CCitySceneController : public CBaseSceneController {
 public:
  static const int kBuildings = 11;

  CCitySceneController();
  ~CCitySceneController() override;

  int DoLoad() override;
  int DoShow() override;
  void setActive() override;
  void LeaveActive() override;
  // Code 0: takes the city selected on the world map and asks for its details.
  int SetParam(int code, void* param) override;
  int newNetPackage(void* packet) override;
  int Process(TOUCH_EVENT_INFO* event) override;

  // Opens a building's dialog (only in an own city).
  void DoSelect(int index);
  void ShowNationFlag(int x, int y);

  int PressedBuilding() const { return m_iPressed; }
  int CityID() const { return m_iCityID; }
  bool IsOwnCity() const { return m_bOwnCity; }
  const std::vector<SELECTOR_INFO>& Buildings() const { return m_buildings; }

 private:
  // The building whose picture or caption rectangle holds the point; -1.
  int BuildingAt(const CMyPos& point) const;
  bool Contains(int index, const CMyPos& point) const;
  void CreateFloatDialogs();
  // The information panel, and the top bar in front of it (and of every
  // other window when raised).
  void ShowFloatDialogs(bool topBarToFront);

  int m_iPressed = -1;
  bool m_bOwnCity = false;
  int m_iCityID = -1;
  std::vector<SELECTOR_INFO> m_buildings;
  std::unique_ptr<IImageObj> m_cityPicture;
  std::unique_ptr<IImageObj> m_flagpole;
  int m_hLastDialog = 0;
};
