#pragma once
// A fixture for the information tests: a simulated PC built from a configuration text and
// installed as the backend, a fresh run state and option record, and the log in a
// temporary folder, read back with LF line ends.

#include "SimulatedPcFixture.h"

#include <string>

class InfoTest : public SimulatedPcTest {
protected:
    // Builds the machine (the supported platform changed by `settings`) and opens the log.
    sim::machine& start(const std::string& settings = "")
    {
        start_machine(settings);
        EXPECT_EQ(open_log_file((folder_ / "PRAXOTEK.LOG").string().c_str()), 1);
        return *pc_;
    }
};
