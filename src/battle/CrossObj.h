#pragma once
// The battlefield of the battle scene: a square grid of 19 x 19 crossings
// over the scene's map, the city's buildings and entrances on it, the
// troops (through the troops object), the replay's banners, and the touches
// that inspect, command and move troops. It takes the battle record from
// the scene controller and replays the round's steps one after the other
// through a state machine of movie states, then counts down to the round's
// end and asks the server for the next round.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ArmyObj.h"
#include "core/Action.h"
#include "core/GlobalData.h"
#include "core/MyPos.h"
#include "core/SysEvents.h"
#include "core/scenes/BaseMapObj.h"
#include "ui/MySprite.h"

// The two lines of the name banner.
struct Show_User_Name {
  std::wstring line1;
  std::wstring line2;
};

class CCrossObj : public CBaseMapObj, public IActionListenner {
 public:
  static constexpr int kPitch = 91;     // map units between crossings
  static constexpr int kCrossings = 19; // per axis
  static constexpr int kSpan = kPitch * kCrossings;
  // Movie states the grid names itself.
  enum { kStateIdle = 0, kStateStart = 1, kStateEndOfStep = 20, kStateRoundBanner = 21 };
  // Sprite ids of the grid.
  enum { kSpriteRoads = 1, kSpriteTheEnd = 9001, kSpriteNotice = 10000, kSpriteNoticeDigits = 10002 };
  // Banner notices.
  enum { kNoticeRoundStart = 10002, kNoticeWaitRound = 10003 };
  // The longest a state may wait for an animation, a figure or a glide
  // before it is finished anyway (at least this, or the step's duration).
  static constexpr uint32_t kWatchdogMs = 3000;

  explicit CCrossObj(IGameMapObj* map);
  ~CCrossObj() override;
  CCrossObj(const CCrossObj&) = delete;
  CCrossObj& operator=(const CCrossObj&) = delete;

  // Takes a loaded record; 0 for a null one.
  int SetBattleJson(battle_json* record);
  // Advances the replay and handles a touch; false when the touch was taken.
  bool Process(TOUCH_EVENT_INFO* ev);
  // The map's own call: the scene drives the grid through Process(ev).
  bool Process() override { return CBaseMapObj::Process(); }
  void Show() override;
  void LeaveActive() override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;

  // The one-shot start timer.
  void OnTimer(int timerId);
  static int CalTextTime(int timerId, void* data);

  void PlayMovieStep(int n);
  // The 1-based step to play at the record's "now", applying the finished
  // ones at once; the number of steps + 1 when every step has finished.
  int CalcStepIndex();
  void CheckMovieState();
  int SetMovieState(int state, battle_steps& step);

  void StartMove(int troopID);
  void StartSupply() { m_bSupplyMode = true; }
  void UnDoMove();
  bool IsMyArmy(int troopID) const;
  int IsInArmyCross(tagPOINT pos);
  CMyPos GetBGPosFromCross(int x, int y) const;
  CMyPos GetCrossFromBGPos(int x, int y) const;
  void StartFocusCross(CMyPos pos);
  void SetShowName(int troopID);

  void SetMapID(int mapID) { m_mapID = mapID; }
  void SetCityID(int cityID) { m_cityID = cityID; }
  int GetMapID() const { return m_mapID; }
  int GetCityID() const { return m_cityID; }
  int GetMovieState() const { return m_movieState; }
  int GetStepIndex() const { return m_stepIndex; }
  int GetRound() const { return m_round; }
  // The seconds to the round's end while its countdown runs (every step
  // played, the round not over), else 0.
  int CountdownLeft() const;
  int GetShare() const { return m_share; }
  bool IsEndWait() const { return m_bEndWait; }
  bool IsDragging() const { return m_bDragging; }
  bool IsSupplyMode() const { return m_bSupplyMode; }
  bool IsNameShown() const { return m_bNameShown; }
  const Show_User_Name& GetNameBanner() const { return m_nameBanner; }
  CMyPos GetOrigin() const { return m_origin; }
  CArmyObj* GetArmyObj() const { return m_armyObj.get(); }
  int GetTimerID() const { return m_timerID; }
  const std::map<int, army_notice>& GetNotices() const { return m_notices; }
  // Told (step index, movie state) each time the movie state changes.
  void SetStateListener(std::function<void(int, int)> listener) { m_stateListener = std::move(listener); }

