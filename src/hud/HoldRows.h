#pragma once
// What the holdings list's pages share: row dialogs laid out from their own
// template and placed in a list row.
class CCtrlList;
class CCtrlStatic;
class CMyDialog;

// Appends a list row holding row (laid out from section "0-<templateId>",
// sized by its own rectangle) in column 0; the list owns it from then on,
// also when it could not be placed (it is deleted then). False in that case.
bool AppendRowDialog(CCtrlList& list, CMyDialog* row, int templateId);

// One text of a manor row by its index: 0 the name (UTF-8), 1 to 4 the four
// resource amounts, 5 and 6 the two queue states (UTF-8); a null text or
// another index changes nothing.
void SetManorRowText(int index, const char* text, CCtrlStatic& name, CCtrlStatic (&amounts)[4], CCtrlStatic& queue0,
                     CCtrlStatic& queue1);
