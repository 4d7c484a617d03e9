#pragma once

// The prepared fonts of a formatting pass live with the view's document data.
#include "richtext/view/controls/font_info_cache.h"
