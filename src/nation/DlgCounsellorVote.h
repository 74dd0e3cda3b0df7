#pragma once
// The counsellor election (dialog 273), a tab of the nation window: the
// candidates in seven columns; a touch on a name opens the player's
// information, a touch on the vote cell votes; Volunteer lets the player
// stand with a written reason.
#include <json/json.h>

#include <string>
#include <vector>

#include "nation/DlgSellOneself.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCounsellorVote : public CMyDialog, public IReasonInput {
 public:
  enum { IDD = 273, IDC_LIST = 1001, IDC_BTN_VOLUNTEER = 1002, IDC_IMG_DECO = 1003 };
  enum { kOpList = 1113, kOpListReply = 1114, kOpStand = 1115, kOpStood = 1116, kOpVote = 1119, kOpResult = 104 };
  enum { kDlgPlayer = 261, kDlgReason = 342, kCodePlayer = 233 };
  enum { kTextVote = 57040010, kTextStood = 53042501, kTextAlready = 27300009, kTextTooLong = 53025801 };
  enum { kColumns = 7, kColName = 0, kColVote = 6 };
  static constexpr int kCodeReset = 233;

  ~CDlgCounsellorVote() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  bool OnInputFinished(const char* reason) override;

  void OnBtnVolunteerClick();
  // Acts on a touch on a cell of the candidates' list.
  void OnCellClick(int row, int column);
  void SendCounsellorCmd(int userId);

  bool IsLoaded() const { return m_bLoaded; }
  int Stood() const { return m_nStood; }
  const std::vector<int>& CandidateIds() const { return m_vecIds; }
  // The request a reason goes out in.
  static std::string StandBody(const std::string& utf8);

  CCtrlList m_list;
  CMyUIButton m_btnVolunteer;
  CMyUIImage m_imgDeco;

 private:
  void OnList(const Json::Value& reply);

  bool m_bLoaded = false;
  int m_nStood = 0;
  std::vector<int> m_vecIds;
};
