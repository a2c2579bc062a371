/*
 * Tries up to three environment variables for one setting and takes the first that exists, even
 * with an empty value. With "prog" as "ingest", "name" as "+west" and the setting "port", the
 * order is "vyk_ingest_west_port", envName, "vykport"; out is left unchanged when none exists.
 */
#include "core/ResrcEnv.h"

#include "core/Resrc.h"
#include "core/String.h"

#include <cstdlib>
#include <string>

namespace VYK {

int ResrcEnv::get(Resrc& r, char const* name, char const* envName, String& out) {
    if (!name || !*name)
        return 0;
    std::string prog = r.get("prog", "");
    std::string qual = r.get("name", "");
    std::string own;
    if (!qual.empty() && qual[0] == '+')
        own = "vyk_" + prog + "_" + qual.substr(1) + "_" + name;
    else if (!qual.empty())
        own = "vyk_" + qual + "_" + name;
    else
        own = "vyk_" + prog + "_" + name;
    std::string plain = std::string("vyk") + name;
    char const* const candidates[] = {own.c_str(), (envName && *envName) ? envName : nullptr, plain.c_str()};
    for (char const* var : candidates) {
        char const* value = var ? getenv(var) : nullptr;
        if (value) {
            out.copy(value);
            return 1;
        }
    }
    return 0;
}

} // namespace VYK
