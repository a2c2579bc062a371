#ifndef VYK_GEO_DOMAINTOOL_H
#define VYK_GEO_DOMAINTOOL_H

namespace VYK {

class Domain;
class DomainVal;
class Strings;

// Short domain texts as users write them: comma-separated templates ("lamb,40,-100,25,17",
// "40,-100", "ps,KORD,25,17,1,1"), a station identifier as the centre, a projection with its
// parameters alone, and region names from a region file ("us", "vyk.reg:eu", "fi:my.reg").
class DomainTool {
public:
    // Region texts may name further regions; a chain deeper than this is taken as a loop.
    static constexpr int MAX_DEPTH = 8;

    static int proj(char const* name);
    static int setParam(DomainVal& d, char const* value, char const* key);
    static int setParams(DomainVal& d, Strings const& items, char const* templ);

    static int decode(DomainVal& d, char const* text);
    static int decode(Domain& d, char const* text);
    static int set(Domain& d, char const* text); // the setting "plot_domain" first
    static int set(Domain& d);

private:
    static int decode(DomainVal& d, char const* text, int depth);
};

} // namespace VYK

#endif
