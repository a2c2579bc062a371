#include "satellite/ImageMath.h"

#include "graphics/ImageIndex.h"
#include "graphics/ImageRemap.h"

namespace VYK {

// The conversion itself lives in graphics, where the GIF writer needs it.
int ImageMath::toIndex(Image& from, int depth, Image& to) { return ImageIndex::toIndex(from, depth, to); }

int ImageMath::remap(Image& in, Domain& d, Image& out) { return ImageRemap::remap(in, d, out); }

} // namespace VYK
