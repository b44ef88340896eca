#include "game/loop/TovixGame.h"
