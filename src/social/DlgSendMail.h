#pragma once
// Sent mail (dialog 210), the mailbox's fourth tab: one page of the mail
// the player has sent; the reader shows the receivers in the sender's
// place and offers neither Draw nor Reply.
#include <json/json.h>

#include "social/MailListPage.h"

class CDlgsendmail : public CMailListPage {
 public:
  enum { IDD = 210 };
  enum { kOpList = 1715, kOpListReply = 1716, kOpMail = 1717, kOpMailReply = 1718, kOpDelete = 1719,
         kOpResult = 104 };
  enum { kColumnTitle = 1, kColumnReceivers = 2, kColumnTime = 3 };

  int GetTemplateID() override { return IDD; }
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;

 protected:
  int TitleColumn() const override { return kColumnTitle; }
  void AskFirstPage() override { AskPaged(1); }
  void AskPaged(int page) override;
  void AskMail(int id) override;
  void SendDelete(const std::string& request) override;

 private:
  void OnList(const Json::Value& reply);
  void OnMail(const Json::Value& reply);
};
