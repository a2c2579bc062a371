#include "products/LightFile.h"
#include "products/LightData.h"
