#pragma once
// The controller of the battle map scene (scene 3): owns the battlefield
// grid, chooses the scene's dialogs (a city's battlefield or a battle), asks
// the server for the battlefield or the battle of a city, parses every
// battle reply (902, 1002, 10042) into Vela_GLOBAL_DATA::m_battleJson, with
// its battlefield, troops and replay steps in both step layouts, and hands
// the record to the grid.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/scenes/BaseSceneController.h"

class CCrossObj;

// The handle of the header bar shown in a battle (163 collapsed or 141
// expanded); 0 when none.
extern int g_BattleTopDlg;

class CBattleSceneController : public CBaseSceneController {
 public:
  // Dialogs of the scene's lists.
  enum {
    kDlgChat = 104,
    kDlgChatView = 153,
    kDlgChatPop = 154,
    kDlgMainMenu = 100,
    kDlgSceneChange = 102,
    kDlgResources = 103,
    kDlgCityTop = 155,
    kDlgTroopPanel = 160,
    kDlgHeadCollapsed = 163,
    kDlgHeadExpanded = 141,
    kDlgExit = 166,
    kDlgInfo = 164,
    kDlgSuppress = 346,
  };

  CBattleSceneController();
  ~CBattleSceneController() override;

  int Process(TOUCH_EVENT_INFO* ev) override;
  int newNetPackage(void* reply) override;
  int SetParam(int code, void* param) override;
  void setActive() override;
  void LeaveActive() override;
  int DoLoad() override;

  // Shows the scene's dialog list for the mode and places the exit button
  // and the information dialog below (or beside) the header bar.
  void PopupDialog();
  // The dialogs the scene shows in its present mode, in the order it makes them.
  std::vector<int> SceneDialogs() const;
  // Places dialogs 166 and 164 below the shown header bar.
  static void PlaceTopDialogs(int headerHandle);

  // Resets the record before a load: remembers its type, empties the lists
  // (the troops only when emptyTroops), zeroes every other field.
  void ClearJsonData(bool emptyTroops);
  // Parses a reply (a Json::Value) into the record; logMarkers writes two
  // console marker lines. 0 when the reply has no "op", else 1.
  int LoadJsonData(void* reply, bool logMarkers);
  // Appends one troop per array element; false when troops is no array.
  bool ParseTroops(const Json::Value& troops);
  // Appends one step per array element; false when steps is no array.
  bool ParseSteps(const Json::Value& steps);

  // A path text "3_4/6_7": the pieces between slashes that are exactly two
  // parts joined by an underscore, each read as atoi reads it.
  static void ParseStepPath(const std::string& text, std::vector<step_pos>& path);

  CCrossObj* GetCrossObj() const { return m_crossObj; }
  int GetCityID() const { return m_cityID; }
  int GetMapID() const { return m_mapID; }
  bool IsSuppress() const { return m_bSuppress; }
  int GetBattleType() const { return m_battleType; }
  bool IsBattleMode() const { return m_bBattleMode; }
  // A reply was loaded and not yet handed on.
  bool IsRecordLoaded() const { return m_bRecordLoaded; }
  void SetRecordHandedOn() { m_bRecordLoaded = false; }

 private:
  // The battlefield keys of a 902 reply or of the "battlefield" object of a
  // 1002 or 10042 reply; the troops are left to the caller.
  void ReadBattlefield(const Json::Value& from);

  void SendBattlefieldRequest();

  CCrossObj* m_crossObj = nullptr;  // owned through the map's objects
  int m_mapID = 0;
  int m_cityID = 0;               // -1: a battle without a city
  uint32_t m_loadTime = 0;
  bool m_bSuppress = false;
  int m_battleType = 0;          // the type of the record a reply replaces
  bool m_bBattleMode = false;    // a battle with steps is shown
  bool m_bRecordLoaded = false;  // set by a load, cleared when handed to the grid
};
