/*
 * Lets the player pick a resource, an amount of 10 or 100 and a currency, and sends the choice as
 * one order for the city given through SetParam. The checkbox handlers keep each group down to one
 * checked box and mirror the choice in labels or the currency picture. The page books nothing
 * itself: stocks, rate and free purchases come from replies in newNetPackage, and a finished
 * purchase asks for the manor record again, whose reply rewrites the stocks.
 */
#include "items/DlgBazaarBuy.h"

#include "city/CityShared.h"
#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "items/BazaarShared.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgBazaar_Buy, CDlgBazaar_Buy::IDD);

void CDlgBazaar_Buy::DoDataExchange(void* data) {
  // The pictures first: the counter lies under the figures on it.
  DDX_Control(data, 1013, m_imgDeco[0]);
  DDX_Control(data, 1014, m_imgDeco[1]);
  const int captions[] = {1001, 1002, 1003, 1004, 1005, 1008};
  for (int i = 0; i < 6; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, IDC_STATIC_RATE, m_stRate);
  DDX_Control(data, IDC_STATIC_FREE, m_stFree);
  // The ids run in step with the resource index: index 2 is box 1011 and stock figure 1042.
  for (int r = 0; r < kResources; ++r) {
    DDX_Control(data, IDC_CHECK_RES1 + r, m_chkResource[r]);
    DDX_Control(data, IDC_STATIC_STOCK1 + r, m_stStock[r]);
  }
  DDX_Control(data, IDC_CHECK_TEN, m_chkTen);
  DDX_Control(data, IDC_CHECK_HUNDRED, m_chkHundred);
  DDX_Control(data, IDC_STATIC_NAME1, m_stName1);
  DDX_Control(data, IDC_STATIC_NAME2, m_stName2);
  DDX_Control(data, IDC_STATIC_TEN, m_stTen);
  DDX_Control(data, IDC_STATIC_HUNDRED, m_stHundred);
  DDX_Control(data, IDC_IMG_CURRENCY, m_imgCurrency);
  DDX_Control(data, IDC_STATIC_AMOUNT, m_stAmount);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
  DDX_Control(data, IDC_CHECK_MONEY1, m_chkMoney1);
  DDX_Control(data, IDC_CHECK_MONEY2, m_chkMoney2);
}

void CDlgBazaar_Buy::BindEvent() {
  m_chkResource[0].m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckClick1);
  m_chkResource[1].m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckClick2);
  m_chkResource[2].m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckClick3);
  m_chkResource[3].m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckClick4);
  m_chkTen.m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckTenClick);
  m_chkHundred.m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckHundredClick);
  m_chkMoney1.m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckConsume1);
  m_chkMoney2.m_OnClick.bind(this, &CDlgBazaar_Buy::OnCheckConsume2);
  m_btnBuy.m_OnClick.bind(this, &CDlgBazaar_Buy::OnBtnbuyClick);
}

// Boxes and fields are set in pairs, because the order is built from m_iResource and m_bTen and
// not from those boxes; changing one without the other would send something else than the page
// shows. The currency has no field of its own, its box is read when the order is sent.
bool CDlgBazaar_Buy::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int r = 0; r < kResources; ++r) m_chkResource[r].SetChecked(r == 0);
  m_iResource = 0;
  m_chkTen.SetChecked(true);
  m_chkHundred.SetChecked(false);
  m_bTen = true;
  m_chkMoney1.SetChecked(true);
  m_chkMoney2.SetChecked(false);
  ShowFree();
  return true;
}

void CDlgBazaar_Buy::SetParam(int code, void* data) {
  if (code == 0) m_iCityID = citydlg::PtrInt(data);
}

// The count is kept in the shared user data and may have changed since the line was last written,
// so it is read again here.
void CDlgBazaar_Buy::SetShow(bool show) {
  CMyDialog::SetShow(show);
  ShowFree();
}

void CDlgBazaar_Buy::ShowFree() {
  const std::string line = FillNumbers(HudText(kTextFree), {Vela_GLOBAL_DATA::s_CurUser.iFreeBuyResourceNum});
  m_stFree.SetWindowTextWithUTF8(line.c_str());
}

