#pragma once
// The barracks' recruit page (dialog 179): one row dialog per soldier type
// of the building's reply 802: recruitable (180), being recruited (181) or
// blocked with the server's reason (182).
#include <json/json.h>

#include <string>

#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgRecruiters : public CMyDialog {
 public:
  enum { IDD = 179, IDC_IMG_BG = 1001, IDC_LIST = 1002 };
  enum { kOpBuildingReply = 802 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  // The manor id as the code, the tile id as the pointer value: kept, with
  // the op 801 request text of that tile.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void Build(const Json::Value& reply);
  const std::string& Request801() const { return m_str801; }

  CMyUIImage m_imgBg;
  CMyListCtrl m_list;

 private:
  int m_nManorId = -1;
  int m_nTileId = 0;
  std::string m_str801;
  // The reply the rows point into while they are built.
  Json::Value m_reply;
};
