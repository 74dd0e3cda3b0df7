#pragma once
// What the two tabs of foreign relations share: one list filled page after
// page by a walk over the server's pages, asked on creation and again when
// shown after a reset. Each tab names its request and turns a reply's
// entries into cards.
#include <json/json.h>

#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"

class CRelationsPage : public CMyDialog {
 public:
  enum { IDC_LIST = 1001 };
  static constexpr int kCodeReset = 234;

  CRelationsPage(int listOp, int replyOp) : m_nListOp(listOp), m_nReplyOp(replyOp) {}

  void DoShow(bool show) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void SendCommand(int page);
  bool IsLoaded() const { return m_bLoaded; }

  CCtrlList m_list;

 protected:
  // Appends the cards of one page's reply to the list.
  virtual void AddCards(const Json::Value& reply) = 0;

 private:
  void OnList(const Json::Value& reply);

  const int m_nListOp;
  const int m_nReplyOp;
  bool m_bLoaded = false;
  // A first page asked and not answered yet: showing the page meanwhile
  // asks nothing more, so that one walk fills the list.
  bool m_bAsking = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  CPagedWalk m_walk;
};
