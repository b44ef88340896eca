#include "engine/ui/ScrollRect.h"
