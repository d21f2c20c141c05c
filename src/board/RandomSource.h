// The random source the generators draw from, replaceable in tests.
#pragma once

#include <cstdint>
#include <random>

// A uniform pseudo-random integer in [0, n) for a given n >= 1. Virtual so that tests can
// script the draws; the program uses one instance, seeded once at start-up.
class TRandomSource {
public:
    TRandomSource() = default;
    virtual ~TRandomSource() = default;
    TRandomSource(const TRandomSource&) = delete;
    TRandomSource& operator=(const TRandomSource&) = delete;

    virtual void Seed(std::uint64_t seed);
    virtual std::int32_t Draw(std::int32_t n);

private:
    std::mt19937_64 Engine;
};

// The program's one random source.
TRandomSource& ProgramRandom();

// A seed taken from the time of day.
std::uint64_t TimeOfDaySeed();
