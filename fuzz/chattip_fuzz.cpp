// Item records from other players' links filling the item tooltip: any
// target, any record, never more than the allowed effect lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzRoot.h"
#include "social/ChatGuard.h"
#include "social/DlgChatTip.h"
#include "ui/UIRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CNullUIRenderer renderer;
  SetUIRenderer(&renderer);
  fuzzsupport::DocumentsDir();
  static CDlgChatTip* tip = [] {
    auto* made = new CDlgChatTip;
    made->Create(CDlgChatTip::IDD, nullptr);
    made->SetVisible(false);
    return made;
  }();
  if (size == 0) return 0;
  // The first byte splits the link's text from its target.
  const size_t split = data[0] % (size);
  const std::string linkText(reinterpret_cast<const char*>(data + 1), split > 0 ? split - 1 : 0);
  const std::string target(reinterpret_cast<const char*>(data + (split > 0 ? split : 1)),
                           size - (split > 0 ? split : 1));
  // The chat view opens the tip only for a target its guard accepts (no
  // control byte, a bounded record): feed the tip what a player can reach.
  const std::string href = "event:item-" + target;
  if (!IsValidChatLinkTarget(href)) return 0;
  tip->Clear();
  tip->ShowTipLogic(linkText, href);
  int breaks = 0;
  for (int i = 0; i < tip->m_editBody.GetItemCount(); ++i) breaks += tip->m_editBody.GetItem(i)->text[0] == '\n';
  // Effects and the fixed lines: well under 32 + 8 line ends.
  if (breaks > CDlgChatTip::kMaxEffectLines + 8) std::abort();
  tip->SetVisible(false);
  return 0;
}
