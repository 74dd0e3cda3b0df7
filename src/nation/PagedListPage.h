#pragma once
// A tab of the nation window that is one list filled page after page by a
// walk over the server's pages: asked when shown (and, for some tabs, on
// creation) and asked again when shown after its window reset it. Each tab
// names its request and turns a reply's entries into rows.
#include <json/json.h>

#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"

class CPagedListPage : public CMyDialog {
 public:
  struct Setup {
    int listOp;
    int replyOp;
    int resetCode;  // the window's SetParam code (null data) that forgets the list
    int listId;     // the list control's id in the layout
    bool askOnInit;
  };

  explicit CPagedListPage(const Setup& setup) : m_setup(setup) {}

  void DoShow(bool show) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  // Asks a page of the list; page 1 starts a new walk.
  void SendCommand(int page);
  bool IsLoaded() const { return m_bLoaded; }

  CCtrlList m_list;

 protected:
  // Appends the rows of one page's reply to the list.
  virtual void AddRows(const Json::Value& reply) = 0;

 private:
  void OnList(const Json::Value& reply);

  const Setup m_setup;
  bool m_bLoaded = false;
  // A first page asked and not answered yet: showing the page meanwhile
  // asks nothing more, so that one walk fills the list.
  bool m_bAsking = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  CPagedWalk m_walk;
};
