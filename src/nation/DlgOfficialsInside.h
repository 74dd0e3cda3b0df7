#pragma once
// One office in the officials page (row template 269): the office, its
// holder with the holder's figures, and a button that appoints a holder to
// an empty office or recalls the holder of a filled one. The row only asks:
// the officials page, which outlives every row, carries the office through
// the appointment popup and the recall box.
#include <string>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class COfficesAppointer;

class CDlgOfficialsInside : public CMyDialog {
 public:
  enum {
    IDD = 269,
    IDC_IMG_BG = 1001,
    IDC_IMG_HEAD = 1002,
    IDC_STATIC_OFFICE = 1003,
    IDC_STATIC_LABEL_FIRST = 1004,
    IDC_STATIC_DROIT = 1010,
    IDC_STATIC_DEVELOP = 1011,
    IDC_STATIC_CONTRIBUTE = 1012,
    IDC_STATIC_NOBILITY = 1013,
    IDC_STATIC_MARTIAL = 1014,
    IDC_STATIC_CROP = 1015,
    IDC_BTN_HOLDER = 1016,
    IDC_BTN_RECALL = 1017,
  };
  enum { kLabels = 6 };
  enum { kTextRecall = 57040024, kTextAppoint = 57040025 };

  ~CDlgOfficialsInside() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void SetAppointer(COfficesAppointer* appointer) { m_pAppointer = appointer; }
  void SetOfficialName(const char* utf8);
  void SetOfficialUserName(const char* utf8);
  void SetDroitName(const char* utf8) { m_stDroit.SetWindowTextWithUTF8(utf8); }
  void SetNobilityName(const char* utf8) { m_stNobility.SetWindowTextWithUTF8(utf8); }
  void SetDevelop(int n) { m_stDevelop.SetWindowTextWithUTF8(std::to_string(n).c_str()); }
  void SetUserCMartial(int n) { m_stMartial.SetWindowTextWithUTF8(std::to_string(n).c_str()); }
  void SetContribute(int n) { m_stContribute.SetWindowTextWithUTF8(std::to_string(n).c_str()); }
  void SetUserCrop(int n) { m_stCrop.SetWindowTextWithUTF8(std::to_string(n).c_str()); }
  void SetOfficialID(int id) { m_nOfficialID = id; }
  void SetOfficialIcon(int icon);

  void OnBtnJobnameClick();
  void OnBtnRecallClick();

  int OfficialID() const { return m_nOfficialID; }
  bool Occupied() const { return m_nOccupied == 1; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgHead;
  CCtrlStatic m_stOffice;
  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stDroit;
  CCtrlStatic m_stDevelop;
  CCtrlStatic m_stContribute;
  CCtrlStatic m_stNobility;
  CCtrlStatic m_stMartial;
  CCtrlStatic m_stCrop;
  CMyUIButton m_btnHolder;
  CMyUIButton m_btnRecall;

 private:
  COfficesAppointer* m_pAppointer = nullptr;  // the officials page; outlives the row
  int m_nOccupied = 0;
  int m_nOfficialID = 0;
  std::string m_strOfficialName;
  std::string m_strHolderName;
};

// What a row asks of the officials page.
class COfficesAppointer {
 public:
  virtual ~COfficesAppointer() = default;
  // The popup for the office, its text chosen by the office.
  virtual void AppointTo(int officialId) = 0;
  // The recall box for the office's holder.
  virtual void AskRecall(int officialId, const std::string& holder, const std::string& office) = 0;
};
