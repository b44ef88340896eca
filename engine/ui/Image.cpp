#include "engine/ui/Image.h"
