#include "engine/ui/LayoutElement.h"
