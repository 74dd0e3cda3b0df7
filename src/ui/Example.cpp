/*
 * Shows a dialog whose three buttons fill, empty and trim a list. DoDataExchange binds the members
 * first, then BindEvent finds the buttons by id and connects their clicks to the handlers, which
 * work on m_list directly.
 */
#include "ui/Example.h"

#include <cstdio>

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CExample, CExample::IDD);

namespace {

constexpr int kRowsPerAdd = 50;
constexpr int kColumns = 3;

}  // namespace

void CExample::DoDataExchange(void* data) {
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_TEXT, m_text);
  DDX_Control(data, IDC_BTN_ADD, m_btnAdd);
  DDX_Control(data, IDC_BTN_CLEAR, m_btnClear);
  DDX_Control(data, IDC_BTN_DELETE, m_btnDelete);
}

void CExample::BindEvent() {
  // A button that is not found is skipped, leaving its handler unconnected.
  if (CWndObject* add = GetDlgItem(IDC_BTN_ADD)) add->m_OnClick.bind(this, &CExample::OnBtnClicked);
  if (CWndObject* clear = GetDlgItem(IDC_BTN_CLEAR)) clear->m_OnClick.bind(this, &CExample::OnBtn2Clicked);
  if (CWndObject* del = GetDlgItem(IDC_BTN_DELETE)) del->m_OnClick.bind(this, &CExample::OnBtn3Clicked);
}

bool CExample::OnInitDialog() { return CMyDialog::OnInitDialog(); }

void CExample::OnBtnClicked() {
  for (int i = 0; i < kRowsPerAdd; ++i) {
    char text[32];
    if (i == 0) {
      std::snprintf(text, sizeof text, "Alpha Beta Gamma");
    } else {
      // Rows after the first show their index within this batch, 1 to 49, so a second click
      // repeats the same texts.
      std::snprintf(text, sizeof text, "%d", i);
    }
    const int row = m_list.InsertRow();
    // A negative row ends the batch; rows added so far stay.
    if (row < 0) return;
    for (int col = 0; col < kColumns; ++col) m_list.SetColValue(row, col, text, false);
  }
}

void CExample::OnBtn2Clicked() { m_list.ClearAllItems(); }

void CExample::OnBtn3Clicked() { m_list.DeleteRow(kDeleteRow); }
