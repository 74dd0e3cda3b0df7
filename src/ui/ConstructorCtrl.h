#pragma once
// The layout builder: every dialog and every control bound to a dialog
// takes its place, size, images, texts, colours and switches from the
// dialog layout file ("ini/gui.ini", or "ini/gui_hd.ini" on a screen 1024
// pixels wide). A dialog's section is "0-<template id>", a control's
// "<dialog template id>-<control id>"; "combobox" and "listslider" hold
// defaults. Text keys hold language string ids.
#include <memory>
#include <string>
#include <vector>

#include "ui/MyIni.h"

class CWndObject;
class CCtrlDlg;
class CCtrlStatic;
class CCtrlImage;
class CCtrlButton;
class CCtrlSlider;
class CCtrlCheckBox;
class CCtrlProgress;
class CCtrlList;
class CCtrlEdit;
class CCtrlComboBox;

extern const char* const GUI_INI_FILE_ITOUCH;  // "ini/gui.ini"
extern const char* const GUI_INI_FILE_HD;      // "ini/gui_hd.ini"
extern const char* GUI_INI_FILE;               // the one chosen, null before
extern const char* const GUI_COMBOBOX_SECTION;
extern const char* const GUI_LISTSLIDER_SECTION;

// Holds the parsed layout file.
class CIniCore {
 public:
  virtual ~CIniCore() = default;
  // Replaces the file; false (and no file) when it cannot be opened.
  bool ReadIni(const char* path);
  // Replaces the file by a layout text held in memory.
  void ReadIniText(const std::string& text);
  bool SearchSection(const char* name) const;
  // The value, "" without a file, section or key.
  std::string GetSectionValue(const std::string& section, const std::string& key) const;
  const CMyIni* GetIni() const { return m_pGuiCfg.get(); }

 private:
  std::unique_ptr<CMyIni> m_pGuiCfg;
};

class CConstructorCtrl {
 public:
  // The builder; the first call chooses and reads the file, once for the
  // whole run.
  static CConstructorCtrl* GetConstructorCtrl();
  virtual ~CConstructorCtrl() = default;

  CIniCore& GetIniCore() { return m_core; }

  // The value from section, else from defaultSection; false (out unchanged)
  // when neither has it.
  bool ReadValueWithDefault(const char* section, const char* defaultSection, const char* key, std::string& out);
  bool ReadValueWithDefault(const char* section, const char* defaultSection, const char* key, int& out);
  // "0-<id>" for a dialog, else "<parent's template id>-<id>" ("" without
  // a parent).
  void CreateTemplateIDStr(CWndObject* parent, int id, std::string& out, bool isDialog);
  // Exactly count items of the first 255 characters split at commas.
  void SplitText(std::string text, int count, std::vector<std::string>& out);

  // Creates wnd under parent from its section (an empty window at (0, 0)
  // without one).
  void ConfigCtrlPos(CWndObject* parent, CWndObject* wnd, int id, const char* section);
  void ConfigStatic(CWndObject* parent, CCtrlStatic* ctrl, int id);
  void ConfigImg(CWndObject* parent, CCtrlImage* ctrl, int id);
  void ConfigButton(CWndObject* parent, CCtrlButton* ctrl, int id);
  void ConfigSlider(CWndObject* parent, CCtrlSlider* ctrl, int id);
  void ConfigCheckBox(CWndObject* parent, CCtrlCheckBox* ctrl, int id);
  void ConfigProgress(CWndObject* parent, CCtrlProgress* ctrl, int id);
  void ConfigList(CWndObject* parent, CCtrlList* ctrl, int id);
  // A top-level dialog takes section "0-<id>", a nested one "0-<its own
  // template id>".
  void ConfigDlg(CWndObject* parent, CCtrlDlg* dlg, int id);
  void ConfigEdit(CWndObject* parent, CCtrlEdit* ctrl, int id);
  void ConfigComboBox(CWndObject* parent, CCtrlComboBox* ctrl, int id);

 private:
  std::string Value(const std::string& section, const char* key) const;
  bool ReadInt(const std::string& section, const char* key, int& out) const;
  // ReadInt, kept inside [low, high]: a value outside is logged, naming the
  // section and the key, and the nearest end is used.
  bool ReadIntIn(const std::string& section, const char* key, int low, int high, int& out) const;
  // The same for a key read from the own section, else the default one.
  bool ReadIntWithDefaultIn(const char* section, const char* defaultSection, const char* key, int low, int high,
                            int& out);
  bool ReadColour(const std::string& section, const char* key, unsigned& out) const;
  // The UTF-8 language text of a text key; false when the key is absent.
  bool ReadText(const std::string& section, const char* key, std::string& out) const;
  std::string ControlSection(CWndObject* parent, int id);
  // Creates the control from its section; false (and an empty control)
  // without one, so that its own keys are skipped.
  bool PlaceControl(CWndObject* parent, CWndObject* ctrl, int id, std::string& section);
  // Font size, text and colour of a static or a button.
  template <typename Control>
  void ReadCaption(const std::string& section, Control& ctrl) const;
  // "notifywnd": the parent's child whose clicks this control's clicks fire.
  void ReadNotifyWnd(const std::string& section, CWndObject* parent, CWndObject* ctrl) const;

  CIniCore m_core;
};

// The number lists of list layouts ("120,80"): one number per column; the
// last number repeats when the list runs out, and a blank before a comma
// ends the list.
std::vector<int> ReadNumberList(const std::string& value, int count);
// "0x" and hexadecimal digits, any case; false for anything else.
bool ParseLayoutColour(const std::string& value, unsigned& out);
// An integer value read like atoi (blanks, a sign, the leading digits; 0
// without any), except that a number beyond int stops at its end.
int ParseLayoutInt(const std::string& value);
// A fault of the layout file: one line on the console and in the day's log.
void LayoutWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
