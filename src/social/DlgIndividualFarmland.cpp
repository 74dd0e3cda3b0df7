/*
 * Fills the manor page from a single reply, the five totals first and then a table that is rebuilt
 * from nothing, one row per manor.
 */
#include "social/DlgIndividualFarmland.h"

#include <string>

#include "core/scenes/LoadingLayer.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgIndividualFarmland, CDlgIndividualFarmland::IDD);

void CDlgIndividualFarmland::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  for (int i = 0; i < kYields; ++i) DDX_Control(data, IDC_STATIC_TOTAL1 + i, m_stTotals[i]);
}

void CDlgIndividualFarmland::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpManors) return;
  // Ended before the lists are looked at, so the loading layer also goes when the reply holds no
  // manors.
  getLoadingLayer()->endLoading();
  const Json::Value& produces = jsonget::Member(reply, "produces");
  for (int i = 0; i < kYields; ++i) {
    const std::string total = std::to_string(jsonget::ToInt(jsonget::Element(produces, static_cast<unsigned>(i))));
    m_stTotals[i].SetWindowText(total.c_str());
  }
  // Cleared before the array check, so a reply without a manor list leaves an empty table and no
  // old rows.
  m_list.ClearAllItems();
  const Json::Value& manors = jsonget::Member(reply, "manors");
  if (!manors.isArray()) return;
  // The order is the column order. Column 0 holds the name, so keys[i] goes to column i + 1: crop,
  // at index 3, lands in column 4.
  const char* keys[kYields] = {"wood", "stone", "iron", "crop", "coin"};
  for (const Json::Value& manor : manors) {
    const int row = m_list.InsertRow();
    if (row < 0) break;
    m_list.SetColValueWithUTF8(row, 0, jsonget::String(manor, "name").c_str(), false);
    for (int i = 0; i < kYields; ++i) {
      m_list.SetColValue(row, i + 1, std::to_string(jsonget::Int(manor, keys[i])).c_str(), false);
    }
  }
}
