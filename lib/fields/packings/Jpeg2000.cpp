// JPEG 2000 packing (template 5.40, and the older local 40000): the packed integers are the
// samples of one grey image held as a raw J2K code stream, decoded from memory by OpenJPEG.
#include "core/Vyk.h"
#include "fields/packings/Packing.h"

#include <cstring>
#include <openjpeg.h>

namespace VYK {
namespace packings {

namespace {

// The code stream as OpenJPEG's input: a buffer with a read position.
struct Source {
    unsigned char const* data;
    OPJ_SIZE_T size;
    OPJ_SIZE_T pos;
};

OPJ_SIZE_T readSource(void* out, OPJ_SIZE_T n, void* user) {
    Source* s = static_cast<Source*>(user);
    if (s->pos >= s->size)
        return static_cast<OPJ_SIZE_T>(-1);
    OPJ_SIZE_T k = n < s->size - s->pos ? n : s->size - s->pos;
    std::memcpy(out, s->data + s->pos, k);
    s->pos += k;
    return k;
}

OPJ_OFF_T skipSource(OPJ_OFF_T n, void* user) {
    Source* s = static_cast<Source*>(user);
    if (n < 0)
        return -1;
    OPJ_SIZE_T k =
        static_cast<OPJ_SIZE_T>(n) < s->size - s->pos ? static_cast<OPJ_SIZE_T>(n) : s->size - s->pos;
    s->pos += k;
    return static_cast<OPJ_OFF_T>(k);
}

OPJ_BOOL seekSource(OPJ_OFF_T n, void* user) {
    Source* s = static_cast<Source*>(user);
    if (n < 0 || static_cast<OPJ_SIZE_T>(n) > s->size)
        return OPJ_FALSE;
    s->pos = static_cast<OPJ_SIZE_T>(n);
    return OPJ_TRUE;
}

// OpenJPEG reports through callbacks; its messages go to the debug levels, the failure itself
// is reported once below.
void quiet(char const* msg, void*) { Vyk::outDebug(4, "openjpeg: %s", msg); }

// Owns what OpenJPEG hands out, so that every return path frees it.
struct Decoder {
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
    ~Decoder() {
        if (image)
            opj_image_destroy(image);
        if (stream)
            opj_stream_destroy(stream);
        if (codec)
            opj_destroy_codec(codec);
    }
};

} // namespace

int unpackJpeg2000(GribPacking const& p, unsigned char const* data, long long len, float* out) {
    if (p.nbits == 0 || len == 0) {
        fillConstant(p, out);
        return 1;
    }
    Source src{data, static_cast<OPJ_SIZE_T>(len), 0};
    Decoder d;
    d.codec = opj_create_decompress(OPJ_CODEC_J2K);
    d.stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    bool ok = d.codec && d.stream;
    if (ok) {
        opj_set_info_handler(d.codec, quiet, nullptr);
        opj_set_warning_handler(d.codec, quiet, nullptr);
        opj_set_error_handler(d.codec, quiet, nullptr);
        opj_stream_set_user_data(d.stream, &src, nullptr);
        opj_stream_set_user_data_length(d.stream, src.size);
        opj_stream_set_read_function(d.stream, readSource);
        opj_stream_set_skip_function(d.stream, skipSource);
        opj_stream_set_seek_function(d.stream, seekSource);
        opj_dparameters_t param;
        opj_set_default_decoder_parameters(&param);
        ok = opj_setup_decoder(d.codec, &param) && opj_read_header(d.stream, d.codec, &d.image) && d.image;
        // The image must hold the field's values and not much more: a damaged header that
        // claims a vast image would otherwise be decoded (and allocated) whole.
        if (ok) {
            long long w = static_cast<long long>(d.image->x1) - d.image->x0;
            long long h = static_cast<long long>(d.image->y1) - d.image->y0;
            if (w < 1 || h < 1 || w * h < p.npts || w * h > p.npts + w) {
                Vyk::outWarning("GribFile: JPEG 2000 image of %lld x %lld for %lld values\n", w, h, p.npts);
                return 0;
            }
        }
        ok = ok && opj_decode(d.codec, d.stream, d.image) && opj_end_decompress(d.codec, d.stream);
    }
    if (!ok || !d.image || d.image->numcomps < 1 || !d.image->comps[0].data) {
        Vyk::outWarning("jpc_decode error\n");
        return 0;
    }
    opj_image_comp_t const& c = d.image->comps[0];
    long long samples = static_cast<long long>(c.w) * c.h;
    Vyk::outDebug(4, "JPEG 2000 w: %u h: %u prec: %u points: %lld\n", c.w, c.h, c.prec, p.npts);
    if (samples < p.npts) {
        Vyk::outWarning("GribFile: JPEG 2000 image of %lld samples for %lld values\n", samples, p.npts);
        return 0;
    }
    double scale = p.binScale * p.decScale;
    double ref = p.refValue * p.decScale;
    for (long long i = 0; i < p.npts; i++)
        out[i] = static_cast<float>(c.data[i] * scale + ref);
    return 1;
}

} // namespace packings
} // namespace VYK
