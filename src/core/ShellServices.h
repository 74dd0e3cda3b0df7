#pragma once
// What the game asks of the application shell around it: pages and
// platform requests only the shell can carry out. Dialogs call the plain
// functions below; the shell installs its services at start. Until then
// (and in tests without a shell) each request does nothing.
class IShellServices {
 public:
  virtual ~IShellServices() = default;
  virtual void EnterGameCenter() {}
  virtual void EnterRvUserFeedBack() {}
  virtual void RegisterNewRole() {}
  virtual void EnterRvPlatForm() {}
  virtual void EnterRvRecharge() {}
};

// Null restores the set that does nothing. The services must outlive their
// use.
void SetShellServices(IShellServices* services);
IShellServices& GetShellServices();

// Each hands the request to the installed services.
void EnterGameCenter();
void EnterRvUserFeedBack();
void RegisterNewRole();
void EnterRvPlatForm();
void EnterRvRecharge();
