/*
 * Carries an edit's requests to the native text field and the field's text back, through
 * function-pointer slots. AttachTextField fills the slots and then has Skin2Plat_CB installed on
 * the window application; from then on an open message pushes the edit's settings, text and frame
 * to the view, and a close message pulls the typed text back. Messages of the view enter through
 * Plat2Skin_CB, which handles the return key here and passes the rest on. The slots are shared
 * global state, so they are tested before use.
 */
#include "ui/KeyboardBridge.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/EditViewImpl.h"
#include "ui/CtrlEdit.h"
#include "ui/UITextTools.h"
#include "ui/WndApp.h"

void* g_kbCallBack = nullptr;
PFN_UINotifyPlat g_UINotifyPlatCB = nullptr;
PFN_GetTextField g_getTextFieldCB = nullptr;
PFN_GetTextFieldLen g_getTextFieldLenCB = nullptr;
PFN_UIEnvInit g_UIEnvInit = UIEnvInit;
PFN_UINotifySkin g_UINotifySkinCB = Plat2Skin_CB;

namespace {

// Gives null for a null object or one that is not an edit, which the callers test for. The pointer
// must really be a CWndObject, since the inner cast cannot check that.
CCtrlEdit* AsEdit(void* object) { return dynamic_cast<CCtrlEdit*>(static_cast<CWndObject*>(object)); }

// Masking the low half keeps a negative value from spilling into the high one: Pack(-1, 2) is
// 0x0002FFFF.
unsigned Pack(int low, int high) {
  return (static_cast<unsigned>(low) & 0xFFFF) | (static_cast<unsigned>(high) << 16);
}

platform::EditViewImpl* View() { return static_cast<platform::EditViewImpl*>(g_kbCallBack); }

}  // namespace

void UIEnvInit() { CWndApp::GetApp()->SetNotifyPlat(Skin2Plat_CB); }

int Skin2Plat_CB(void* object, unsigned message, int p1, int p2) {
  if (message == enPLATMSG_OPENKEYBOARD) {
    LoadKeyboard(AsEdit(object));
    return 0;
  }
  if (message == enPLATMSG_CLOSEKEYBOARD) {
    HideKeyboard(AsEdit(object));
    return 0;
  }
  if (g_UINotifyPlatCB) {
    return g_UINotifyPlatCB(object, message, static_cast<unsigned>(p1), static_cast<unsigned>(p2));
  }
  return 0;
}

void LoadKeyboard(CCtrlEdit* edit) {
  // Leaving here without a platform callback also keeps the edit visible; hiding it with no field
  // to show would leave nothing on screen.
  if (!edit || !g_UINotifyPlatCB) return;
  g_UINotifyPlatCB(edit, enKBMSG_KEYBOARDTYPE, static_cast<unsigned>(edit->m_nKeyboardType), 0);
  g_UINotifyPlatCB(edit, enKBMSG_KEYBOARDSTYLE, static_cast<unsigned>(edit->m_nKeyboardStyle), 0);
  g_UINotifyPlatCB(edit, enKBMSG_RETURNKEYTYPE, static_cast<unsigned>(edit->m_nReturnKeyType), 0);
  g_UINotifyPlatCB(edit, enKBMSG_MAXLEN, static_cast<unsigned>(edit->GetMaxLen()), 0);
  g_UINotifyPlatCB(edit, enKBMSG_SECURE, edit->m_bPassword ? 1 : 0, 0);
  const int w = edit->GetWidth();
  const int h = edit->GetHeight();
  const K5_RECT screen = CWndObject::RectToScreen(edit, {0, 0, w, h});
  const std::string& text = edit->GetText();
  // Three bytes of output per input byte cover the growth: two Chinese characters of 2 bytes each
  // need 6 of the 15 bytes reserved. The spare 3 keep the buffer from being empty for an empty
  // text.
  std::vector<char> utf8(text.size() * 3 + 3);
  Code_Convert("GB18030", "UTF-8", text.c_str(), static_cast<int>(text.size()), utf8.data(),
               static_cast<int>(utf8.size()));
  // Here the first argument is the text, not the edit, and the buffer lives only until this
  // function returns.
  g_UINotifyPlatCB(utf8.data(), enKBMSG_TEXT, 0, 0);
  edit->SetVisible(false);
  g_UINotifyPlatCB(edit, enKBMSG_FRAME, Pack(screen.left, screen.top), Pack(w, h));
  // The field writes as the edit does: its font size, the same margin, and
  // for a wrapping edit the same margin at the top and the same spacing of
  // its lines (a single line is centred in its height).
  const K5_POS inset = edit->TextInset();
  const bool wraps = edit->IsMultiLine();
  g_UINotifyPlatCB(edit, enKBMSG_FONT, Pack(edit->GetFontSize(), wraps ? edit->m_nLineSpace : 0),
                   Pack(inset.x, wraps ? inset.y : 0));
  g_UINotifyPlatCB(edit, enKBMSG_SHOW, 0, 0);
}

