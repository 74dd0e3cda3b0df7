/*
 * Runs the posts dialog from one request to the next. Creation asks for the list, and its reply
 * rebuilds the grid through OnPosts. The two action buttons go through Ask, which opens a
 * confirmation box and keeps the name and box id until MessageBoxCallBack sends the matching
 * request. A successful answer, including one to a dismissal sent by a grid row, shows an alert
 * and asks for the list again, so the grid and count come from the server's replies.
 */
#include "nation/DlgPostappoint.h"

#include <cstdlib>
#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgPostappointInside.h"
#include "platform/JsonGet.h"
#include "ui/ConstructorCtrl.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgpostappoint, CDlgpostappoint::IDD);

namespace dlgpostappoint_cpp {

// Places a row dialog in column col of the grid, starting a grid row for
// column 0; the grid owns it from then on (it is deleted when it cannot be
// placed). False in that case.
bool PlaceInGrid(CCtrlList& grid, CMyDialog* cell, int templateId, int col) {
  // The cell size comes from the layout section of the template's root, for example "0-339" for
  // template 339.
  const std::string section = "0-" + std::to_string(templateId);
  const CIniCore& layout = CConstructorCtrl::GetConstructorCtrl()->GetIniCore();
  const int width = std::atoi(layout.GetSectionValue(section, "w").c_str());
  const int height = std::atoi(layout.GetSectionValue(section, "h").c_str());
  // With two columns, items 0, 1 and 2 land in row 0 column 0, row 0 column 1 and row 1 column 0.
  // A nonzero column in a grid without rows gives row -1, which the next check rejects.
  const int row = col == 0 ? grid.InsertRow() : grid.GetRowCount() - 1;
  if (row < 0 || col >= grid.GetColCount()) {
    delete cell;
    return false;
  }
  cell->SetTemplateID(templateId);
  grid.SetColObj(row, col, cell, {0, 0, width, height}, true);
  return true;
}

}  // namespace dlgpostappoint_cpp

void CDlgpostappoint::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  // The order here fixes which image each m_imgDeco index holds. The loop bound 7 must stay equal
  // to this list's length and to the member array's size, and the same goes for the labels below.
  const int decoIds[] = {IDC_IMG_TITLE, IDC_IMG_PANEL1, IDC_IMG_PANEL2, IDC_IMG_PANEL3,
                         IDC_IMG_EDIT1, IDC_IMG_EDIT2,  IDC_IMG_GRID};
  for (int k = 0; k < 7; ++k) DDX_Control(data, decoIds[k], m_imgDeco[k]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  const int labelIds[] = {IDC_STATIC_TITLE,  IDC_STATIC_LABEL1, IDC_STATIC_LABEL2, IDC_STATIC_LABEL3,
                          IDC_STATIC_LABEL4, IDC_STATIC_LABEL5, IDC_STATIC_LABEL6};
  for (int k = 0; k < 7; ++k) DDX_Control(data, labelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_EDIT_NAME1, m_editName1);
  DDX_Control(data, IDC_BTN_ACTION1, m_btnAction1);
  DDX_Control(data, IDC_EDIT_NAME2, m_editName2);
  DDX_Control(data, IDC_BTN_ACTION2, m_btnAction2);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_GRID, m_grid);
}

void CDlgpostappoint::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgpostappoint::OnBtnCloseClick);
  m_btnAction1.m_OnClick.bind(this, &CDlgpostappoint::OnBtnAction1Click);
  m_btnAction2.m_OnClick.bind(this, &CDlgpostappoint::OnBtnAction2Click);
}

bool CDlgpostappoint::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editName1.Clear();
  m_editName2.Clear();
  // Asked once, at creation; showing the dialog again asks nothing.
  getNetDataCenter()->SendOP(kOpPosts, nullptr);
  return true;
}

// The typed name is copied into m_strPending when the question opens, so editing the field
// afterwards does not change what a confirmation sends. The box parameter refers to m_nBox1 or
// m_nBox2, and which of them gets the new id decides the request sent later.
void CDlgpostappoint::Ask(const CCtrlEdit& edit, int textId, int& box) {
  m_strPending = CTString::GB2UTF8(edit.GetText().c_str());
  std::string ask;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(textId, {m_strPending}, ask);
  // Both ids are cleared before one is set, so at most one action is pending and the shared
  // m_strPending belongs to it.
  m_nBox1 = m_nBox2 = -1;
  box = SysMessageBox(ask.c_str(), 1, this);
}

void CDlgpostappoint::MessageBoxCallBack(int messageId, int button) {
  // A negative id must be turned away here, because a cleared m_nBox1 or m_nBox2 holds -1 and
  // would match it.
  if (button != 1 || messageId < 0) return;
  int op = 0;
  if (messageId == m_nBox2) {
    op = kOpAction2;
  } else if (messageId == m_nBox1) {
    op = kOpAction1;
  } else {
    return;
  }
  // The name is player input, so it is escaped; a bare quote in it would end the JSON string
  // early.
  const std::string body = "{\"name\":\"" + CRVLog::JsonEscape(m_strPending) + "\"}";
  getNetDataCenter()->SendOP(op, body.c_str());
}

void CDlgpostappoint::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpPostsReply) {
    OnPosts(reply);
    return;
  }
  int done = 0;
  // Each check names a different request, and a reply that matches none of them leaves done at 0
  // and changes nothing on screen.
  if (corps::Succeeded(reply, kOpAction1)) done = kTextDone1;
  if (corps::Succeeded(reply, kOpAction2)) done = kTextDone2;
  if (corps::Succeeded(reply, kOpDismiss)) done = kTextDismissed;
  if (!done) return;
  corps::Alert(done);
  getNetDataCenter()->SendOP(kOpPosts, nullptr);
}

// The grid is emptied and the count set before the array is checked, so a reply without a
// subMasters array leaves an empty grid. A count of 2 with a limit of 4 reads "2/4".
void CDlgpostappoint::OnPosts(const Json::Value& reply) {
  m_grid.ClearAllItems();
  const std::string count = std::to_string(jsonget::Int(reply, "subMasterNowNum")) + "/" +
                            std::to_string(jsonget::Int(reply, "subMasterMaxNum"));
  m_stCount.SetWindowText(count.c_str());
  const Json::Value& masters = jsonget::Member(reply, "subMasters");
  if (!masters.isArray()) return;
  int i = 0;
  for (const Json::Value& master : masters) {
    // A skipped entry does not advance i, so it leaves no hole in the grid: object, null, object
    // fills columns 0 and 1 of the first row.
    if (!master.isObject()) continue;
    auto* row = new CDlgPostappointInside;
    // On failure PlaceInGrid has already deleted the row, so it must not be touched after this
    // point.
    if (!dlgpostappoint_cpp::PlaceInGrid(m_grid, row, CDlgPostappointInside::IDD, i % 2)) break;
    row->SetUserID(jsonget::Int(master, "id"));
    row->SetUserName(jsonget::String(master, "name").c_str());
    ++i;
  }
}
