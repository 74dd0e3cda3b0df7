#pragma once
// System mail (dialog 209), the mailbox's third tab: one page of type-3
// mail at a time, a clip icon on the rows that carry attachments; the
// reader shows the system as sender, in red, and allows no reply.
#include <json/json.h>

#include "social/MailListPage.h"

class CDlgsystemmail : public CMailListPage {
 public:
  enum { IDD = 209 };
  enum { kOpList = 1701, kOpListReply = 1702, kOpMail = 1707, kOpMailReply = 1708, kOpDelete = 1705,
         kOpResult = 104 };
  enum { kType = 3 };
  enum { kColumnTitle = 1, kColumnSender = 2, kColumnTime = 3, kColumnAttachment = 4 };

  int GetTemplateID() override { return IDD; }
  void newNetPackage(void* packet) override;


 protected:
  int TitleColumn() const override { return kColumnTitle; }
  void AskFirstPage() override { AskPaged(1); }
  void AskPaged(int page) override;
  void AskMail(int id) override;

 private:
  void OnList(const Json::Value& reply);
  void OnMail(const Json::Value& reply);

};
