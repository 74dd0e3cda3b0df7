#pragma once
// The toolkit's side of the native text field: when the window application
// opens the keyboard for an edit (message 2) the field is configured, laid
// over the edit and given its text, and the edit is hidden; when the field
// closes (message 3, the return key, or a touch elsewhere) its text comes
// back into the edit and the edit shows again. The toolkit and the platform
// meet only through the callback slots below.
namespace platform {
class EditViewImpl;
}
class CCtrlEdit;

// Toolkit-to-platform messages beyond the window application's 2 and 3.
enum {
  enKBMSG_KEYBOARDTYPE = 0,
  enKBMSG_BORDERSTYLE = 1,
  enKBMSG_KEYBOARDSTYLE = 3,  // the edit's further setting; the field ignores it
  enKBMSG_RETURNKEYTYPE = 4,
  enKBMSG_SHOW = 5,
  enKBMSG_CLOSE = 6,
  enKBMSG_SECURE = 7,
  enKBMSG_TEXT = 8,
  enKBMSG_FRAME = 9,
  enKBMSG_MAXLEN = 10,
  // p1 = the edit's font size | a wrapping edit's line spacing << 16,
  // p2 = its text's margin inside the frame | a wrapping edit's top margin << 16
  enKBMSG_FONT = 11,
};

using PFN_UINotifyPlat = int (*)(void* object, unsigned message, unsigned p1, unsigned p2);
using PFN_GetTextField = const char* (*)();
using PFN_GetTextFieldLen = int (*)();
using PFN_UIEnvInit = void (*)();
using PFN_UINotifySkin = int (*)(unsigned message, unsigned p1, unsigned p2, void** out);

// Filled when the platform's view is made; null until then.
extern void* g_kbCallBack;
extern PFN_UINotifyPlat g_UINotifyPlatCB;
extern PFN_GetTextField g_getTextFieldCB;     // the field's UTF-8 text, null while closed
extern PFN_GetTextFieldLen g_getTextFieldLenCB;
// Set from the start.
extern PFN_UIEnvInit g_UIEnvInit;          // UIEnvInit
extern PFN_UINotifySkin g_UINotifySkinCB;  // Plat2Skin_CB

// Installs Skin2Plat_CB as the window application's platform callback.
void UIEnvInit();
// The window application's platform callback: 2 opens the field for the
// edit, 3 closes it, anything else goes to the platform unchanged.
int Skin2Plat_CB(void* object, unsigned message, int p1, int p2);
void LoadKeyboard(CCtrlEdit* edit);
// Copies the field's text back into the edit (an empty text clears it; no
// text while the field is closed) and closes the field.
void HideKeyboard(CCtrlEdit* edit);
// A message of the platform: the return key closes the field, gives the
// edit its enter-key event and takes its focus; the rest goes to the
// window application.
int Plat2Skin_CB(unsigned message, unsigned p1, unsigned p2, void** out);

// Fills the slots with the view's field and calls g_UIEnvInit, as the view
// does when it is made; null empties the slots again.
void AttachTextField(platform::EditViewImpl* view);
