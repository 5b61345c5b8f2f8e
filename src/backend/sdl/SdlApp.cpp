#include "backend/sdl/SdlApp.h"
