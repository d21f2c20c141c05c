// The program's random source over <random>, seeded from the time of day.
#include "RandomSource.h"

#include <cassert>
#include <chrono>

void TRandomSource::Seed(std::uint64_t seed) {
    Engine.seed(seed);
}

std::int32_t TRandomSource::Draw(std::int32_t n) {
    assert(n >= 1);
    std::uniform_int_distribution<std::int32_t> dist(0, n - 1);
    return dist(Engine);
}

TRandomSource& ProgramRandom() {
    static TRandomSource source;
    return source;
}

std::uint64_t TimeOfDaySeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