 private:
  void InitArmy();
  void LoadNotices();
  void AddSprite(const char* section, int rows, int columns, int frames, int id);
  bf_troops* FindTroop(int troopID) const;
  ArmyInfo* Army(int troopID) const;
  // Sets a state the replay does not route (idle, round banner, end).
  void EnterState(int state);
  int NextState(int state, const battle_steps& step) const;
  // Applies a finished step to the troops at once.
  void ApplyStep(const battle_steps& step);
  void UpdateShare();
  // The header bar's two troops of a step as the field shows them: the
  // record holds the round's opening soldiers, the field what the steps
  // replayed so far left. Told again whenever a loss changes them.
  void ShowStepTroops(int actorID, int targetID);
  void ShowStepTroop(int side);
  void UpdateStepTroops();
  void ProcessTouch(TOUCH_EVENT_INFO& ev, bool& taken);
  void ProcessRoundEnd();
  // Every step of a round that is polled for has been played.
  bool RoundPlayed() const;
  void KillStartTimer();
  void StopNameBanner();
  void ShowBuildings();
  void ShowBuilding(unsigned atlas, int frame, int crossX, int crossY, int grow);
  void ShowBanner();
  // Where the name banner's lines stand before their slide, their sizes
  // and extents, and how far they slide.
  struct NameBannerLayout {
    K5_POS at[2];
    int sizes[2];
    K5_SIZE extent[2];
    int slide;
  };
  // Around the middle of the screen, clear of every window shown and,
  // where it can be, of the troops' soldier counts.
  NameBannerLayout LayOutNameBanner() const;
  // What the banner's lines cover over their whole slide.
  static K5_RECT BannerSwept(const NameBannerLayout& l);
  void ShowNameBanner();
  // One line over the field, a part of the screen's height down its
  // middle or the nearest place clear of the boxes taken; its box.
  K5_RECT ShowFieldLine(const std::string& text, int part, const std::vector<K5_RECT>& taken);
  CMyPos CrossScreen(int x, int y) const;

  int m_timerID = 0;
  uint32_t m_recordTick = 0;  // when the replayed record came
  CMySize m_bgSize;
  CMyPos m_origin;
  CSpriteManage m_sprites;
  std::vector<std::unique_ptr<CMySprite>> m_ownSprites;
  std::unique_ptr<CArmyObj> m_armyObj;
  std::map<int, army_notice> m_notices;
  int m_mapID = 0;
  int m_cityID = 0;
  bool m_bLoaded = false;
  int m_nameTroop = -1;
  bool m_bEndWait = false;
  int m_round = 0;
  int m_stepIndex = 0;
  int m_movieState = kStateIdle;
  int m_battleID = 0;
  bool m_bDragging = false;
  int m_dragTroop = -1;
  bool m_bCatchUp = true;
  int m_stepStartTime = 0;
  bool m_bSupplyMode = false;
  int m_share = 5;
  int m_tipDlg = 0;
  int m_cmdDlg = 0;
  IActionCtrl* m_nameAction = nullptr;  // owned; killed through the action manager
  Show_User_Name m_nameBanner;
  CMyPos m_nameOffset;
  bool m_bNameShown = false;
  // The banner's place, kept over its slide once chosen.
  NameBannerLayout m_nameLayout{};
  bool m_bNamePlaced = false;

  // The replay's memories, reset by each record.
  int m_oldPoll = -1;       // the last second after the round's end polled
  bool m_bStartMove = false;  // a touch began on a movable troop
  int m_undoTroop = -1;       // the troop of the last move request
  uint32_t m_stateTick = 0;   // when the current movie state began
  int m_headTroops[2] = {0, 0};     // the troops the header bar shows: actor, target
  int m_headSoldiers[2] = {-1, -1};  // and the soldiers it was told they have
  std::function<void(int, int)> m_stateListener;
};