// Takes an index from 0 to 3. The text ids of the names follow one another, so index 2 reads
// 57000065.
void CDlgBazaar_Buy::ChooseResource(int index) {
  for (int r = 0; r < kResources; ++r) m_chkResource[r].SetChecked(r == index);
  m_iResource = index;
  const char* name = HudText(kTextResource1 + index);
  m_stName1.SetWindowTextWithUTF8(name);
  m_stName2.SetWindowTextWithUTF8(name);
}

void CDlgBazaar_Buy::ChooseAmount(bool ten) {
  m_chkTen.SetChecked(ten);
  m_chkHundred.SetChecked(!ten);
  m_bTen = ten;
  m_stAmount.SetWindowText(ten ? "10" : "100");
}

void CDlgBazaar_Buy::ChooseCurrency(int moneyType) {
  m_chkMoney1.SetChecked(moneyType == 0);
  m_chkMoney2.SetChecked(moneyType != 0);
  m_imgCurrency.m_nBgFrame = moneyType == 0 ? 0 : 1;
}

void CDlgBazaar_Buy::AskManor() {
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpManor, CRVLog::tmpBuffer());
}

// The wire counts resources from 1 while m_iResource counts from 0: the third resource with the
// hundred box and the second currency gives money 100, type 3, moneyType 1. If the text can't be
// formatted, nothing is sent.
void CDlgBazaar_Buy::OnBtnbuyClick() {
  if (!CRVLog::Format("{\"cityID\":%d,\"money\":%d,\"type\":%d,\"moneyType\":%d}", m_iCityID, m_bTen ? 10 : 100,
                      m_iResource + 1, m_chkMoney1.GetChecked() ? 0 : 1))
    return;
  LogMsg("bazaar buy: %s", CRVLog::tmpBuffer());
  getNetDataCenter()->SendOP(kOpBuy, CRVLog::tmpBuffer());
}

void CDlgBazaar_Buy::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || jsonget::Member(*reply, "op").isNull()) return;
  // There is no return after this branch, so the same reply still goes through the switch below.
  if (bazaar::IsDoneOf(*reply, kOpBuy)) {
    ShowUsrAlertMsg_UTF8(HudText(kTextBought));
    AskManor();
    GetNetServiceProxy()->ConsumeMoney(0, 0);
  }
  switch (citydlg::OpOf(*reply)) {
    case kOpOwnUser: {
      const Json::Value& free = jsonget::Member(*reply, "freebuyResourceNum");
      // A reply without the field leaves the last known count in place.
      if (!free.isNull()) Vela_GLOBAL_DATA::s_CurUser.iFreeBuyResourceNum = jsonget::ToInt(free);
      ShowFree();
      break;
    }
    case kOpRates: {
      const Json::Value& rates = jsonget::Member(*reply, "resourceRates");
      if (!rates.isArray() || rates.empty()) break;
      // The first rate of the list serves all four resources. A rate of 250 shows 2500 and 25000;
      // the products are taken as long long, so a large rate can't overflow an int.
      m_iRate = jsonget::ToInt(rates[0]);
      m_stRate.SetWindowTextWithUTF8(FillNumbers(HudText(kTextRate), {m_iRate}).c_str());
      bazaar::ShowNumber(m_stTen, 10LL * m_iRate);
      bazaar::ShowNumber(m_stHundred, 100LL * m_iRate);
      break;
    }
    case kOpBuyReply:
      ShowUsrAlertMsg_UTF8(HudText(kTextBought));
      AskManor();
      break;
    case kOpManorReply: {
      // Manor records of other cities arrive here as well; without this check their figures would
      // replace the stocks of the page's own city.
      if (bazaar::IsOtherCity(*reply, m_iCityID)) break;
      for (int r = 0; r < kResources; ++r) {
        m_iStock[r] = bazaar::StockOf(*reply, r);
        bazaar::ShowNumber(m_stStock[r], m_iStock[r]);
      }
      break;
    }
    default:
      break;
  }
}
