/*
 * Keeps a notice as raw values next to what the controls show, because the texts cannot be turned
 * back into a request. The page fills the row through the setters; after that Amend copies the raw
 * values into the editor dialog, and Delete packs them into op 1171.
 */
#include "nation/DlgForceNotificationList.h"


#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "nation/DlgInfluenceTactic.h"
#include "nation/NationPages.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgForceNotificationList, CDlgForceNotificationList::IDD);

std::string StrategyIdArray(const std::vector<int>& ids) {
  std::string out = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    // The comma goes before each id but the first, so 3 and 7 give "[3,7]" and an empty list gives
    // "[]", both valid JSON.
    if (i) out += ",";
    out += std::to_string(ids[i]);
  }
  return out + "]";
}

// Constructor and destructor are defined here because the header only declares CMySprite, and the
// unique_ptr needs the whole type to delete it.
CDlgForceNotificationList::CDlgForceNotificationList() = default;
CDlgForceNotificationList::~CDlgForceNotificationList() = default;

void CDlgForceNotificationList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_CITY_LABEL, m_stCityLabel);
  DDX_Control(data, IDC_STATIC_CITY, m_stCity);
  DDX_Control(data, IDC_STATIC_ARROW_LABEL, m_stArrowLabel);
  DDX_Control(data, IDC_STATIC_ARROW, m_stArrow);
  DDX_Control(data, IDC_STATIC_DROIT_LABEL, m_stDroitLabel);
  DDX_Control(data, IDC_STATIC_DROIT, m_stDroit);
  DDX_Control(data, IDC_STATIC_DESC_LABEL, m_stDescLabel);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_BTN_AMEND, m_btnAmend);
  DDX_Control(data, IDC_BTN_DELETE, m_btnDelete);
}

void CDlgForceNotificationList::BindEvent() {
  m_btnAmend.m_OnClick.bind(this, &CDlgForceNotificationList::OnBtnAmendClick);
  m_btnDelete.m_OnClick.bind(this, &CDlgForceNotificationList::OnBtnDeleteClick);
}

void CDlgForceNotificationList::SetDestination(int cityId, const std::string& name) {
  m_nCityId = cityId;
  m_strCityName = name;
  m_stCity.SetWindowTextWithUTF8(name.c_str());
}

void CDlgForceNotificationList::SetIcon(int icon) {
  m_nIcon = icon;
  // The sprite is loaded on first use and then reused. If Init fails, the local pointer frees it
  // and the next call tries again; m_nIcon is already stored, so requests still carry the icon.
  if (!m_pIconSprite) {
    auto sprite = std::make_unique<CMySprite>();
    if (!sprite->Init(nullptr, "./ani/ui.ani", kIconSection, 1, 4, 4)) return;
    m_pIconSprite = std::move(sprite);
  }
  SetSpriteFrame(m_imgIcon, m_pIconSprite.get(), icon, true);
}

void CDlgForceNotificationList::SetArrowType(int type) {
  m_nArrowType = type;
  // A type other than 0 or 1 shows an empty text, yet m_nArrowType keeps it and it goes back to
  // the server unchanged.
  const std::string text = type == 0 ? NationText(kTextArrow0) : type == 1 ? NationText(kTextArrow1) : std::string();
  m_stArrow.SetWindowTextWithUTF8(text.c_str());
}

void CDlgForceNotificationList::SetPermitVal(int droit) {
  m_nDroit = droit;
  const std::string text = std::to_string(droit) + NationText(kTextDroit);
  m_stDroit.SetWindowTextWithUTF8(text.c_str());
}

void CDlgForceNotificationList::SetDesc(const char* utf8) {
  // A null text becomes an empty one, as a std::string must not be assigned from null.
  m_strDesc = utf8 ? utf8 : "";
  m_stDesc.SetWindowTextWithUTF8(m_strDesc.c_str());
}

void CDlgForceNotificationList::OnBtnAmendClick() {
  const int handle = GetUI()->CreateDialog(kDlgEditor, 0);
  auto* editor = dynamic_cast<CDlgInfluenceTactic*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!editor) return;
  // Reset runs ahead of the setters, so that the notice's values are the last ones written.
  editor->Reset();
  editor->SetCurActionType(CDlgInfluenceTactic::kActionAmend);
  editor->SetFromCitiesChecked(m_vecFromCitys);
  editor->SetDescInfo(m_strDesc.c_str());
  editor->SetDestInfo(m_nCityId, m_strCityName);
  editor->SetArrowType(m_nArrowType);
  editor->SetDroit(m_nDroit);
  editor->SetIcon(m_nIcon);
  GetUI()->SetShow(handle, true, true);
}

// City 5 with description x, arrow type 1, icon 2, source cities 3 and 7 and droit 4 gives
// {"action":2,"cityID":5,"desc":"x","arrowType":1,"icon":2,"fromCitys":[3,7],"droit":4}.
std::string CDlgForceNotificationList::DeleteBody() const {
  // The description goes back as the server sent it, escaped so that it
  // stays one field whatever it holds.
  return "{\"action\":" + std::to_string(kActionDelete) + ",\"cityID\":" + std::to_string(m_nCityId) +
         ",\"desc\":\"" + CRVLog::JsonEscape(m_strDesc) + "\",\"arrowType\":" + std::to_string(m_nArrowType) +
         ",\"icon\":" + std::to_string(m_nIcon) + ",\"fromCitys\":" + StrategyIdArray(m_vecFromCitys) +
         ",\"droit\":" + std::to_string(m_nDroit) + "}";
}

void CDlgForceNotificationList::OnBtnDeleteClick() {
  // The row does not remove itself; it stays until the page rebuilds its list from a new reply.
  const std::string body = DeleteBody();
  getNetDataCenter()->SendOP(kOpEdit, body.c_str());
}
