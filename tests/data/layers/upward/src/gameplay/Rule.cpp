// A rule that opens a screen itself: the layer check must refuse it.
#include "ui/HudManager.h"
