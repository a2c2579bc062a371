/*
 * Runs optquery and compares what it prints, mostly whole and character for character, so a change
 * of wording or order in the program has to be made here too. Settings reach it from base values,
 * a vyk.cfg, environment variables and the command line, and the tests pin which source wins and
 * how it is named. run() points the program at the scratch directory, so a test that needs a
 * setting file must write vyk.cfg there before it calls run().
 */
#include "RunProgram.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// optquery in a scratch directory, setting files only from the path the test gives.
class Optquery : public testing::Test {
protected:
    // vykdefault is itself a setting taken from the environment, which is why the full listing
    // below carries a "default" line with the scratch path and the source (env).
    Result run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        env.push_back("vykdefault=" + dir.path());
        return runProgram(VYK_OPTQUERY, args, env, dir);
    }
    // The banner ends in an empty line and goes to standard output even when the query fails, so
    // the failure tests expect it alone there and look for the message in r.err.
    static std::string banner() { return "      VYK RESOURCE DETERMINATION (Ver 1.0.0-LINUX-X11)\n\n"; }
    vyktest::TempDir dir;
};

} // namespace

// The help is the one output here without the banner. It is compared to the last newline, so a
// switch added to the program has to be added to this text at its exact place.
TEST_F(Optquery, HelpIsTheHelpAndNothingElse) {
    Result r = run({"-help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "optquery: This program queries VYK resources\n"
              "optquery syntax (version:1.0.0-LINUX-X11)\n"
              "   optquery [options...]\n"
              "Keyed options...\n"
              " -df file...  Resource/defaults file name\n"
              " -na name     Program name\n"
              " -h           Print help\n"
              " -me level    Message level\n"
              " -fp path     File path\n"
              " -dp path     Data path\n"
              " -cp path     Converted data path\n"
              " -gp path     Grid path\n"
              " -rp path     Raw path\n"
              " -ip path     Image path\n"
              " -tp path     Text path\n"
              " -mp path     Model path\n"
              " -sp path     Satellite path\n"
              " -cf file     City database file\n"
              " -mf files    Map files\n"
              " -in type     Input type\n"
              " -ou type     Output type\n"
              " -nc file     Name convention file\n"
              " -if files    Input file type\n"
              " -of files    Output file type\n"
              " -cu [hour]   Currency of input data\n"
              " -ho [hour]   Use specific hour\n"
              " -nh [hour]   Number of hours to use\n"
              " -tz zone     Time zone\n"
              " -pd domain   Plot domain\n"
              " -gd domain   Grid domain\n"
              " -pr prior    Station priority\n"
              " -va var...   Type of data to plot\n"
              " -pl type     Plot type\n"
              " -sc scale    Plot scale factor\n"
              " -fm format   Formats\n"
              " -pa param... Program parameters\n"
              " -dr types... Draw these types\n"
              " -la label... Plot these labels\n"
              " -fl list     List of usable fonts\n"
              " -ct files... Color table file\n"
              " -cod color   Data color and attribs\n"
              " -cof clr...  Fill colors and attribs\n"
              " -com color   Map color and attribs\n"
              " -cog color   Grid color\n"
              " -coll color  Lat-lon line color\n"
              " -col color   Label color\n"
              " -cof clr...  Fill colors and attribs\n"
              " -de device   Device type and params\n"
              " -ge geometry Window geometry\n"
              " -ti title    Window title\n"
              " -ic          Specify window icon mode\n"
              " -bg color    Background color\n"
              " -iv          Inverse colors\n"
              " -lo logo     Logo overlay\n"
              "Positional options...\n"
              " resource     Resrouce to query\n"
              "The -pa words of every program are listed in docs/parameters.md of the libvyk source.\n");
    // Any beginning of the name asks for it too.
    EXPECT_EQ(run({"-h"}).out, r.out);
}

TEST_F(Optquery, ShowsEverySettingWithItsSource) {
    // Each setting is given by a different set of sources, to show that the later one wins:
    // data_path by the file alone, grid_path by file and environment, parameter by file,
    // environment and command line. A "*." prefix and the program's own name in front of a setting
    // both apply to optquery.
    dir.write("vyk.cfg", "*.data_path: /from/file\n"
                         "*.grid_path: /from/file\n"
                         "*.parameter: fromfile\n"
                         "optquery.station_list: stations.txt\n");
    // The two variables use different forms of name: vykgpath is a short form for grid_path, while
    // vyk_optquery_parameter carries the program's name and the setting's full name.
    Result r = run({"-pa", "cmdline", "-va", "temp"}, {"vykgpath=/from/env", "vyk_optquery_parameter=env"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The store's order: base values, the setting files, the environment, the command line.
    EXPECT_EQ(r.out, banner() +
                         "prog: optquery (base)\n"
                         "name: optquery (base)\n"
                         "default: " +
                         dir.path() +
                         " (env)\n"
                         "data_path: /from/file (file)\n"
                         "grid_path: /from/env (env)\n"
                         "parameter: cmdline (command)\n"
                         "station_list: stations.txt (file)\n"
                         "variable: temp (command)\n");
}

TEST_F(Optquery, OneSettingOrNone) {
    // A positional word names the one setting to show; the others, such as prog and name, are then
    // left out.
    Result r = run({"-dp", "/x", "data_path"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, banner() + "data_path: /x (command)\n");

    // A name that is no setting (names are compared exactly), and a setting nothing set: said, 1.
    r = run({"-dp", "/x", "Data_path"});
    // Only the capital D differs from the query above, which succeeds, so the failure comes from
    // the spelling and not from a missing value.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner());
    EXPECT_NE(r.err.find("Unknown setting: Data_path"), std::string::npos) << r.err;
    r = run({"grid_path"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner());
    // The match stops before the name of the variable, so that name may change without failing the
    // test.
    EXPECT_NE(r.err.find("Setting not set: grid_path (switch -gp, environment variable "), std::string::npos)
        << r.err;

    // A single "." asks for the whole list, as no positional word does. Two lines from different
    // sources are enough to tell it from a query for one setting.
    r = run({"-dp", "/x", "."});
    EXPECT_NE(r.out.find("prog: optquery (base)\n"), std::string::npos);
    EXPECT_NE(r.out.find("data_path: /x (command)\n"), std::string::npos);

    // The environment variable of the positional setting itself.
    r = run({}, {"optquery=prog"});
    // The value "prog" acts as if it had been typed as the positional word, so one line is shown
    // and not the full list.
    EXPECT_EQ(r.out, banner() + "prog: optquery (base)\n");
}

TEST_F(Optquery, DetailedBlocksAtAHigherMessageLevel) {
    dir.write("vyk.cfg", "*.station_list: stations.txt\n");
    // The level after -me picks the form: out3 gives a block for the setting, no -me gives one
    // line with the source, and out1 gives the line without it.
    Result r = run({"-me", "out3", "-dp", "/x", "data_path"});
    // The synopsis repeats the -dp line of the help, so the two expected texts have to change
    // together.
    EXPECT_EQ(r.out, banner() + "Name: data_path\n"
                                "  Value: /x\n"
                                "  Source:  command\n"
                                "  Command line: dp\n"
                                "  Env. variable: vykdpath or vykdata_path\n"
                                "  Synopsis: -dp path     Data path\n");
    // A setting the library does not know: value and source only.
    r = run({"-me", "out3", "station_list"});
    // The lines for switch, variable and synopsis are left out altogether, not printed empty; the
    // exact comparison would catch an empty one.
    EXPECT_EQ(r.out, banner() + "Name: station_list\n"
                                "  Value: stations.txt\n"
                                "  Source:  file\n");
    // Below level 6 the sources go too.
    r = run({"-me", "out1", "data_path", "-dp", "/x"});
    // The positional word stands before the switch here and after it in the queries above: the
    // order makes no difference to the result.
    EXPECT_EQ(r.out, banner() + "data_path: /x\n");
}
