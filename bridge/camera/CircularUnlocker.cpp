#include "bridge/camera/CircularUnlocker.h"
