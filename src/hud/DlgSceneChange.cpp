/*
 * Opens the holdings list from a two-button bar. Both clicks end in OpenHoldList, which creates
 * the list, hands it the wanted tab and only then shows it.
 */
#include "hud/DlgSceneChange.h"

#include "hud/DlgHoldList.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgSceneChange, CDlgSceneChange::IDD);

void CDlgSceneChange::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_FARMLAND, m_btnFarmland);
  DDX_Control(data, IDC_BTN_GENERAL, m_btnGeneral);
}

void CDlgSceneChange::BindEvent() {
  m_btnFarmland.m_OnClick.bind(this, &CDlgSceneChange::OnBtnfarmlandClick);
  m_btnGeneral.m_OnClick.bind(this, &CDlgSceneChange::OnBtngeneralClick);
}

void CDlgSceneChange::newNetPackage(void* packet) {
  // Drops a packet that has no "op"; a null packet skips this test and still reaches the base
  // class.
  if (packet && jsonget::Member(*static_cast<const Json::Value*>(packet), "op").isNull()) return;
  CMyDialog::newNetPackage(packet);
}

void CDlgSceneChange::OpenHoldList(void* tab) {
  const int list = GetUI()->CreateDialog(CDlgHoldList::IDD, 0);
  GetUI()->SetParam(list, CDlgHoldList::kCodeOpen, tab);
  GetUI()->SetShow(list, true, true);
}

// The 1 is a flag carried in the pointer, not an address.
void CDlgSceneChange::OnBtnfarmlandClick() { OpenHoldList(reinterpret_cast<void*>(1)); }

void CDlgSceneChange::OnBtngeneralClick() { OpenHoldList(nullptr); }
