// StartupUi.h -- the former name of the kit's primitives (scenes/kit/Ui.h), kept for code outside
// scenes/ that still includes it.
#pragma once
#include "scenes/kit/Ui.h"

namespace startup_ui = scenes::kit::ui;
