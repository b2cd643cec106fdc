#pragma once

#include "cli/CommandLine.h"

namespace zq::cli {

// The subcommands, one file each.
const Command& listCommand();
const Command& dumpCommand();
const Command& buildCommand();
const Command& resaveCommand();
const Command& checkCommand();
const Command& diffCommand();
const Command& extractCommand();
const Command& appendCommand();

} // namespace zq::cli
