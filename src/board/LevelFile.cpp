#include "board/LevelFile.h"
