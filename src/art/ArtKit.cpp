#include "art/ArtKit.h"
