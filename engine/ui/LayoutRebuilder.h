#pragma once
#include "engine/ui/LayoutUtility.h"
