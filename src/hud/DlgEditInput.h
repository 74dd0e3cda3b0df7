#pragma once
// The text input box (dialog 296): asks for one line of text and hands it
// back to the dialog that asked (SetParam code 100 to its handle) or to a
// callback; it also serves the world map's city search. The same unit holds
// the item-name look-up and the city work result box.
#include <functional>
#include <string>

#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class IInPutContent {
 public:
  // text is GB18030; true closes the box.
  virtual bool OnInPutEnd(const char* text) = 0;

 protected:
  ~IInPutContent() = default;
};

class CDlgEditInput : public CMyDialog {
 public:
  enum {
    IDD = 296,
    IDC_STATIC_PROMPT = 1001,
    IDC_EDIT_INPUT = 1002,
    IDC_BTN_CONFIRM = 1003,
    IDC_BTN_CANCEL = 1004,
  };
  enum { MODE_CALLBACK = -1, MODE_CALLER = 0, MODE_CITY_SEARCH = 1, MODE_SHOW = 2 };
  // The code the caller dialog receives with the text.
  static constexpr int kCodeText = 100;

  // The world map's city search: true when it found the city (UTF-8 name).
  // Until the map installs it, no name is found.
  static std::function<bool(const char*)> s_citySearch;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}
  // 0: hand the text to the caller handle carried in data; 1: the input
  // shows data's UTF-8 text; 2: show-only mode with that text; 10: city
  // search. Every call clears the callback.
  void SetParam(int code, void* data) override;

  void SetInputCallBack(IInPutContent* callback);
  // text is GB18030.
  void SetEditContent(const char* text);

  void OnBtnConfirmClick();
  void OnBtnCancelClick() { SetShow(false); }

  int GetMode() const { return m_nMode; }

  CCtrlStatic m_stPrompt;
  CCtrlEdit m_editInput;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 private:
  int m_nMode = MODE_CALLBACK;
  int m_nCallerHandle = 0;
  IInPutContent* m_pCallback = nullptr;  // not owned
};

// The language name of an item: text id "7%04d01" of the item id.
void GetItemName(int itemId, std::string& name);
// One notice box with the result of a city work: kind 0 bazaar development,
// 1 city wall, 2 post road, 3 watch house; heroName is UTF-8.
void ShowCityWorkResult(int kind, const Json::Value& reply, const std::string& heroName);
// The result text ShowCityWorkResult shows.
std::string CityWorkResultText(int kind, const Json::Value& reply, const std::string& heroName);
