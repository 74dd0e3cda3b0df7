#pragma once
// The officials page (dialog 268) of the nation introduction: one row per
// office. The page, not a row, receives the appointment popup's name and
// the recall box's answer, keeping the office they concern: a later list
// rebuilds the rows while either may still be open; and tells the player
// of the appointment or recall the server took.
#include <json/json.h>

#include <string>

#include "core/MessageBoxDelegate.h"
#include "nation/DlgOfficialsInside.h"
#include "nation/OfficesCommon.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"

class CDlgOfficials : public CMyDialog,
                      public IMessageBoxDelegate,
                      public IAppointedCallBack,
                      public COfficesAppointer {
 public:
  enum { IDD = 268, IDC_LIST_OFFICIALS = 1001 };
  enum { kOpOfficials = 1103, kOpOfficialsReply = 1104, kOpAppoint = 1143, kOpRecall = 1145, kOpResult = 104 };
  enum { kTextRecallAsk = 53044501, kTextAppointed = 53052201, kTextRecalled = 53052301 };

  ~CDlgOfficials() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;
  void OnAppointed(const char* userName) override;
  void AppointTo(int officialId) override;
  void AskRecall(int officialId, const std::string& holder, const std::string& office) override;

  void SendCommand();
  bool IsLoaded() const { return m_bLoaded; }
  CDlgOfficialsInside* Row(int index);
  // The popup's description of an office.
  static int AppointText(int officialId);

  CMyListCtrl m_list;

 private:
  void OnList(const Json::Value& reply);

  bool m_bLoaded = false;
  int m_nAppointOffice = 0;
  int m_nRecallOffice = 0;
  // The names of the lord appointed and of the one recalled, as the player
  // reads them, until the server's answer tells whether it took them.
  std::string m_strAppointed;
  std::string m_strRecalled;
};
