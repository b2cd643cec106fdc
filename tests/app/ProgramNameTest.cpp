/*
 * Builds a C-style argv from each case and checks that zq::ProgramName keeps only the program
 * name, with a count of one and a null after it.
 */
#include "app/ProgramName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* programName;
};

TEST(ProgramName, QtGetsTheProgramNameAlone) {
    const Case cases[] = {
        {"no arguments", {"/usr/bin/ZqTrain"}, "/usr/bin/ZqTrain"},
        {"a file", {"ZqTrain", "TrainData.dat"}, "ZqTrain"},
        {"Qt's own options",
         {"./ZqTrain", "-reverse", "-style", "fusion", "-platform", "xcb"},
         "./ZqTrain"},
        {"a renamed program", {"editor"}, "editor"},
        {"an empty vector", {}, "ZqTrain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The strings are copied into local storage so that `argv` can point at writable
        // characters that live until the check is done.
        std::vector<std::string> storage = c.arguments;
        std::vector<char*> argv;
        for (std::string& a : storage)
            argv.push_back(a.data());
        // A null pointer ends the built argv, as it does for main's own argv.
        argv.push_back(nullptr);
        zq::ProgramName name(int(storage.size()), argv.data());
        // Every case ends with a count of one, even with Qt options or with no arguments at all.
        // An empty vector falls back to "ZqTrain".
        EXPECT_EQ(name.argc(), 1);
        EXPECT_STREQ(name.argv()[0], c.programName);
        EXPECT_EQ(name.argv()[1], nullptr);
    }
}

} // namespace
