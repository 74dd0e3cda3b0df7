/*
 * Forwards each request function to the installed service object through one shared pointer, which
 * starts at a do-nothing object and returns to it on null, so callers can use it without a null
 * test.
 */
#include "core/ShellServices.h"

namespace {
IShellServices g_noShellServices;
IShellServices* g_shellServices = &g_noShellServices;
}  // namespace

void SetShellServices(IShellServices* services) { g_shellServices = services ? services : &g_noShellServices; }

IShellServices& GetShellServices() { return *g_shellServices; }

void EnterGameCenter() { GetShellServices().EnterGameCenter(); }
void EnterRvUserFeedBack() { GetShellServices().EnterRvUserFeedBack(); }
void RegisterNewRole() { GetShellServices().RegisterNewRole(); }
void EnterRvPlatForm() { GetShellServices().EnterRvPlatForm(); }
void EnterRvRecharge() { GetShellServices().EnterRvRecharge(); }
