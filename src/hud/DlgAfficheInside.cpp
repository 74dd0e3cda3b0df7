/*
 * Tracks which announcement row was clicked and frees the records it owns, without writing a
 * chosen announcement into the text control.
 */
#include "hud/DlgAfficheInside.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgAfficheInside, CDlgAfficheInside::IDD);

void CDlgAfficheInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_EDIT_TEXT, m_editText);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
}

void CDlgAfficheInside::ClearAllItems() {
  for (StruAffiche* affiche : m_vecAffiches) delete affiche;
  m_vecAffiches.clear();
}

void CDlgAfficheInside::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event != enREFEVENT_MOUSECLICKED || !source || !source->GetParent() ||
      source->GetParent()->GetParent() != &m_list) {
    return;
  }
  const int row = m_list.GetSelRow();
  // The row is checked against the records, not the list, so the index stays -1 while
  // m_vecAffiches is empty.
  if (row >= 0 && row < static_cast<int>(m_vecAffiches.size())) m_nCurIndex = row;
}
