/*
 * Turns a numeric id or a name into the description of a command-line setting, read from two
 * constant tables. A setting's id is its row in the first table, and each row of the second lists
 * such ids to form a group. Group ids start where setting ids stop, so one integer can ask for
 * either kind. The lookup by name finds the row and hands over to the lookup by id, and the list
 * builder tries that same lookup first before it reads the number as a group. Nothing here changes
 * at run time, and the callers own the item and the list that get filled.
 */
#include "core/VykResrc.h"

#include "core/ResrcDBItem.h"
#include "core/ResrcDBList.h"
#include "core/StrLib.h"

namespace VYK {

namespace {

// One row of the table below. The row's position is the setting's id, so the groups further down
// depend on the order: a row put in at the top would make id 34 mean grid_type instead of help.
// The array has a fixed size, so an extra row does not compile, but a missing one would leave a
// last row of null pointers.
struct Setting {
    char const* name;
    // Written without its leading dash. Null for filename, whose values are given on the command
    // line without a switch.
    char const* switchName;
    // Environment variable that belongs to the setting.
    char const* env;
    char const* help;
};

// Help lines keep the switch and its argument in the first 13 columns.
constexpr Setting settings[VykResrc::NUM_SETTINGS] = {
    {"background", "bg", "vykback", "-bg color    Background color"},
    {"calibration", "ca", "vykcalib", "-ca cal      Calibration data"},
    {"city_file", "cf", "vykcity", "-cf file     City database file"},
    {"color_clabel", "cocl", "vykclrclab", "-cocl color  Contour label color"},
    {"color_cont", "coco", "vykclrcont", "-coco color  Contour line color"},
    {"color_data", "cod", "vykclrdat", "-cod color   Data color and attribs"},
    {"color_fgrid", "cofg", "vykclrfgrid", "-cofg color  Grid color for fill plots"},
    {"color_fill", "cof", "vykclrfill", "-cof clr...  Fill colors and attribs"},
    {"color_flabel", "cofl", "vykclrflab", "-cofl color  Contour label color for fill plots"},
    {"color_fmap", "cofm", "vykclrfmap", "-cofm color  Map color for fill plots"},
    {"color_front", "cofr", "vykclrfrt", "-cofr clr... Colors for fronts"},
    {"color_grid", "cog", "vykclrgrid", "-cog color   Grid color"},
    {"color_label", "col", "vykclrlab", "-col color   Label color"},
    {"color_latlon", "coll", "vykclrll", "-coll color  Lat-lon line color"},
    {"color_map", "com", "vykclrmap", "-com color   Map color and attribs"},
    {"color_parcel", "copa", "vykclrpar", "-copa clr... Parcel sounding color"},
    {"color_table", "ct", "vykclrtbl", "-ct files... Color table file"},
    {"color_watch", "cowa", "vykclrwat", "-cowa clr... Colors for watch boxes"},
    {"con_base", "cb", "vykconbase", "-cb base     Contour base value"},
    {"con_path", "cp", "vykcpath", "-cp path     Converted data path"},
    {"con_interval", "ci", "vykconint", "-ci intrvl   Contour interval"},
    {"current", "cu", "vykcurrent", "-cu [hour]   Currency of input data"},
    {"data_path", "dp", "vykdpath", "-dp path     Data path"},
    {"device", "de", "vykdevice", "-de device   Device type and params"},
    {"draw", "dr", "vykdraw", "-dr types... Draw these types"},
    {"file_path", "fp", "vykfpath", "-fp path     File path"},
    {"filename", nullptr, "vykfilenm", "filenames... Filenames"},
    {"font_list", "fl", "vykfont", "-fl list     List of usable fonts"},
    {"format", "fm", "vykformat", "-fm format   Formats"},
    {"geometry", "ge", "vykgeom", "-ge geometry Window geometry"},
    {"grid_domain", "gd", "vykgrddom", "-gd domain   Grid domain"},
    {"grid_path", "gp", "vykgpath", "-gp path     Grid path"},
    {"grid_num", "gn", "vykgrdnum", "-gn num      Gridnumber"},
    {"grid_type", "gt", "vykgrdtype", "-gt type     Gridtype"},
    {"help", "h", "vykhelp", "-h           Print help"},
    {"hour", "ho", "vykhour", "-ho [hour]   Use specific hour"},
    {"icon", "ic", "vykicon", "-ic          Specify window icon mode"},
    {"identifier", "id", "vykident", "-id ident    Specify the station ID"},
    {"image_path", "ip", "vykipath", "-ip path     Image path"},
    {"in_file", "if", "vykinfile", "-if files    Input file type"},
    {"input", "in", "vykin", "-in type     Input type"},
    {"inverse", "iv", "vykinv", "-iv          Inverse colors"},
    {"label", "la", "vyklabel", "-la label... Plot these labels"},
    {"level", "le", "vyklevel", "-le level    Vertical level"},
    {"log_file", "lf", "vyklog", "-lf file     Log file name"},
    {"logo", "lo", "vyklogo", "-lo logo     Logo overlay"},
    {"map_file", "mf", "vykmap", "-mf files    Map files"},
    {"message", "me", "vykmess", "-me level    Message level"},
    {"model", "mo", "vykmodel", "-mo type     Model type"},
    {"model_path", "mp", "vykmpath", "-mp path     Model path"},
    {"name_conv", "nc", "vykname", "-nc file     Name convention file"},
    {"num_hour", "nh", "vyknumhour", "-nh [hour]   Number of hours to use"},
    {"object_param", "oa", "vykobject",
     "-oa smooth[,radinf,pass,conv,min] Specifies objective analysis params"},
    {"out_file", "of", "vykoutfile", "-of files    Output file type"},
    {"output", "ou", "vykout", "-ou type     Output type"},
    {"parameter", "pa", "vykparam", "-pa param... Program parameters"},
    {"plot_domain", "pd", "vykpltdom", "-pd domain   Plot domain"},
    {"plot_range", "ra", "vykrange", "-ra range    Plot ranges"},
    {"plot_scale", "sc", "vykscale", "-sc scale    Plot scale factor"},
    {"plot_type", "pl", "vykplot", "-pl type     Plot type"},
    {"product", "ph", "vykproduct", "-ph prod     Product header"},
    {"prod_file", "pf", "vykprodfile", "-pf file     Product file used for ingest"},
    {"raw_path", "rp", "vykrpath", "-rp path     Raw path"},
    {"sat_path", "sp", "vykspath", "-sp path     Satellite path"},
    {"stat_prior", "pr", "vykprior", "-pr prior    Station priority"},
    {"text_path", "tp", "vyktpath", "-tp path     Text path"},
    {"time", "ft", "vyktime", "-ft time     Forecast time"},
    {"timezone", "tz", "vyktz", "-tz zone     Time zone"},
    {"title", "ti", "vyktitle", "-ti title    Window title"},
    {"type", "ty", "vyktype", "-ty type     Data type"},
    {"variable", "va", "vykvar", "-va var...   Type of data to plot"},
    {"var_file", "vf", "vykvarfile", "-vf file     Name of variable file to search"},
    {"vect_mag", "vm", "vykmag", "-vm mag      The magnitude to scale vectors to"},
};

// Members of the groups 73-88, by setting id; -1 ends a row.
constexpr int MAX_MEMBERS = 10;
// A row may name at most nine settings, because the tenth place is needed for the -1; the paths
// row is full. The -1 cannot be left out: places not written are filled with 0, which is itself a
// valid id (background), so a scan would add that setting over and over and then run into the next
// row. An id may stand in several groups, as 2 does in 77 and 81.
constexpr int groups[VykResrc::LAST_GROUP - VykResrc::FIRST_GROUP + 1][MAX_MEMBERS] = {
    {34, 47, -1},                             // 73 help, message
    {25, 22, 19, 31, 62, 38, 65, 49, 63, -1}, // 74 paths
    {50, 39, 53, -1},                         // 75 naming conventions
    {21, 35, 51, 67, -1},                     // 76 data times
    {2, 64, -1},                              // 77 stations
    {40, 54, -1},                             // 78 input and output
    {32, 33, -1},                             // 79 grid number and type
    {56, 30, 64, -1},                         // 80 domains
    {2, 46, -1},                              // 81 stations and maps
    {59, 58, 28, 55, 24, 42, -1},             // 82 plot
    {27, 16, 5, 7, 14, 11, 13, 12, -1},       // 83 fonts and colors
    {4, 3, 8, 9, 6, -1},                      // 84 contour and fill colors
    {37, -1},                                 // 85 identifier
    {52, -1},                                 // 86 objective analysis
    {20, 18, 72, -1},                         // 87 contours and vectors
    {23, 29, 68, 36, 0, 41, 45, -1},          // 88 device and window
};

} // namespace

// Fills item from the row with this id. On a bad id item stays as it was, so callers must look at
// the result before using it.
int VykResrc::get(int id, ResrcDBItem& item) {
    // Group ids fall out here too, since 73 is already past the last row; add relies on that to
    // tell the two kinds apart.
    if (id < 0 || id >= NUM_SETTINGS)
        return 0;
    Setting const& s = settings[id];
    // The order differs from that in the row: env goes before switchName here. Both are plain
    // strings, so swapping them would still compile.
    item.set(s.name, s.env, s.switchName, s.help);
    return 1;
}

// Scans the rows in id order and passes the first match to the lookup by id; con_interval, for
// instance, is found at row 20 and returned through get(20, item).
int VykResrc::get(char const* name, ResrcDBItem& item) {
    for (int id = 0; id < NUM_SETTINGS; id++)
        if (StrLib::equal(settings[id].name, name))
            return get(id, item);
    // No row matched, and item has not been touched.
    return 0;
}

// For a single setting the result is that of list.add; for a group it is 1, whatever the single
// additions returned. An id of neither kind also gives 1, so the result does not tell whether the
// id was known. Example: id 73 fails as a setting, picks row 73 - 73 = 0, adds 34 (help) and 47
// (message), and stops at the -1.
int VykResrc::add(ResrcDBList& list, int id) {
    // One item serves the whole call and is filled again for each member of a group.
    ResrcDBItem item;
    if (get(id, item))
        return list.add(item);
    // This check keeps the row index within 0 to 15; without it a negative id or one above 88
    // would read outside the table.
    if (id >= FIRST_GROUP && id <= LAST_GROUP)
        for (int const* m = groups[id - FIRST_GROUP]; *m >= 0; m++)
            if (get(*m, item))
                list.add(item);
    return 1;
}

} // namespace VYK
