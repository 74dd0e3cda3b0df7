/*
 * Fills one manor row and passes its enter button on to the holdings list. Texts go by index
 * through a helper that picks the target control, while SetCityID stores the id that the button
 * sends later and chooses the city picture. The sprite behind that picture is built on the first
 * SetCityID and reused by later calls.
 */
#include "hud/DlgCroplandInside.h"

#include <cstdint>

#include "core/GameRecords.h"
#include "hud/DlgHoldList.h"
#include "hud/HoldRows.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCroplandInside, CDlgCroplandInside::IDD);

namespace {
// The city-type pictures: one frame per type, 2 rows of 5.
constexpr const char* kCityTypeAni = "./ani/city_type.ani";
constexpr const char* kCityTypeSection = "clip_city";
constexpr int kCityTypeRows = 2;
constexpr int kCityTypeColumns = 5;
constexpr int kCityTypeFps = 10;
}  // namespace

// Defined here because the header only declares CMySprite, and the unique_ptr needs the full type
// to delete it.
CDlgCroplandInside::CDlgCroplandInside() = default;
CDlgCroplandInside::~CDlgCroplandInside() = default;

void CDlgCroplandInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_IMG_CITY, m_imgCity);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_QUEUE0_LABEL, m_stQueue0Label);
  DDX_Control(data, IDC_STATIC_QUEUE0, m_stQueue0);
  DDX_Control(data, IDC_STATIC_QUEUE1_LABEL, m_stQueue1Label);
  DDX_Control(data, IDC_STATIC_QUEUE1, m_stQueue1);
  // Label and value ids alternate, hence the step of two: i = 3 gives label 1008 + 6 = 1014 and
  // value 1009 + 6 = 1015.
  for (int i = 0; i < 4; ++i) {
    DDX_Control(data, IDC_STATIC_RES0_LABEL + 2 * i, m_stResLabel[i]);
    DDX_Control(data, IDC_STATIC_RES0 + 2 * i, m_stRes[i]);
  }
  DDX_Control(data, IDC_BTN_ENTER, m_btnEnter);
}

void CDlgCroplandInside::BindEvent() { m_btnEnter.m_OnClick.bind(this, &CDlgCroplandInside::OnBtnEnterBtnClick); }

void CDlgCroplandInside::SetItemParam(int index, const char* text) {
  SetManorRowText(index, text, m_stName, m_stRes, m_stQueue0, m_stQueue1);
}

void CDlgCroplandInside::SetCityID(int cityId) {
  m_nCityID = cityId;
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(cityId);
  // -1 stands for an unknown city and fails the range test below, which leads to the empty
  // picture.
  const int type = city ? city->iType : -1;
  if (!m_pCitySprite) {
    m_pCitySprite = std::make_unique<CMySprite>();
    m_pCitySprite->Init(nullptr, kCityTypeAni, kCityTypeSection, kCityTypeRows, kCityTypeColumns,
                        kCityTypeRows * kCityTypeColumns);
    m_pCitySprite->SetFrameRate(kCityTypeFps);
  }
  tagRECT frame{0, 0, 0, 0};
  if (type >= 0 && m_pCitySprite->GetImageObj() && m_pCitySprite->GetFrameRect(type, &frame)) {
    // Sprite frames end inclusive; the image takes the end past the last pixel.
    ++frame.right;
    ++frame.bottom;
    m_imgCity.SetImage(m_pCitySprite->GetImageObj(), frame, true);
  } else {
    m_imgCity.SetImage(nullptr, frame, true);
  }
}

void CDlgCroplandInside::OnBtnEnterBtnClick() {
  // The id travels as the pointer's value, so the receiver must cast it back and not dereference
  // it. It is -1 until SetCityID has run.
  const int list = GetUI()->CreateDialog(CDlgHoldList::IDD, 0);
  GetUI()->SetParam(list, CDlgHoldList::kCodeEnterManor, reinterpret_cast<void*>(static_cast<intptr_t>(m_nCityID)));
}