void HideKeyboard(CCtrlEdit* edit) {
  if (edit) {
    // The edit is shown again even when the field has no text to give.
    edit->SetVisible(true);
    // The text has to be fetched before enKBMSG_CLOSE is sent below, because a closed field gives
    // null.
    const char* field = g_getTextFieldCB ? g_getTextFieldCB() : nullptr;
    const int length = g_getTextFieldLenCB ? g_getTextFieldLenCB() : 0;
    // Null leaves the edit's text alone, while an empty string goes through and clears it.
    if (field) {
      const std::string text = field;  // the field may change while the edit takes it
      if (edit->m_bSpecialText) {
        edit->SetSpecialWindowTextWithUTF8(text.c_str());
      } else {
        edit->SetWindowTextWithUTF8(text.c_str());
      }
      edit->m_OnEditEnd();
      edit->SetInputLength(length);
    }
  }
  // Sent for a null edit too, so a close message whose object is not an edit still closes the
  // field.
  if (g_UINotifyPlatCB) g_UINotifyPlatCB(edit, enKBMSG_CLOSE, 0, 0);
}

int Plat2Skin_CB(unsigned message, unsigned p1, unsigned p2, void** out) {
  CWndApp* app = CWndApp::GetApp();
  if (message != enSKINMSG_RETURNKEY) return app->PlatAdpatch(message, p1, p2, out);
  void* focused = nullptr;
  // The application hands the focused edit back through the out pointer; focused stays null if it
  // writes nothing.
  app->PlatAdpatch(enSKINMSG_FOCUSEDIT, 0, 0, &focused);
  CCtrlEdit* edit = AsEdit(focused);
  if (!edit) return 0;
  // Copies the text back first, so that the enter-key handler run by the next call finds what was
  // typed.
  HideKeyboard(edit);
  app->PlatAdpatch(enSKINMSG_RETURNKEY, p1, p2, nullptr);
  // The enter-key handler may have moved the focus elsewhere already.
  if (app->GetFocusEditWnd() != edit) return 0;
  edit->SetFocus(false);
  app->ReleaseFocusEdit();
  return 0;
}

void AttachTextField(platform::EditViewImpl* view) {
  if (!view) {
    // The old view must lose its callback while g_kbCallBack still points to it, as View() reads
    // that slot.
    if (platform::EditViewImpl* old = View()) old->notifySkin = nullptr;
    g_kbCallBack = nullptr;
    g_UINotifyPlatCB = nullptr;
    g_getTextFieldCB = nullptr;
    g_getTextFieldLenCB = nullptr;
    CWndApp::GetApp()->SetNotifyPlat(nullptr);
    return;
  }
  g_kbCallBack = view;
  // These lambdas capture nothing, as plain function pointers require, so each call looks the view
  // up through g_kbCallBack.
  g_UINotifyPlatCB = [](void* object, unsigned message, unsigned p1, unsigned p2) {
    return View() ? View()->Skin2PlatNofify(object, message, p1, p2) : 0;
  };
  g_getTextFieldCB = []() -> const char* { return View() ? View()->GetEditText() : nullptr; };
  g_getTextFieldLenCB = []() { return View() ? View()->GetEditLength() : 0; };
  view->notifySkin = [](unsigned message, unsigned p1, unsigned p2) {
    return g_UINotifySkinCB ? g_UINotifySkinCB(message, p1, p2, nullptr) : 0;
  };
  // Runs last, once the slots that Skin2Plat_CB relies on are filled.
  if (g_UIEnvInit) g_UIEnvInit();
}
