#ifndef VYK_FIELDS_CLOUDLAYER_H
#define VYK_FIELDS_CLOUDLAYER_H

namespace VYK {

// One cloud layer of a surface or guidance report: the sky-cover code of the layer and its
// height in feet above ground.
class CloudLayer {
public:
    char cover;   // NUL when unset
    float height; // Const::MISS when unset

    CloudLayer();
    CloudLayer(char cover, float height);

    int init();
    int set(char cover, float height);
    int print() const;
};

} // namespace VYK

#endif
