/*
 * Attaches a dialog's member controls to their layout sections. DDX_Control takes the type a
 * control reports, looks for its section, and passes the control to the matching Config call of
 * the shared CConstructorCtrl. Controls that get through are recorded in m_bindings in call order,
 * including those without a section; a type mismatch or an unknown type leaves only a warning in
 * the log.
 */
#include "ui/DialogImpl.h"

#include "ui/ConstructorCtrl.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlList.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"

namespace {

const char* TypeName(int type) {
  switch (type) {
    case enWNDTYPE_STATIC: return "a static text";
    case enWNDTYPE_IMAGE: return "an image";
    case enWNDTYPE_BUTTON: return "a button";
    case enWNDTYPE_SLIDER: return "a slider";
    case enWNDTYPE_CHECKBOX: return "a check box";
    case enWNDTYPE_PROGRESS: return "a progress bar";
    case enWNDTYPE_LIST: return "a list";
    case enWNDTYPE_DIALOG: return "a dialog";
    case enWNDTYPE_EDIT: return "an edit";
    case enWNDTYPE_COMBOBOX: return "a combo box";
    default: return "a bindable control";
  }
}

// Calls the configuration for T when the member really is one.
template <typename T, typename Config>
bool Configure(CWndObject& control, Config config) {
  // The type number is only what the control reports, so the cast checks it. A class derived from
  // T passes; one that returns enWNDTYPE_BUTTON without being a CCtrlButton yields null, and
  // config is not run on it.
  T* typed = dynamic_cast<T*>(&control);
  if (!typed) return false;
  config(typed);
  return true;
}

}  // namespace

void CDialogImpl::DDX_Control(void*, int controlId, CWndObject& control) {
  CConstructorCtrl* b = CConstructorCtrl::GetConstructorCtrl();
  const int type = control.GetType();
  Binding binding;
  binding.controlId = controlId;
  binding.type = type;
  // A plain pointer to the caller's object: the list does not own it, so the control must live as
  // long as its entry is used.
  binding.control = &control;

  std::string section;
  // A nested dialog has its section named after its own template id, other controls after the
  // control id; the last argument tells the two cases apart.
  b->CreateTemplateIDStr(this, type == enWNDTYPE_DIALOG ? control.GetTemplateID() : controlId, section,
                         type == enWNDTYPE_DIALOG);
  binding.hasSection = b->GetIniCore().SearchSection(section.c_str());

  bool bound = false;
  switch (type) {
    case enWNDTYPE_STATIC:
      bound = Configure<CCtrlStatic>(control, [&](CCtrlStatic* c) { b->ConfigStatic(this, c, controlId); });
      break;
    case enWNDTYPE_IMAGE:
      bound = Configure<CCtrlImage>(control, [&](CCtrlImage* c) { b->ConfigImg(this, c, controlId); });
      break;
    case enWNDTYPE_BUTTON:
      bound = Configure<CCtrlButton>(control, [&](CCtrlButton* c) { b->ConfigButton(this, c, controlId); });
      break;
    case enWNDTYPE_SLIDER:
      bound = Configure<CCtrlSlider>(control, [&](CCtrlSlider* c) { b->ConfigSlider(this, c, controlId); });
      break;
    case enWNDTYPE_CHECKBOX:
      bound = Configure<CCtrlCheckBox>(control, [&](CCtrlCheckBox* c) { b->ConfigCheckBox(this, c, controlId); });
      break;
    case enWNDTYPE_PROGRESS:
      bound = Configure<CCtrlProgress>(control, [&](CCtrlProgress* c) { b->ConfigProgress(this, c, controlId); });
      break;
    case enWNDTYPE_LIST:
      bound = Configure<CCtrlList>(control, [&](CCtrlList* c) { b->ConfigList(this, c, controlId); });
      break;
    case enWNDTYPE_DIALOG:
      bound = Configure<CCtrlDlg>(control, [&](CCtrlDlg* c) { b->ConfigDlg(this, c, controlId); });
      break;
    case enWNDTYPE_EDIT:
      bound = Configure<CCtrlEdit>(control, [&](CCtrlEdit* c) { b->ConfigEdit(this, c, controlId); });
      break;
    case enWNDTYPE_COMBOBOX:
      bound = Configure<CCtrlComboBox>(control, [&](CCtrlComboBox* c) { b->ConfigComboBox(this, c, controlId); });
      break;
    default:
      // Returns before the checks below, so such a control is neither configured nor recorded.
      LayoutWarning("dialog %d: control %d is of type %d, which is not bound", GetTemplateID(), controlId, type);
      return;
  }
  if (!bound) {
    LayoutWarning("dialog %d: control %d says it is %s but is not one; not bound", GetTemplateID(), controlId,
           TypeName(type));
    return;
  }
  // Only a warning: the control has already been configured and still enters m_bindings, with
  // hasSection false.
  if (!binding.hasSection) {
    LayoutWarning("dialog %d: control %d (%s) has no layout section [%s]", GetTemplateID(), controlId, TypeName(type),
           section.c_str());
  }
  m_bindings.push_back(binding);
}
