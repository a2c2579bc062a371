#ifndef VYK_RADAR_MDRIMAGE_H
#define VYK_RADAR_MDRIMAGE_H

namespace VYK {

class Filename;
class Image;
class MdrData;

// Paints the echo boxes of digitized radar reports into one mosaic image on the national
// digitized radar grid, the higher level winning in every box.
class MdrImage {
public:
    MdrImage();
    int init();
    int setParam(char const* param); // takes no words yet

    // Paints one report at its position; a report without a position paints nothing.
    int addSite(Image& img, MdrData& r);
    // The mosaic of the precipitation reports of one bulletin file within 15 minutes of the half
    // hour of the file's date; 0 when the file does not open.
    int readFile(Filename& name, Image& img);

    // An empty mosaic of the national grid with the dBZ table of levels 0 to 6.
    static int setMosaic(Image& img, char const* info);
    static int setValueTable(Image& img);
};

} // namespace VYK

#endif
