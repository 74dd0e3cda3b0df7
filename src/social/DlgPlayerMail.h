#pragma once
// Received player mail (dialog 207), the mailbox's first tab: mail of types
// 1 and 2 in one table, the type-2 rows of a page after its type-1 rows.
// Every type-1 reply asks type 2 at the same page; paging goes by the
// larger page and page count of the two types. Each reply replaces the rows
// of what it lists (a type-1 reply the whole table, a type-2 reply the
// type-2 rows), so a reply that comes twice shows its mail once.
#include <json/json.h>

#include "social/MailListPage.h"

// The page records of the two received types.
class CPlayerMailMgr {
 public:
  // Type 1 writes the first pair, any other type the second.
  void SetMailInfo(int type, int now, int max);
  int NowMax() const { return m_nNow1 > m_nNow2 ? m_nNow1 : m_nNow2; }
  int MaxMax() const { return m_nMax1 > m_nMax2 ? m_nMax1 : m_nMax2; }

 private:
  int m_nMax1 = 0;
  int m_nNow1 = 0;
  int m_nMax2 = 0;
  int m_nNow2 = 0;
};

class CDlgplayermail : public CMailListPage {
 public:
  enum { IDD = 207 };
  enum { kOpList = 1701, kOpListReply = 1702, kOpMail = 1707, kOpMailReply = 1708, kOpDelete = 1705,
         kOpResult = 104 };
  enum { kColumnLabel = 1, kColumnTitle = 2, kColumnSender = 3, kColumnTime = 4 };

  int GetTemplateID() override { return IDD; }
  void newNetPackage(void* packet) override;

  int GetRequestedPage() const { return m_nRequestedPage; }
  const CPlayerMailMgr& Pages() const { return m_pages; }

 protected:
  int TitleColumn() const override { return kColumnTitle; }
  void AskFirstPage() override { AskPaged(1); }
  int PagingNow() const override { return m_pages.NowMax(); }
  int PagingMax() const override { return m_pages.MaxMax(); }
  void AskPaged(int page) override;
  void AskMail(int id) override;

 private:
  void AskType(int type, int page);
  void OnList(const Json::Value& reply);
  void OnMail(const Json::Value& reply);

  CPlayerMailMgr m_pages;
  int m_nRequestedPage = 0;
  int m_nFirstType2Row = -1;  // where the type-2 rows begin; -1 while there are none
};
