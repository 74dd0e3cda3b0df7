#pragma once
// The toolkit's drawing on the engine, which the game installs with
// SetUIRenderer once the device and the resource database have started.
#include "ui/UIRenderer.h"

IUIRenderer& EngineUIRenderer();
