#pragma once
// A fresh simulated PC (the supported platform) installed as the backend for one test; the
// tests of host/sim and of the layers that run against it (diagnostics/platform) share it.

#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"

#include <gtest/gtest.h>

class SimTest : public ::testing::Test {
protected:
    SimTest() : owned_(sim::build_default_machine()), m(*owned_), scope_(std::move(owned_)) {}

private:
    std::unique_ptr<sim::machine> owned_;

protected:
    sim::machine& m;

private:
    dos::scoped_backend scope_;
};
