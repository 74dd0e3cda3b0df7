#pragma once
// The language texts the dialogs show (they live with the game's language
// files, below the areas that show them).
#include "core/LangText.h"
