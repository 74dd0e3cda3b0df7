#pragma once
// The troops standing on the battlefield: each a small formation of soldier
// figures with its soldier number, side marker and effects. The grid adds
// the troops of the battle record, places and moves them, and drives the
// replay by handing each movie state to SetMovieState; the troops object
// plays that state's animation and reports through IsMovieStateFinish when
// it is done. It also loads the soldier type table, the effect, skill and
// notice tables and the formations.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/Soldier.h"
#include "core/Action.h"
#include "core/GlobalData.h"
#include "core/MyPos.h"
#include "engine/K5Types.h"
#include "ui/MySprite.h"

class IGameMapObj;

enum army_state { ARMY_IDLE = 0, ARMY_MOVING = 1, ARMY_ATTACKING = 2, ARMY_HIT = 3 };
// A troop's side.
enum army_attribute { ARMY_OWN = 1, ARMY_DEFENDER = 2, ARMY_ATTACKER = 3 };

// One figure of a troop: its offset inside the troop's square and the figure
// with the sprite it draws from, both owned by the troops object.
struct LINEUPINFO {
  int x = 0;
  int y = 0;
  std::unique_ptr<CMySprite> sprite;
  std::unique_ptr<CSoldier> soldier;
};

struct ArmyInfo {
  CMyPos bgPos;                 // the troop's square on the map
  CMyPos homeCross;             // where it was added
  CMyPos cross;                 // where it stands
  CMyPos destCross{-1, -1};     // where a move goes
  CMyPos savedPos{-1, -1};      // for undoing a drag
  int ownerID = 0;
  int targetID = -1;            // troop attacked in the step
  CMyPos targetCross{-1, -1};
  bool visible = true;          // of the troops on one crossing one is drawn
  int figures = 0;              // figures still drawn
  int figureCount = 0;          // figures of the formation
  int soldiers = 0;
  int change = 0;               // soldier change shown in the step
  army_state state = ARMY_IDLE;
  int direction = 2;            // 1 up, 2 down, 3 left, 4 right
  int hitKind = 0;              // 3 hit as target, 4 as a loss troop; kept
  army_attribute side = ARMY_ATTACKER;
  int skillID = -1;
  int skillEffect = -1;         // skill drawn on this troop
  int skillParam = 0;
  int action = -1;              // 1001 while attacking or hit
  bool active = false;          // the actor of the step
  bool selected = false;
  std::vector<LINEUPINFO> lineup;
  int actorData[3] = {};
};

struct FORMATTION {
  std::wstring name1;
  std::wstring name2;
  std::vector<std::string> values;  // read in triples (x, y, kind)
};

struct cell_pos {
  int x = 0;
  int y = 0;
  int posX = 0;
  int posY = 0;
};

struct army_effect {
  int effID = 0;
  int type = 0;
  int frame = 0;  // frame count
  int attackArea = 0;
  std::string typeDesc;
  int useSpecEff = 0;
  std::string specParam;
  std::string name;
  std::string desc;
  float aniTime = 0.0f;  // seconds
  // From the skill table.
  int be_skill = 0;
  int repeat = 0;
  int count = 0;
  int direction = 0;  // 1 or 2: how the cells turn
  std::vector<CMyPos> cells;
};

struct army_notice {
  int id = 0;
  std::vector<int> frames;  // -1: the number's place
  std::wstring name;        // at most 32 characters
};
using skill_notice = army_notice;

// The troop being moved, and whether its last leg has ended.
extern int g_MovingArmy;
extern bool g_bActionFinish;

class CArmyObj : public IActionListenner {
 public:
  // Sprite ids of the troops object.
  enum {
    kSideMarker = 9000,
    kLossNotice = 10010,
    kLossDigits = 10020,
    kSkillNotice = 10030,
    kSkillDigits = 10040,
    kCastEffect = 1001,
    kBuildingHit = 1002,
  };
  static constexpr int kSquare = 91;  // a crossing's square, map units
  static constexpr int kLegMs = 500;  // one leg of a walk

  explicit CArmyObj(IGameMapObj* map);
  ~CArmyObj() override;
  // Fills Vela_GLOBAL_DATA::s_mapSoldierInfo from the bundle's soldier
  // table (what a soldier of each type carries and eats a round).
  static void LoadSoldierTable();
  CArmyObj(const CArmyObj&) = delete;
  CArmyObj& operator=(const CArmyObj&) = delete;

  // Adds a troop of the record (nothing when the id is there already).
  void AddArmy(int troopID, bf_troops* troop);
  // Places a troop's square and its figures by its direction.
  void SetBGPos(int troopID, CMyPos pos);
  void ClearArmy();

