#pragma once
// Where windows appear on the screen: CentreOnScreen, which every window also
// applies when it is first shown, lives with the window base class.
#include "platform/ui/FormBase.h"
