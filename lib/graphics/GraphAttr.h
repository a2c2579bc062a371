#ifndef VYK_GRAPHICS_GRAPHATTR_H
#define VYK_GRAPHICS_GRAPHATTR_H

namespace VYK {

// The base of the drawing context that holds no data: code that keeps drawing attributes
// apart from the context they apply to refers to it by this type.
class GraphAttr {};

} // namespace VYK

#endif
