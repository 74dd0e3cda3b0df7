/*
 * Keeps the plain title and sort key of each registered column, and turns a title click into the
 * key and order to request. Columns have to be registered before their clicks count.
 */
#include "ui/ListCtrlHeaderMgr.h"

#include <vector>

#include "core/MultLangController.h"
#include "ui/CtrlList.h"
#include "ui/UITextTools.h"

namespace {

// Language texts of the order markers.
constexpr int kMarkerOrder2 = 57040061;
constexpr int kMarkerOrder1 = 57040062;

}  // namespace

void CListCtrlHeaderMgr::AddHeaderInfo(int col, int sortKey) {
  if (!m_pListCtrl || m_mapHeader.count(col)) return;
  std::string title;
  if (!m_pListCtrl->GetHeaderTitle(col, title) || title.empty()) return;
  std::vector<char> utf8(title.size() * 3 + 3, '\0');
  Code_Convert("GB18030", "UTF-8", title.c_str(), static_cast<int>(title.size()), utf8.data(),
               static_cast<int>(utf8.size()));
  m_mapHeader[col] = {sortKey, utf8.data()};
}

bool CListCtrlHeaderMgr::ClickListCtrlHeader(int col, int& sortKey, int& order) {
  if (!m_pListCtrl) return false;
  auto it = m_mapHeader.find(col);
  if (it == m_mapHeader.end()) return false;
  // Only a repeated click at order 2 gives 1: clicks on columns 3, 3, 5 give 2, 1, 2.
  m_nOrder = col == m_nCurCol && m_nOrder > 1 ? 1 : 2;
  sortKey = it->second.first;
  const char* marker =
      getIMultLangController()->get_SysResStringByID(m_nOrder == 2 ? kMarkerOrder2 : kMarkerOrder1);
  // The marker is added to the stored title, not the displayed one, so markers do not pile up.
  m_pListCtrl->SetHeaderTitleWithUTF8(col, (it->second.second + marker).c_str());
  order = m_nOrder;
  if (col != m_nCurCol) {
    // Finds nothing on the first click, when m_nCurCol is still -1.
    auto previous = m_mapHeader.find(m_nCurCol);
    if (previous != m_mapHeader.end()) {
      m_pListCtrl->SetHeaderTitleWithUTF8(m_nCurCol, previous->second.second.c_str());
    }
    m_nCurCol = col;
  }
  return true;
}
