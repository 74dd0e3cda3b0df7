/*
 * Shows a one-button message through SDL while its video subsystem is up, and writes it to a
 * replaceable log function otherwise. Either way the callback runs before ShowAlert returns.
 */
#include "platform/Alert.h"

#include <SDL.h>

#include <cstdio>

namespace platform {
namespace {

void AlertToStandardError(const char* line) { std::fprintf(stderr, "%s\n", line); }

void (*g_alertLog)(const char*) = AlertToStandardError;

}  // namespace

void SetAlertLog(void (*log)(const char* line)) { g_alertLog = log ? log : AlertToStandardError; }

void ShowAlert(const std::string& message, const std::string& button, const std::function<void()>& onButton) {
  bool shown = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // The single button is the default for both Return and Escape, so either key presses it.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()}};
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Vela";
    box.message = message.c_str();
    box.numbuttons = 1;
    box.buttons = buttons;
    int pressed = -1;
    shown = SDL_ShowMessageBox(&box, &pressed) == 0;
  }
  // A message box that SDL fails to open also ends up here.
  if (!shown) g_alertLog(("alert: " + message + " [" + button + "]").c_str());
  if (onButton) onButton();
}

}  // namespace platform
