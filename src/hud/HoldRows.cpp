/*
 * Places small dialogs as rows in a list, with their size read from the layout data, and writes
 * the texts of a manor row by index.
 */
#include "hud/HoldRows.h"

#include <cstdlib>
#include <string>

#include "ui/ConstructorCtrl.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"

bool AppendRowDialog(CCtrlList& list, CMyDialog* row, int templateId) {
  if (!row) return false;
  // Template 300, for example, is looked up in section "0-300".
  const std::string section = "0-" + std::to_string(templateId);
  const CIniCore& layout = CConstructorCtrl::GetConstructorCtrl()->GetIniCore();
  const int width = std::atoi(layout.GetSectionValue(section, "w").c_str());
  const int height = std::atoi(layout.GetSectionValue(section, "h").c_str());
  const int index = list.InsertRow();
  // The row is deleted here, so the caller must not use its pointer after a false return.
  if (index < 0) {
    delete row;
    return false;
  }
  // The cell creates the dialog, which binds its controls from the
  // template's sections once, in place.
  row->SetTemplateID(templateId);
  list.SetColObj(index, 0, row, {0, 0, width, height}, true);
  return true;
}

void SetManorRowText(int index, const char* text, CCtrlStatic& name, CCtrlStatic (&amounts)[4], CCtrlStatic& queue0,
                     CCtrlStatic& queue1) {
  if (!text) return;
  switch (index) {
    case 0: name.SetWindowTextWithUTF8(text); break;
    // Amounts are digits, the same in every character set.
    case 1:
    case 2:
    case 3:
    // Indexes 1 to 4 map to amounts[0] to amounts[3], so index 3 fills amounts[2].
    case 4: amounts[index - 1].SetWindowText(text); break;
    case 5: queue0.SetWindowTextWithUTF8(text); break;
    case 6: queue1.SetWindowTextWithUTF8(text); break;
    default: break;
  }
}
