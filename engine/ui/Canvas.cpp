#include "engine/ui/Canvas.h"
