#include "graphics/Listener.h"

namespace VYK {

// Out of line so that the class's vtable has one home in the library.
Listener::~Listener() = default;

} // namespace VYK
