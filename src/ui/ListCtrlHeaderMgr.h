#pragma once
// Sortable column titles of one list: the server sorts, the client sends a
// sort key and an order with the list request. A click on a registered
// title flips the order (a first click gives 2, the same title again 1, 2,
// 1 ...) and shows it as a marker after that column's title, taking the
// marker off the column clicked before.
#include <map>
#include <string>
#include <utility>

class CCtrlList;

class CListCtrlHeaderMgr {
 public:
  virtual ~CListCtrlHeaderMgr() = default;

  void SetListCtrl(CCtrlList* list) { m_pListCtrl = list; }
  // Registers a column under its current title; a column without a title
  // (or registered before) is left as it is.
  void AddHeaderInfo(int col, int sortKey);
  // False for an unregistered column; else the key and order to request.
  bool ClickListCtrlHeader(int col, int& sortKey, int& order);

 private:
  std::map<int, std::pair<int, std::string>> m_mapHeader;  // col -> (key, UTF-8 title)
  int m_nOrder = 0;
  int m_nCurCol = -1;
  CCtrlList* m_pListCtrl = nullptr;
};
