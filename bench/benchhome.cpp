/*
 * Makes one temporary root per benchmark process during static initialisation, with a program
 * folder and a settings folder in it, points ORVANTA_HOME and XDG_CONFIG_HOME at them, and deletes
 * the root after main returns.
 */
#include "benchhome.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace orv {
namespace {

struct BenchHome
{
    std::string root, program;

    BenchHome()
    {
        const char *tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp; mkdtemp fills in the six X characters in
        // place.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvbench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "no temporary folder for the benchmark: %s\n", std::strerror(errno));
            std::exit(1);
        }
        root = pattern;
        program = root + "/program";
        const std::string config = root + "/config";
        for (const std::string &dir : {program, config})
            if (mkdir(dir.c_str(), 0700) != 0) {
                std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), std::strerror(errno));
                std::exit(1);
            }
        // Overwrites any inherited value, so the programs a benchmark spawns see these folders.
        setenv("ORVANTA_HOME", program.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    ~BenchHome()
    {
        std::error_code ignored;
        // The error_code overload does not throw, so a failed removal cannot escape the
        // destructor.
        std::filesystem::remove_all(root, ignored);
    }
};

// Made before main() runs, whichever benchmark it is.
const BenchHome home;

} // namespace

const char *benchProgramFolder() { return home.program.c_str(); }

} // namespace orv
