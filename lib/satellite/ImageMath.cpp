#include "satellite/ImageMath.h"

#include "graphics/ImageIndex.h"

namespace VYK {

// The conversion itself lives in graphics, where the GIF writer needs it.
int ImageMath::toIndex(Image& from, int depth, Image& to) { return ImageIndex::toIndex(from, depth, to); }

} // namespace VYK
