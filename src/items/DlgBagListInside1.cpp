/*
 * Runs one manor row whose button does one of three things. The owner fills the row through the
 * setters, and the click then chooses: a hero picking a manor comes first, the land-opening item
 * second, and anything else is sent to the server as a use request for one item. The first two
 * only open another dialog and send nothing themselves.
 */
#include "items/DlgBagListInside1.h"

#include <cstdio>

#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgBagListInside1, CDlgBagListInside1::IDD);

void CDlgBagListInside1::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_MANOR, m_stManor);
  DDX_Control(data, IDC_STATIC_HIDDEN, m_stHidden);
  DDX_Control(data, IDC_STATIC_MANOR_LABEL, m_stManorLabel);
  DDX_Control(data, IDC_STATIC_CITY, m_stCity);
  DDX_Control(data, IDC_STATIC_CITY_LABEL, m_stCityLabel);
  DDX_Control(data, IDC_STATIC_KIND, m_stKind);
  DDX_Control(data, IDC_STATIC_KIND_LABEL, m_stKindLabel);
  DDX_Control(data, IDC_STATIC_KIND2, m_stKind2);
  DDX_Control(data, IDC_BTN_USE, m_btnUse);
}

void CDlgBagListInside1::BindEvent() { m_btnUse.m_OnClick.bind(this, &CDlgBagListInside1::OnBtnuseClick); }

bool CDlgBagListInside1::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stHidden.SetVisible(false);
  return true;
}

void CDlgBagListInside1::SetParam(int code, void* data) {
  // Changes only the flag; the hero's id comes through SetIsHeroSelManor.
  if (code == 0) m_bHeroPicksManor = HeroParamInt(data) != 0;
}

void CDlgBagListInside1::SetCityID(int cityId) {
  m_nCityId = cityId;
  // This text is looked up from the city id, while SetAllCtlName fills m_stKind with the caller's
  // text.
  m_stKind2.SetWindowTextWithUTF8(getSysResManager()->GetCityKind(cityId));
}

void CDlgBagListInside1::SetAllCtlName(const std::string& city, const std::string& manor, const std::string& kind,
                                       const std::string& caption) {
  m_stCity.SetWindowTextWithUTF8(city.c_str());
  m_stManor.SetWindowTextWithUTF8(manor.c_str());
  m_stKind.SetWindowTextWithUTF8(kind.c_str());
  m_btnUse.SetWindowTextWithUTF8(caption.c_str());
}

void CDlgBagListInside1::OnBtnuseClick() {
  IUI* ui = GetUI();
  if (m_bHeroPicksManor) {
    // The editor is created on the first click and its handle reused; 0 or less means there is
    // none yet.
    if (m_hEditor <= 0) m_hEditor = ui->CreateDialog(kDlgEditor, 0);
    ui->SetParam(m_hEditor, 2, HeroParam(m_nHeroId));
    ui->SetParam(m_hEditor, 3, HeroParam(m_nManorId));
    ui->SetParam(m_hEditor, 4, HeroParam(kEditorModeHero));
    ui->SetShow(m_hEditor, true, true);
    return;
  }
  // Both the item and its target must match, otherwise the item is used directly.
  if (m_item.itemID == kLandItem && m_item.useTarget == kLandTarget) {
    const int land = ui->CreateDialog(kDlgLand, 0);
    ui->SetParam(land, 1, &m_item);
    ui->SetParam(land, 2, HeroParam(m_nManorId));
    ui->SetShow(land, true, true);
    return;
  }
  // Set only on this path, so LastRequestId names the last item really sent, not a dialog opened.
  m_nLastRequest = m_item.id;
  char text[256];
  // The id is the bag entry's, not the itemID of its kind: entry 5 on manor 12 sends {"id":5,
  // "args":{"num":1, "manorID":12}}.
  std::snprintf(text, sizeof text, "{\"id\":%d, \"args\":{\"num\":%d, \"manorID\":%d}}", m_item.id, 1, m_nManorId);
  getNetDataCenter()->SendOP(kOpUseItem, text);
}
