/*
 * Shows one page of the nation's cities and turns clicks on its cells into card openings,
 * appointments and recalls. SendCommand asks for a page, and newNetPackage passes the matching
 * reply to OnList, which rebuilds the visible rows and m_cities together so that one row number
 * serves both. Appointing and recalling each take two steps: the click copies the city into
 * m_chosen, and the answer from the popup or the box sends the order for it. After either order
 * the list is asked for again.
 */
#include "nation/DlgInfluenceCity.h"

#include "core/MultLangController.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgInfluenceOminate.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgInfluenceCity, CDlgInfluenceCity::IDD);

CDlgInfluenceCity::~CDlgInfluenceCity() { ClearCityInfoList(); }

void CDlgInfluenceCity::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);  // first: below the rest
  DDX_Control(data, IDC_LIST_CITY, m_list);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_PREV, m_btnPrev);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
}

void CDlgInfluenceCity::BindEvent() {
  m_btnFirst.m_OnClick.bind(this, &CDlgInfluenceCity::OnBtnFirstPageClick);
  m_btnPrev.m_OnClick.bind(this, &CDlgInfluenceCity::OnBtnPreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgInfluenceCity::OnBtnNextClick);
  m_btnLast.m_OnClick.bind(this, &CDlgInfluenceCity::OnBtnLastPageClick);
}

bool CDlgInfluenceCity::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SendCommand(1);
  return true;
}

// For nation 3 and page 2 the body is {"nationID":3,"page":2}.
void CDlgInfluenceCity::SendCommand(int page) {
  offices::Send(kOpCities, "{\"nationID\":" + std::to_string(offices::OwnNationId()) +
                               ",\"page\":" + std::to_string(page) + "}");
}

// m_bLoaded turns true only when a list arrives, so a showing before the first reply sends the
// request once more.
void CDlgInfluenceCity::DoShow(bool show) {
  if (show && !m_bLoaded) SendCommand(1);
}

// Only the reset code with a null pointer is accepted. The old rows stay in place, but the next
// showing asks for page 1 and the reply replaces them.
void CDlgInfluenceCity::SetParam(int code, void* data) {
  if (code != offices::kCodeReset || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

// The packet must point to a Json::Value, since the cast does not check it.
void CDlgInfluenceCity::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpCitiesReply) OnList(reply);
}

void CDlgInfluenceCity::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nPage = jsonget::Int(info, "now");
  m_nMaxPage = jsonget::Int(info, "max");
  m_list.ClearAllItems();
  // Both lists are emptied together; a record left over here would shift every later row against
  // its city.
  ClearCityInfoList();
  m_list.SetValFontStyle(kColName, 5);
  m_list.SetValFontStyle(kColSatrap, 5);
  m_list.SetValFontStyle(kColAction, 5);
  m_list.SetValColor(kColSatrap, kSatrapColour);
  // The limit matches RefWndPro: at a droit of 8 the action cells get the default colour and a
  // click on them does nothing, while at 9 the click acts.
  if (offices::OwnDroit() <= 8) m_list.SetValColor(kColAction, offices::kDefaultColour);
  const std::string appoint = offices::Text(kTextAppointCell);
  const std::string recall = offices::Text(kTextRecallCell);
  const Json::Value& cities = jsonget::Member(reply, "citys");
  // A reply without a city array leaves the list empty, yet the page label below is still updated.
  for (unsigned i = 0; cities.isArray() && i < cities.size(); ++i) {
    const Json::Value& city = cities[i];
    const int row = m_list.InsertRow();
    auto record = std::make_unique<StruCityInfo>();
    record->iSatrapUserID = jsonget::Int(city, "citySatrapUserID");
    record->iCityID = jsonget::Int(city, "cityID");
    record->strCityName = jsonget::String(city, "cityName");
    m_list.SetColValueWithUTF8(row, kColName, record->strCityName.c_str(), false);
    m_list.SetColValueWithUTF8(row, kColSize, jsonget::String(city, "citySize").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColFeature, jsonget::String(city, "cityFeature").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColDroit, jsonget::String(city, "cityDroit").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColSatrap, jsonget::String(city, "citySatrapUserName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColAction, (record->iSatrapUserID == 0 ? appoint : recall).c_str(), false);
    // The record is moved away here, so its fields have to be read before this line.
    m_cities.push_back(std::move(record));
  }
  m_stPage.SetWindowTextWithUTF8((std::to_string(m_nPage) + "/" + std::to_string(m_nMaxPage)).c_str());
}

void CDlgInfluenceCity::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  int row = -1, col = -1;
  if (event != enREFEVENT_MOUSECLICKED || !corps::TouchedCell(source, m_list, row, col)) return;
  if (row < 0 || row >= static_cast<int>(m_cities.size())) return;
  const StruCityInfo& city = *m_cities[row];
  if (col == kColName) {
    offices::OpenOnRecord(offices::kDlgCityInfo, city.iCityID);
  } else if (col == kColSatrap) {
    // A city without a satrap has no player to open, so the click is ignored.
    if (city.iSatrapUserID >= 1) offices::OpenOnRecord(offices::kDlgPlayer, city.iSatrapUserID);
  } else if (col == kColAction && offices::OwnDroit() >= 9) {
    if (city.iSatrapUserID >= 1) {
      // A copy is needed because city refers into m_cities, which the next list reply destroys
      // while the box may still be open.
      m_chosen = city;
      RemoveOfficial(city.iCityID, city.strCityName);
    } else {
      AppointedOfficial(row);
    }
  }
}

void CDlgInfluenceCity::AppointedOfficial(int row) {
  if (row < 0 || row >= static_cast<int>(m_cities.size())) return;
  m_chosen = *m_cities[row];
  offices::OpenAppointment(kTextPopup, this);
}

// The id passed in is not used: MessageBoxCallBack recalls the city in m_chosen, so the caller
// must set that first.
void CDlgInfluenceCity::RemoveOfficial(int, const std::string& cityName) {
  std::string ask = offices::TextWith(kTextRecallAsk, cityName);
  IMultLangController::TrimColorInfo(ask);
  offices::Ask(ask, this);
}

// The callback brings only a player name, so the city comes from m_chosen, and an id of 0 means
// that none was chosen. The list then restarts at page 1, whereas a recall reloads the page in
// view.
void CDlgInfluenceCity::OnAppointed(const char* userName) {
  if (m_chosen.iCityID == 0) return;
  offices::Send(kOpAppoint, "{\"cityID\":" + std::to_string(m_chosen.iCityID) +
                                ",\"userName\":" + offices::QuotedName(userName) + "}");
  SendCommand(1);
}

// Button 1 is the confirming answer; any other leaves the satrap in office.
void CDlgInfluenceCity::MessageBoxCallBack(int, int button) {
  if (button != 1 || m_chosen.iCityID == 0) return;
  offices::Send(kOpRecall, offices::IdBody("cityID", m_chosen.iCityID));
  SendCommand(m_nPage);
}
