#include "reading/FrameSource.h"
