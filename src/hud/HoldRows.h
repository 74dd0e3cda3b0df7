#pragma once
// What the holdings list's pages share: row dialogs laid out from their own
// template and placed in a list row.
class CCtrlList;
class CMyDialog;

// Appends a list row holding row (laid out from section "0-<templateId>",
// sized by its own rectangle) in column 0; the list owns it from then on,
// also when it could not be placed (it is deleted then). False in that case.
bool AppendRowDialog(CCtrlList& list, CMyDialog* row, int templateId);
