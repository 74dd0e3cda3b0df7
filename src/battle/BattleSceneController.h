#pragma once
// The controller of the battle map scene. For now it holds the battle
// record's operations: every battle reply (902, 1002, 10042) is parsed into
// Vela_GLOBAL_DATA::m_battleJson, with its battlefield, troops and replay
// steps in both step layouts. Scene behaviour comes with the battlefield
// grid.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/scenes/BaseSceneController.h"

class CBattleSceneController : public CBaseSceneController {
 public:
  CBattleSceneController();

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

  int GetBattleType() const { return m_battleType; }
  bool IsBattleMode() const { return m_bBattleMode; }
  // A reply was loaded and not yet handed on.
  bool IsRecordLoaded() const { return m_bRecordLoaded; }
  void SetRecordHandedOn() { m_bRecordLoaded = false; }

 private:
  // The battlefield keys of a 902 reply or of the "battlefield" object of a
  // 1002 or 10042 reply; the troops are left to the caller.
  void ReadBattlefield(const Json::Value& from);

  int m_battleType = 0;          // the type of the record a reply replaces
  bool m_bBattleMode = false;    // a battle with steps is shown
  bool m_bRecordLoaded = false;  // set by a load, cleared when handed to the grid
};
