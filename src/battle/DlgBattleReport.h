#pragma once
// The battle report page (dialog 208), the mailbox's second tab: one page
// of battle reports (mail type 4) with a check box, title, sender and time
// per row. Titles arrive with colour markup, which the list strips; a tap on
// a title opens the report in the mail reader, the check boxes select rows
// for deleting.
#include <json/json.h>

#include <string>

#include "social/MailListPage.h"

class CDlgbattlereport : public CMailListPage {
 public:
  enum { IDD = 208 };
  enum { kOpList = 1701, kOpListReply = 1702, kOpMail = 1707, kOpMailReply = 1708, kOpDelete = 1705,
         kOpResult = 104 };
  enum { kType = 4 };
  enum { kColumnTitle = 1, kColumnSender = 2, kColumnTime = 3 };

  int GetTemplateID() override { return IDD; }
  void newNetPackage(void* packet) override;

  // A report title as the list shows it: the text of the first colour run
  // to the text of the last one, or the title as it is without a run.
  static std::string StripTitle(const std::string& utf8);

 protected:
  int TitleColumn() const override { return kColumnTitle; }
  void AskFirstPage() override { SendCommand(1); }
  void AskPaged(int page) override { SendCommand(page); }
  void AskMail(int id) override;

 private:
  void SendCommand(int page);
  void OnList(const Json::Value& reply);
  void OnMail(const Json::Value& reply);

};
