/*
 * Forwards the values an opener sends as numbered codes to the embedded editor, and asks the
 * server for the troop once the weave mode arrives. The hero, manor and mode are also kept here
 * because the request is built from them. An opener must therefore send the hero and manor codes
 * before the mode code.
 */
#include "army/Dlgarmyweavebg.h"

#include "army/ArmyTroop.h"
#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgarmyweavebg, CDlgarmyweavebg::IDD);

void CDlgarmyweavebg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_WEAVE, m_btnWeave);
  DDX_Control(data, IDC_DLG_EDITOR, m_dlgEditor);
}

void CDlgarmyweavebg::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgarmyweavebg::OnBtncloseClick);
  m_btnWeave.m_OnClick.bind(this, &CDlgarmyweavebg::OnBtnwevasClick);
}

void CDlgarmyweavebg::SetParam(int code, void* data) {
  const int value = HeroParamInt(data);
  switch (code) {
    case 0: m_dlgEditor.SetParam(0, data); break;
    case 2:
      m_nHeroId = value;
      m_dlgEditor.SetHeroId(value);
      break;
    case 3:
      m_nManorId = value;
      m_dlgEditor.SetParam(3, data);
      break;
    case 4:
      m_nMode = value;
      m_dlgEditor.SetParam(4, data);
      // The request goes out with the hero and manor known at this moment. If either changes
      // afterwards, a non-zero code 405 or another mode code is needed to ask again.
      AskTroop();
      break;
    case 5: m_dlgEditor.SetForecastRounds(value); break;
    case 6: m_dlgEditor.SetCapacityTotal(value); break;
    case 7: m_nAttack = value; break;
    case 8: m_nDefend = value; break;
    case 9: m_dlgEditor.SetPreFormation(value); break;
    case 10: m_dlgEditor.SetTroopId(value); break;
    case 405:
      if (value != 0) AskTroop();
      break;
    default: break;
  }
}

void CDlgarmyweavebg::AskTroop() {
  // From the hero screen without a manor the hero list fills the editor.
  if (m_nMode == kWeaveHero && m_nManorId < 0) return;
  // The text lies in the logger's shared buffer, so it is sent at once, before another Format can
  // replace it, and only when formatting succeeded.
  if (CRVLog::Format("{\"id\":%d,\"manorID\":%d,\"type\":%d}", m_nHeroId, m_nManorId, WeaveRequestType(m_nMode))) {
    getNetDataCenter()->SendOP(kOpTroop, CRVLog::tmpBuffer());
  }
}

void CDlgarmyweavebg::OnBtnwevasClick() {
  const int list = GetUI()->CreateDialog(kDlgList, 0);
  GetUI()->SetParam(list, kListSaveScroll, HeroParam(1));
  m_dlgEditor.OnPressWevasClick();
  GetUI()->SetParam(list, kListRestoreScroll, HeroParam(1));
}
