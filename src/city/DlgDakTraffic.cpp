/*
 * Loads resources for another of the player's manors and sends them off. SetParam fills the target
 * list, and the manor reply sets the stock and the limits through ShowStock. The sliders then hold
 * the amounts that SendTransport puts into the request, while OnSliChange copies them into the
 * edits. After a successful transport the manor is asked again, and its reply sets the amounts
 * back to 0.
 */
#include "city/DlgDakTraffic.h"

#include <cstdio>

#include "city/CityShared.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/scenes/CitySceneController.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgDak_Traffic, CDlgDak_Traffic::IDD);

// These tables and the reply's stock and yield arrays share one resource index. The control ids do
// not ascend with it: index 1 has edit 1015 and index 2 has 1014, so ids must be looked up here,
// not counted up from the first.
const int CDlgDak_Traffic::kEditIds[kResources] = {1013, 1015, 1014, 1034};
const int CDlgDak_Traffic::kSliderIds[kResources] = {1016, 1018, 1017, 1035};
const int CDlgDak_Traffic::kStockIds[kResources] = {1022, 1024, 1023, 1037};

namespace dlg_dak_traffic {

// The order the sliders write their edits in: wood, iron, stone, food.
const int kWriteOrder[] = {CDlgDak_Traffic::kWood, CDlgDak_Traffic::kIron, CDlgDak_Traffic::kStone,
                           CDlgDak_Traffic::kFood};

// Sixteen bytes hold the longest int, -2147483648, with its closing zero.
void ShowInt(CCtrlEdit& edit, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  edit.SetWindowText(text);
}

}  // namespace dlg_dak_traffic

void CDlgDak_Traffic::DoDataExchange(void* data) {
  const int images[] = {1003, 1004, 1005, 1006, 1010, 1011, 1012, 1025, 1027, 1031, 1033};
  for (int i = 0; i < 11; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  DDX_Control(data, IDC_COMBO_TARGET, m_comboTarget);
  for (int r = 0; r < kResources; ++r) {
    DDX_Control(data, kEditIds[r], m_editAmount[r]);
    DDX_Control(data, kSliderIds[r], m_slider[r]);
    DDX_Control(data, kStockIds[r], m_stStock[r]);
  }
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_BTN_TRANSPORT, m_btnTransport);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
  DDX_Control(data, IDC_BTN_P50, m_btnP50);
  DDX_Control(data, IDC_BTN_P80, m_btnP80);
  DDX_Control(data, IDC_BTN_P100, m_btnP100);
  DDX_Control(data, IDC_IMG_A, m_imgA);
  DDX_Control(data, IDC_IMG_B, m_imgB);
  const int captions[] = {1001, 1007, 1008, 1009, 1019, 1020, 1021, 1028, 1030, 1032, 1036};
  for (int i = 0; i < 11; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
}

void CDlgDak_Traffic::BindEvent() {
  for (CCountSlider& slider : m_slider) slider.m_OnValueChanged.bind(this, &CDlgDak_Traffic::OnSliChange);
  m_btnTransport.m_OnClick.bind(this, &CDlgDak_Traffic::OnBtntransportClick);
  m_btnSend.m_OnClick.bind(this, &CDlgDak_Traffic::OnBtnbuybtnClick);
  m_btnP50.m_OnClick.bind(this, &CDlgDak_Traffic::OnBtnP50Click);
  m_btnP80.m_OnClick.bind(this, &CDlgDak_Traffic::OnBtnP80Click);
  m_btnP100.m_OnClick.bind(this, &CDlgDak_Traffic::OnBtnP100Click);
}

bool CDlgDak_Traffic::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int r = 0; r < kResources; ++r) {
    m_stStock[r].SetWindowText("--");
    m_editAmount[r].SetWindowText("0");
    m_editAmount[r].BindSlider(&m_slider[r]);
  }
  m_imgA.SetVisible(false);
  m_imgB.SetVisible(true);
  m_stHint.SetWindowTextWithUTF8(citydlg::LangText(kTextHint).c_str());
  m_btnSend.SetWindowTextWithUTF8(citydlg::LangText(kTextSend).c_str());
  return true;
}

void CDlgDak_Traffic::SetParam(int code, void* data) {
  if (code != 0) return;
  m_iCityID = citydlg::PtrInt(data);
  m_vecTargets.clear();
  CCtrlComboBoxList& list = m_comboTarget.m_dropList;
  list.ClearRemoveRows();
  while (list.m_listRows.GetRowCount() > 0) list.DeleteItem(0);
  m_comboTarget.SetWindowText("");
  for (const auto& entry : Vela_GLOBAL_DATA::s_mapManor) {
    const MANOR_INFO& manor = entry.second;
    // The station's own city is no target. A manor enters m_vecTargets only after its row was
    // added, so that a row number and a vector index mean the same manor.
    if (manor.iCityID == m_iCityID || m_comboTarget.AppendWithUTF8(manor.strName.c_str()) < 0) continue;
    m_vecTargets.push_back(manor);
  }
  if (m_vecTargets.empty()) return;
  list.m_listRows.SetSelRow(0);
  m_comboTarget.SetWindowTextWithUTF8(m_vecTargets[0].strName.c_str());
}

