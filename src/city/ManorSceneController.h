#pragma once
// Scene 2, the manor: the manor map of the current city's manor with the
// manor panel and the city top bar around it. It asks the manor's detail
// (op 703) when a dialog switches here with SetParam 0 and again after
// every successful building, tile or queue operation, and runs the
// one-second timer that counts the manor's upgrades down.
#include <memory>

#include "core/scenes/BaseSceneController.h"

class CMapFarmObj;

class CManorSceneController : public CBaseSceneController {
 public:
  enum { kDlgPanel = 156, kDlgTop = 155 };

  CManorSceneController();
  ~CManorSceneController() override;

  int OnTimer(int timerId, void* data) override;
  int Process(TOUCH_EVENT_INFO* event) override;
  int newNetPackage(void* packet) override;
  // 0: the world map's selected city, asked anew; 1: a queue finished;
  // 703 (non-null): ask again; 704 (this manor's id): ask again.
  int SetParam(int code, void* param) override;
  void setActive() override;
  void LeaveActive() override;
  int DoShow() override;
  int DoLoad() override;

  CMapFarmObj* MapObj() const { return m_pMapObj.get(); }
  int CityID() const { return m_iCityID; }
  int ManorID() const { return m_iManorID; }
  int TimerID() const { return m_iTimerID; }
  static int PanelHandle();
  static int TopHandle();

 private:
  void AskManor();

  std::unique_ptr<CMapFarmObj> m_pMapObj;
  int m_iCityID = -1;
  int m_iManorID = -1;
  int m_iTimerID = 0;
};
