// Reads arbitrary bytes as a dialog layout file and lays out one control of
// every kind from it: whatever the values, the builder must not fail.
#include <cstdint>
#include <string>

#include "FuzzRoot.h"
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
#include "ui/DialogImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DocumentsDir();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The constructor object is shared, so the text is read into it before any control is created or
  // attached below.
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(text);
  // One list is well formed and the other is the input's first 64 bytes; substr also copes with
  // shorter or empty text.
  for (const std::string& list : {std::string("120,80"), text.substr(0, 64)}) ReadNumberList(list, 4);

  // Declared ahead of its controls, so it is destroyed after all of them.
  CDialogImpl dlg;
  dlg.SetTemplateID(1);
  dlg.Create({0, 0, 800, 600}, 0, nullptr);
  CCtrlStatic st;
  CCtrlImage image;
  CCtrlButton button;
  CCtrlSlider slider;
  CCtrlCheckBox check;
  CCtrlProgress progress;
  CCtrlList list;
  CCtrlEdit edit;
  CCtrlComboBox combo;
  CCtrlDlg nested;
  nested.SetTemplateID(2);
  CWndObject* controls[] = {&st, &image, &button, &slider, &check, &progress, &list, &edit, &combo, &nested};
  int id = 1;
  // Ids follow the array order from 1, so st gets 1 and nested gets 10; reordering the array
  // changes which layout entries existing inputs reach.
  for (CWndObject* control : controls) dlg.DDX_Control(nullptr, id++, *control);
  list.SetColValue(list.InsertRow(), 0, "x", false);
  combo.Append("a");
  edit.SetWindowText("text\nmore");
  return 0;
}
