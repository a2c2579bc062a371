#include "graphics/Device.h"

namespace VYK {

// Out of line so that the class's vtable has one home in the library.
Device::~Device() = default;

} // namespace VYK
