/*
 * Names the building on one manor tile. SetParam does the work: it stores the ids, looks the tile
 * up in the cached details and turns its house type into a text id.
 */
#include "city/DlgManorTip1.h"

#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"

REGISTER_DIALOG(CDlgManorTip1, CDlgManorTip1::IDD);

void CDlgManorTip1::DoDataExchange(void* data) {
  DDX_Control(data, IDC_NAME, m_stName);
  for (int i = 0; i < kLaid; ++i) DDX_Control(data, IDC_FIRST_LAID + i, m_stLaid[i]);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  DDX_Control(data, IDC_BTN_RECRUIT3, m_btnRecruit3);
}

void CDlgManorTip1::BindEvent() {
  m_btnRecruit.m_OnClick.bind(this, &CDlgManorTip1::OnBtnRecruitClick);
  m_btnRecruit3.m_OnClick.bind(this, &CDlgManorTip1::OnBtnRecruit3Click);
}

void CDlgManorTip1::SetParam(int code, void* data) {
  m_iManorID = code;
  // Slots count from 0 and tiles from 1, so slot 0 is tile 1.
  m_iTileID = citydlg::PtrInt(data) + 1;
  Json::Value tile;
  // Without a cached tile the old name stays, though the new ids are already stored.
  if (!manorbuild::CachedTile(m_iManorID, m_iTileID, tile)) return;
  // Names lie 100 apart: house type 3 gives 21000001 + 300 = 21000301. The 64-bit product cannot
  // overflow for any int type.
  m_stName.SetWindowTextWithUTF8(citydlg::LangText(LangTextID(21000001 + int64_t{jsonget::Int(tile, "houseType")} * 100)).c_str());
}
