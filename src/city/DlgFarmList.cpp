/*
 * Shows a city's manors one server page at a time. SetParam stores the city id and asks for page
 * 1, and the page buttons go through the same AskPage. The rows and the page numbers change only
 * when the reply arrives in newNetPackage, so the city id must be set before a page is asked for.
 */
#include "city/DlgFarmList.h"

#include <cstdio>
#include <ctime>

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFarmList, CDlgFarmList::IDD);

// The zone offset is added before formatting, so 0 seconds with an offset of 28800 reads
// 1970-01-01 08:00:00.
std::string ManorFoundingText(long long serverSeconds, int zoneSeconds) {
  return ClockText(WORLD_TIME::Zoned(serverSeconds, zoneSeconds), ClockLayout::kDateTime);
}

void CDlgFarmList::DoDataExchange(void* data) {
  // Relies on the three image ids being consecutive from 1013.
  for (int i = 0; i < 3; ++i) DDX_Control(data, 1013 + i, m_imgDeco[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
}

void CDlgFarmList::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgFarmList::OnBtncloseClick);
  m_btnFirst.m_OnClick.bind(this, &CDlgFarmList::OnBtnfirstpageClick);
  m_btnLast.m_OnClick.bind(this, &CDlgFarmList::OnBtnlastpageClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgFarmList::OnBtnpreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgFarmList::OnBtnnextClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgFarmList::OnBtnhelpClick);
}

void CDlgFarmList::SetParam(int code, void* data) {
  if (code != kCodeCity) return;
  m_iCityID = citydlg::PtrInt(data);
  AskPage(1);
}

// Leaves m_iPage as it is: pressing next twice before the reply comes asks for the same page
// twice.
void CDlgFarmList::AskPage(int page) {
  char body[256];
  const int n = std::snprintf(body, sizeof body, "{\"cityID\":%d,\"page\":%d}", m_iCityID, page);
  // A failed or cut-off format is dropped rather than sent as broken JSON. Two ints of up to 11
  // characters fit the buffer easily.
  if (n > 0 && n < static_cast<int>(sizeof body)) getNetDataCenter()->SendOP(kOpPage, body);
}

void CDlgFarmList::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || citydlg::OpOf(*reply) != kOpPageReply) return;
  const Json::Value& pageInfo = jsonget::Member(*reply, "pageInfo");
  // The server's numbers replace the old ones and are what the previous, next and last buttons
  // count from.
  m_iPage = jsonget::Int(pageInfo, "now");
  m_iLastPage = jsonget::Int(pageInfo, "max");
  // Cleared before the array check, so a reply without manors leaves an empty list but still
  // updates the page text.
  m_list.ClearAllItems();
  const Json::Value& manors = jsonget::Member(*reply, "manors");
  if (manors.isArray()) {
    for (const Json::Value& manor : manors) {
      const int row = m_list.InsertRow();
      // A negative row means nothing was inserted, so filling stops; the page text below is still
      // written.
      if (row < 0) break;
      m_list.SetColValueWithUTF8(row, 0, jsonget::String(manor, "name").c_str(), false);
      m_list.SetColValueWithUTF8(row, 1, jsonget::String(manor, "userName").c_str(), false);
      m_list.SetColValueWithUTF8(
          row, 2, ManorFoundingText(jsonget::Int64(manor, "ctime"), WORLD_TIME::s_ZoneSec).c_str(), false);
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", m_iPage, m_iLastPage);
  m_stPage.SetWindowText(text);
}
