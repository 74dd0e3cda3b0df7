#pragma once
// The interior and military affairs tabs of the task window are one design
// twice: a page that asks for and receives its tab's list and the result of
// a claim, a process-wide list of the affairs of the last reply with a
// claim-pending flag, a dialog of nine rows drawn over the page, and the
// binding of each row to one task kind, which lasts across reloads until
// that row's reward is claimed. A family names its tab, its dialog ids and
// its list; the two families share nothing at run time.
#include <memory>
#include <vector>

#include "hud/TaskDetail.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One affair of a reply: the six numbers of one task object.
using struAffair = taskdetail::TaskRecord;

// The affairs of a family's last reply, in reply order, and whether a claim
// of that family waits for its result.
class IAffairsList {
 public:
  virtual ~IAffairsList() = default;
  virtual void Append(const struAffair& affair) = 0;
  virtual int Count() const = 0;
  // Null past the end.
  virtual struAffair* At(int index) = 0;
  // The first affair of that task kind, null when none.
  virtual struAffair* ByTaskKind(int kind) = 0;
  virtual void ClearAll() = 0;
  bool IfSendReward() const { return m_bSendReward; }
  void SetSendReward(bool pending) { m_bSendReward = pending; }

 private:
  bool m_bSendReward = false;
};

// The list of one family's records.
template <class Record>
class CAffairsList : public IAffairsList {
 public:
  void Append(const struAffair& affair) override {
    auto record = std::make_unique<Record>();
    static_cast<struAffair&>(*record) = affair;
    m_records.push_back(std::move(record));
  }
  int Count() const override { return static_cast<int>(m_records.size()); }
  Record* At(int index) override {
    return index >= 0 && index < Count() ? m_records[static_cast<size_t>(index)].get() : nullptr;
  }
  Record* ByTaskKind(int kind) override {
    for (auto& record : m_records) {
      if (record->taskKind == kind) return record.get();
    }
    return nullptr;
  }
  void ClearAll() override { m_records.clear(); }

 private:
  std::vector<std::unique_ptr<Record>> m_records;
};

// Nine rows, each holding a task kind or -1 while free; nothing frees a
// row but RemovePosIndex.
class CAffairRowSlots {
 public:
  static constexpr int kRows = 9;

  // The task kind the row holds; -1 for a free row or a row outside 0..8.
  int GetAffairIndex(int row) const;
  // The row holding the affair's task kind; -1 when none holds it or for
  // null.
  int GetAffairIndex(const struAffair* affair) const;
  // The row holding the affair's task kind, else the lowest free row, which
  // takes it; kRows when every row is taken; -1 for null.
  int AddAffairIndex(const struAffair* affair);
  void RemovePosIndex(int row);

 private:
  int m_slots[kRows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

struct AffairFamily {
  int tab;     // in the list request and its reply
  int rowsId;  // the dialog id of the family's rows
  IAffairsList& (*list)();
};

// The page: asks for its tab's list when shown while not loaded, takes the
// list reply into the family's list and redraws the rows, and takes the
// result of the family's claim.
class CAffairsPage : public CMyDialog {
 public:
  enum { IDC_IMG_BG = 1001 };

  void DoDataExchange(void* data) override;
  // Code 233 (the task window closed): not loaded any more, and hidden.
  void SetParam(int code, void* data) override;
  void DoShow(bool shown) override;
  void newNetPackage(void* packet) override;

  bool IsLoaded() const { return m_bLoaded; }
  int RowsHandle() const { return m_hRows; }

  CMyUIImage m_imgBg;

 protected:
  explicit CAffairsPage(const AffairFamily& family) : m_family(family) {}

 private:
  const AffairFamily& m_family;
  bool m_bLoaded = false;
  int m_hRows = 0;
};

// The controls of one row.
struct AffairRowControls {
  CMyUIImage* bg;
  CCtrlStatic* title;
  CCtrlEdit* description;
  CCtrlStatic* label;
  CCtrlStatic* count;
  CMyUIImage* frame;
  CMyUIImage* icon;
  CMyUIButton* button;
};

// The nine rows: each draws the affair of the task kind it holds, and its
// button claims that affair.
class CAffairsRows : public CMyDialog {
 public:
  static constexpr int kRows = CAffairRowSlots::kRows;
  static constexpr int kStatusFinished = 2;
  static constexpr int kStatusAchieved = 3;

  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // A row shows its reward and button once an affair is drawn on it.
  bool OnInitDialog() override;
  // Code 233: draws every affair of the family's list on its row.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  // Claims the affair of the task kind the row holds, when it is finished,
  // and frees the row at once.
  void DealBtnClick(int row);
  // Draws the affair on row 0 to 8; nothing for null or another row.
  void ShowAffair(const struAffair* affair, int row);
  void ShowAffair(const struAffair* affair, const AffairRowControls& row);

  AffairRowControls Row(int row);
  virtual CAffairRowSlots& PosMgr() = 0;

  void OnBtnCheck1Click() { DealBtnClick(0); }
  void OnBtnCheck13Click() { DealBtnClick(1); }
  void OnBtnCheck3Click() { DealBtnClick(2); }
  void OnBtnCheck4Click() { DealBtnClick(3); }
  void OnBtnCheck5Click() { DealBtnClick(4); }
  void OnBtnCheck6Click() { DealBtnClick(5); }
  void OnBtnCheck7Click() { DealBtnClick(6); }
  void OnBtnCheck8Click() { DealBtnClick(7); }
  void OnBtnCheck9Click() { DealBtnClick(8); }

  CMyUIImage m_imgBg[kRows];
  CCtrlStatic m_stTitle[kRows];
  CCtrlEdit m_editDesc[kRows];
  CCtrlStatic m_stLabel[kRows];
  CCtrlStatic m_stCount[kRows];
  CMyUIImage m_imgFrame[kRows];
  CMyUIImage m_imgIcon[kRows];
  CMyUIButton m_btnClaim[kRows];

 protected:
  explicit CAffairsRows(const AffairFamily& family) : m_family(family) {}

 private:
  const AffairFamily& m_family;
};