// One handler serves all the sliders and finds the resource by control id; an id outside the table
// changes nothing.
void CDlgDak_Traffic::OnSliChange(unsigned controlId, long value) {
  for (int r = 0; r < kResources; ++r) {
    if (kSliderIds[r] == static_cast<int>(controlId)) dlg_dak_traffic::ShowInt(m_editAmount[r], static_cast<int>(value));
  }
}

void CDlgDak_Traffic::ShowStock(const Json::Value& reply) {
  const Json::Value& stock = jsonget::Member(reply, "stock");
  const Json::Value& yield = jsonget::Member(reply, "yield");
  for (int r = 0; r < kResources; ++r) {
    m_iStock[r] = jsonget::ToInt(jsonget::Element(stock, static_cast<unsigned>(r)));
    m_iYield[r] = jsonget::ToInt(jsonget::Element(yield, static_cast<unsigned>(r)));
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_iStock[r]);
    m_stStock[r].SetWindowText(text);
    // An empty store allows nothing: the range shrinks to 0 with it.
    const int most = m_iStock[r] > 0 ? m_iStock[r] : 0;
    // The limits are set before the values return to 0. With 500 in stock, slider and edit run
    // from 0 to 500; with 0 or less, both ends are 0. Amounts already chosen are dropped with each
    // reply shown.
    m_slider[r].m_nMin = 0;
    m_slider[r].m_nMax = most;
    m_editAmount[r].SetMinValue(0);
    m_editAmount[r].SetMaxValue(most);
    m_slider[r].SetValue(0);
    m_editAmount[r].SetWindowText("0");
  }
}

void CDlgDak_Traffic::SetProportion(int tenths) {
  for (int r : dlg_dak_traffic::kWriteOrder) {
    CCountSlider& slider = m_slider[r];
    // Rounds down: 5 tenths of 333 give 166. The product is taken in long long because a maximum
    // above 214748364 times 10 would overflow an int.
    slider.SetValue(static_cast<int>(static_cast<long long>(slider.m_nMax) * tenths / 10));
    // The edit is written from what the slider holds after SetValue, whether or not SetValue
    // reports the change itself.
    OnSliChange(static_cast<unsigned>(kSliderIds[r]), slider.GetValue());
  }
}

bool CDlgDak_Traffic::SendTransport() {
  const int target = TargetIndex();
  if (target < 0 || target >= static_cast<int>(m_vecTargets.size())) {
    citydlg::Alert(citydlg::LangText(kTextNoTarget));
    return false;
  }
  // The amounts come from the sliders, not the edits, and the keys name each resource, kFood going
  // out as crop. When formatting fails, nothing is sent and the result is false.
  if (!CRVLog::Format("{\"cityID\":%d,\"targetID\":%d,\"resource\":{\"wood\":%d,\"stone\":%d,\"iron\":%d,\"crop\":%d},"
                      "\"moneyType\":%d,\"transitBuff\":%d}",
                      m_iCityID, m_vecTargets[target].iCityID, m_slider[kWood].GetValue(), m_slider[kStone].GetValue(),
                      m_slider[kIron].GetValue(), m_slider[kFood].GetValue(), m_iMoneyType, g_bTransitBuff ? 1 : 0))
    return false;
  getNetDataCenter()->SendOP(kOpTransport, CRVLog::tmpBuffer());
  return true;
}

void CDlgDak_Traffic::OnBtnbuybtnClick() {
  const int target = TargetIndex();
  // An empty load is checked only with a valid target; without one SendTransport gives its own
  // alert, so the player sees just one.
  if (target >= 0 && target < static_cast<int>(m_vecTargets.size())) {
    bool any = false;
    for (const CCountSlider& slider : m_slider) any = any || slider.GetValue() != 0;
    if (!any) {
      citydlg::Alert(citydlg::LangText(kTextNothing));
      return;
    }
  }
  SendTransport();
}

void CDlgDak_Traffic::OnBtntransportClick() {
  // This alert tells that the request went out, not that the server accepted it; that result comes
  // through newNetPackage.
  if (SendTransport()) citydlg::Alert(citydlg::LangText(kTextSent));
}

void CDlgDak_Traffic::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const int op = citydlg::OpOf(*reply);
  if (op == kOpManorReply) {
    // Other windows ask other cities' manors: only the station's city is its stock.
    if (jsonget::Int(*reply, "cityID") != m_iCityID) return;
    ShowStock(*reply);
    getNetDataCenter()->SendOP(kOpHeroes, nullptr);
    return;
  }
  if (op != 104) return;
  const Json::Value& ret = jsonget::Member(*reply, "ret");
  const Json::Value& cop = jsonget::Member(*reply, "c_op");
  // Op 104 names the request it answers in c_op, and results of other requests end here. A null
  // ret counts as success, just as 0 does.
  if ((!ret.isNull() && jsonget::ToInt(ret) != 0) || !cop.isInt() || cop.asInt() != kOpTransport) return;
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpManor, CRVLog::tmpBuffer());
  GetNetServiceProxy()->ConsumeMoney(1, 10);
}
