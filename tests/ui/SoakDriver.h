// The soak's random player: seeded mouse, key, wheel, clipboard, resize and close input to the
// main window, some of it queued to run inside "Auto Solve", checked after every event.
#pragma once

#include <cstdint>
#include <memory>

class TSoakRun;

class TSoakDriver {
public:
    // `events` player actions from `seed`; with `trace`, every action is printed as it goes.
    TSoakDriver(std::uint64_t seed, int events, bool trace);
    ~TSoakDriver();
    TSoakDriver(const TSoakDriver&) = delete;
    TSoakDriver& operator=(const TSoakDriver&) = delete;

    // Opens the window and plays until the actions are spent or a check failed (reported
    // through GoogleTest's ADD_FAILURE).
    void Run();

    int Actions() const;
    int Inputs() const;
    int Steps() const;
    int Solves() const;
    int Windows() const;
    int Boxes() const;
    int Undisturbed() const;
    // A 64-bit FNV-1a hash of the trace of every action fed in: the same seed and length give
    // the same digest on every run of one commit.
    std::uint64_t InputDigest() const;
    // The board size, the counter and the tokens after every top-level action, hashed.
    std::uint64_t StateDigest() const;

    // For a crash handler: prints the last actions of the run under way, if any.
    static void PrintRecentOfActive();

private:
    std::unique_ptr<TSoakRun> Impl;
};
