#pragma once
// The cropland battle (dialog 237): one room of twelve croplands at a time,
// each held by a computer force or a player, with its terrain, its holder's
// flags and name; the chosen cropland's panel offers to seize it, or, for
// the player's own, to abandon it. Rooms are paged or gone to by number.
#include <json/json.h>

#include <memory>

#include "core/ImageObj.h"
#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgFarmBattle : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 237,
    IDC_BTN_HELP = 1002,
    IDC_BTN_CLOSE = 1004,
    IDC_STATIC_NEXT_LABEL = 1007,
    IDC_STATIC_NEXT = 1008,
    IDC_BTN_FIRST = 1009,
    IDC_BTN_LAST = 1010,
    IDC_BTN_PREVIOUS = 1011,
    IDC_BTN_NEXT = 1012,
    IDC_STATIC_PAGE = 1013,
    IDC_EDIT_ROOM = 1016,
    IDC_BTN_GO = 1017,
    IDC_STATIC_EFFECT = 1020,
    IDC_STATIC_HOLDER = 1022,
    IDC_STATIC_LEFT = 1024,
    IDC_STATIC_EXTRA = 1026,
    IDC_BTN_SEIZE = 1029,
    IDC_STATIC_OWN = 1030,
    IDC_BTN_NOTE = 1032,
    IDC_BTN_ARRAY = 1033,
    IDC_IMG_CROPLAND1 = 1036,  // to 1047
    IDC_IMG_MARKER = 1048,
    IDC_STATIC_NAME1 = 1049,   // to 1060
    IDC_IMG_FLAG1 = 1061,      // to 1084, flag and flag word by turns
    IDC_BTN_ABANDON = 1085,
    IDC_STATIC_HIDDEN1 = 1086,  // to 1092
  };
  static constexpr int kImageIds[] = {1001, 1003, 1005, 1015, 1027, 1028, 1031, 1034};
  static constexpr int kLabelIds[] = {1014, 1018, 1019, 1021, 1023, 1025, 1035};
  enum { kPlaces = 12, kTerrains = 5, kHidden = 7 };
  enum { kOpRoom = 1043, kOpRoomReply = 1044, kOpSeize = 1019, kOpSeized = 1042, kOpAbandon = 1047 };
  enum { kDlgRecords = 244, kCodeRecords = 5, kFlagAtlas = 4, kFlagWordAtlas = 5 };
  enum { kTextAskAbandon = 53025401, kTextOwnCropland = 54230902, kTextNoCropland = 54230702 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: ask for the room the server chooses.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnhelpbtnClick() {}
  void OnBtncloseClick() { SetShow(false); }
  void OnBtnfirstpageClick();
  void OnBtnlastpageClick();
  void OnBtnpreviousbtnClick();
  void OnBtnnextbtnClick();
  void OnBtnGoClick();
  void OnBtnseizeClick();
  void OnBtnAbandonBtnClick();
  void OnBtnnoteClick();
  void OnBtnarrayClick() {}
  // Chooses the cropland shown at that position (1 to 12); others do
  // nothing.
  void OnCroplandClick(int position);
  void OnCropland1Click() { OnCroplandClick(12); }
  void OnCropland2Click() { OnCroplandClick(10); }
  void OnCropland3Click() { OnCroplandClick(8); }
  void OnCropland4Click() { OnCroplandClick(7); }
  void OnCropland5Click() { OnCroplandClick(9); }
  void OnCropland6Click() { OnCroplandClick(11); }
  void OnCropland7Click() { OnCroplandClick(5); }
  void OnCropland8Click() { OnCroplandClick(6); }
  void OnCropland9Click() { OnCroplandClick(4); }
  void OnCropland10Click() { OnCroplandClick(2); }
  void OnCropland11Click() { OnCroplandClick(3); }
  void OnCropland12Click() { OnCroplandClick(1); }

  int Room() const { return m_nRoom; }
  int Rooms() const { return m_nRooms; }
  int ChosenPosition() const { return m_nChosen; }
  // The controls of a position (1 to 12): cropland image, flag, flag word
  // and name, as offsets into the arrays below.
  static int ImageOf(int position);
  static int FlagOf(int position);
  static int NameOf(int position);

  CMyUIImage m_imgDeco[8];
  CCtrlStatic m_stLabels[7];
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stNextLabel;
  CCtrlStatic m_stNext;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnLast;
  CMyUIButton m_btnPrevious;
  CMyUIButton m_btnNext;
  CCtrlStatic m_stPage;
  CCtrlEdit m_editRoom;
  CMyUIButton m_btnGo;
  CCtrlStatic m_stEffect;
  CCtrlStatic m_stHolder;
  CCtrlStatic m_stLeft;
  CCtrlStatic m_stExtra;
  CMyUIButton m_btnSeize;
  CCtrlStatic m_stOwn;
  CMyUIButton m_btnNote;
  CMyUIButton m_btnArray;
  CMyUIImage m_imgCroplands[kPlaces];  // 1036 to 1047
  CMyUIImage m_imgMarker;
  CCtrlStatic m_stNames[kPlaces];       // 1049 to 1060
  CMyUIImage m_imgFlags[2 * kPlaces];   // 1061 to 1084
  CMyUIButton m_btnAbandon;
  CCtrlStatic m_stHidden[kHidden];

 private:
  void AskRoom(int room);
  void SetCroplandShow(const Json::Value& tile);
  void SetCroplandInfo(int position);
  // The chosen cropland of the kept reply: the tile whose "position" is
  // the chosen one (null when none is).
  const Json::Value& ChosenTile() const;

  Json::Value m_reply;
  int m_nChosen = 0;  // position, 0 before the first choice
  int m_nRoom = 1;
  int m_nRooms = 1;
  std::unique_ptr<IAniObj> m_terrainAni[kTerrains];
  std::unique_ptr<IImageObj> m_terrain[kTerrains];
};
