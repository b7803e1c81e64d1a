#include <cstdio>
#include <string>

#include "CommandLine.h"

int RunSubcommand(const ParsedCommandLine& cl, const std::string& /*dataDir*/) {
    std::fprintf(stderr, "shelfmatch: unknown command: %s (see --help)\n", cl.positional.front().c_str());
    return 2;
}
