#pragma once
// The city figures page (dialog 159), the body of the city information
// panel: size, manors, the governor's rank and name, the city's kind,
// soldiers, trade, defence, traffic, order and food of an op 602 reply.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCityInside : public CMyDialog {
 public:
  enum { IDD = 159 };
  enum { kFirstText = 1001, kTexts = 22, kFirstButton = 1023, kButtons = 6, kFirstImage = 1029, kImages = 10 };
  enum { kCodeCity = 1, kCodeDetail = 602, kDlgNobility = 202 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override { (void)packet; }

  void OnBtnquickenbtn1Click();
  void OnBtnquickenClick() {}

  // The value text of control id 1002, 1004 ... 1022.
  CCtrlStatic& Value(int controlId) { return m_stText[controlId - kFirstText]; }
  int CityID() const { return m_iCityID; }

  CCtrlStatic m_stText[kTexts];
  CMyUIButton m_btnQuicken[kButtons];
  CMyUIImage m_img[kImages];

 private:
  void ShowDetail(const Json::Value& reply);

  int m_iCityID = -1;
};