  // A troop id of -1 or below sets every troop; false when there are no
  // troops or the troop is unknown.
  bool SetArmyState(army_state state, int troopID);
  bool SetArmyAttribute(army_state hitKind, int troopID);
  bool SetArmyAttributeEx(army_attribute side, int troopID);
  void SelectArmy(int troopID);

  // Shows another troop on a crossing: among the hidden ones with soldiers
  // the user's own, else the last found.
  void SetCurPosArmyShow(int x, int y, bool redraw);
  // Hides every troop on the crossing but troopID, which gets the
  // visibility when it has soldiers.
  void SetCurPosArmyVisible(int troopID, int x, int y, int visible, bool redraw);
  bool ThroughPosFindArmy(int x, int y) const;
  // The visible troops in troop id order, the actor last.
  void ReSetShowArmy();

  // One leg of a walk along the path.
  void MoveTo(int troopID);
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;

  void SetMovieState(int state, battle_steps& step);
  // Sets the finish flag of the state when it is the current one.
  void SetMovieState(int state, bool finished);
  // False when in another state; else true with the finish flag.
  bool IsMovieStateFinish(int state, bool& finished) const;

  void Process();
  void Show();

  void SetDynamicFocus(bool follow) { m_bFollow = follow; }
  bool GetDynamicFocus() const { return m_bFollow; }
  // The grid's table of crossings and their positions.
  void SetCellPos(int x, int y, CMyPos pos);
  bool GetCellPos(int x, int y, cell_pos* cell) const;
  // True once at least ms have passed since it last returned true.
  bool Sleep(unsigned long ms);

  ArmyInfo* GetArmyInfo(int troopID);
  const std::vector<int>& GetDrawList() const { return m_drawList; }
  int GetMovieState() const { return m_movieState; }
  bool IsMoving() const { return m_bMoving; }
  bool IsDying() const { return m_bDying; }
  const std::vector<FORMATTION>& GetFormations() const { return m_formations; }
  const std::map<int, army_effect>& GetEffects() const { return m_effects; }
  const std::map<int, army_notice>& GetLossNotices() const { return m_lossNotices; }
  const std::map<int, skill_notice>& GetSkillNotices() const { return m_skillNotices; }
  // Where the last Show wrote the troops' soldier counts, on the screen.
  const std::vector<K5_RECT>& CountBoxes() const { return m_countBoxes; }
  CSpriteEffect& GetSpriteEffect() { return m_effect; }

 private:
  void LoadTables();
  void LoadSprites();
  void AddSprite(const char* section, int rows, int columns, int frames, int id);
  // The position of a crossing from the cell table; false when absent.
  bool CrossPos(const step_pos& cross, CMyPos& pos) const;
  // A notice's frames with a number as one rising effect, centred on a
  // map point's square; false without the notice or its sprites.
  bool ShowNotice(const army_notice* notice, int bodyId, int digitsId, int number, int key, CMyPos at,
                  bool centreOnScreen);
  void ShowTroop(int troopID, ArmyInfo& army);
  void ShowSkill(int troopID, ArmyInfo& army, const CMyPos& screen, int scale);
  // Starts the removal of troops left without soldiers by a loss.
  void ApplyLosses();
  CMyPos ToScreen(CMyPos world) const;

  std::map<int, ArmyInfo> m_armies;
  std::vector<int> m_drawList;
  std::map<int, army_effect> m_effects;
  std::map<int, army_notice> m_lossNotices;
  std::map<int, skill_notice> m_skillNotices;
  std::vector<K5_RECT> m_countBoxes;
  std::vector<cell_pos> m_cells;
  bool m_bMoving = false;
  bool m_bFollow = true;  // the follow box shows it on
  battle_steps m_step;
  std::vector<CMyPos> m_path;
  CSpriteManage m_sprites;
  std::vector<std::unique_ptr<CMySprite>> m_ownSprites;
  CSpriteEffect m_effect;
  std::vector<FORMATTION> m_formations;
  IGameMapObj* m_map;
  CMyPos m_buildPos;
  bool m_bDying = false;
  int m_movieState = 0;
  bool m_bFinished = false;
  int m_actorID = 0;
  int m_targetID = 0;
  int m_forceAttack = 0;
  int m_value3 = 0;
  int m_pathIndex = 0;
  bool m_bSkillPending = false;
  bool m_bSameRow = false;
  int m_skillDir = 0;
  uint32_t m_lastTick;
  uint32_t m_dtCount = 0;  // time gathered by Sleep
  IActionCtrl* m_moveAction = nullptr;  // owned; one leg of a walk
};
