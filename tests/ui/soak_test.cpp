// The soak of the real main window: a fixed list of seeds, each fed to the random player as a
// test case of its own, so that two runs of one commit feed in the same inputs.
//
//   OBVERSO_SOAK_SEED=n       replays seed n alone (every run prints its seed and digest)
//   OBVERSO_SOAK_SEED=random  draws a seed from the clock, for a long hunt; a seed that finds
//                             a fault goes into Seeds below together with the mend
//   OBVERSO_SOAK_EVENTS=n     the number of player actions per seed (6000 unless set)
//   OBVERSO_SOAK_TRACE=1      prints every action as it is delivered, for a crash that leaves
//                             no report of its own
#include "Catalogue.h"
#include "SoakDriver.h"
#include "Translation.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int DefaultEvents = 6000;
// Seed 2 found input that "Auto Solve" handled before its solve entering build mode, which
// the solve then outlived.
constexpr std::uint64_t Seeds[] = {1, 2, 3, 7, 42};
// The languages the first seed runs once more in: one with three plural forms, and one whose
// texts are longer than English.
constexpr const char* Languages[] = {"pl", "de"};

// A crash ends the process before any check can report: print the road that led to it. Not
// async-signal-safe, but the process is lost anyway. Under the sanitizers their own report
// and death callback take the faults; only an abort (a failed assert) comes here.
void PrintRecentOnDeath() {
    TSoakDriver::PrintRecentOfActive();
}

extern "C" void PrintRecentOnSignal(int signal) {
    PrintRecentOnDeath();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class TCrashReport {
public:
    TCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(PrintRecentOnDeath);
        Signals = {SIGABRT};
#else
        Signals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif
        for (int signal : Signals) {
            Previous.push_back(std::signal(signal, PrintRecentOnSignal));
        }
    }
    ~TCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
        for (std::size_t i = 0; i < Signals.size(); ++i) {
            std::signal(Signals[i], Previous[i]);
        }
    }
    TCrashReport(const TCrashReport&) = delete;
    TCrashReport& operator=(const TCrashReport&) = delete;

private:
    std::vector<int> Signals;
    std::vector<void (*)(int)> Previous;
};

std::optional<std::uint64_t> EnvNumber(const char* name, bool& bad) {
    const QByteArray text = qgetenv(name).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 0);
    if (!ok) {
        bad = true;
        return std::nullopt;
    }
    return value;
}

void Soak(std::uint64_t seed) {
    bool bad = false;
    const std::optional<std::uint64_t> eventsSetting = EnvNumber("OBVERSO_SOAK_EVENTS", bad);
    ASSERT_FALSE(bad) << "OBVERSO_SOAK_EVENTS takes a whole number";
    ASSERT_TRUE(!eventsSetting || (*eventsSetting > 0 && *eventsSetting <= 100'000'000));
    const int events = eventsSetting ? static_cast<int>(*eventsSetting) : DefaultEvents;
    const bool trace = qEnvironmentVariableIntValue("OBVERSO_SOAK_TRACE") != 0;
    std::printf("soak seed %llu, %d events (replay: OBVERSO_SOAK_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), events,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    TSoakDriver soak(seed, events, trace);
    {
        const TCrashReport crashReport;
        soak.Run();
    }
    std::printf("soak seed %llu: %d actions (%d input events), %d solves (%d undisturbed), %d "
                "replay steps, %d message boxes, %d windows; input digest %016llx, state "
                "digest %016llx\n",
                static_cast<unsigned long long>(seed), soak.Actions(), soak.Inputs(), soak.Solves(),
                soak.Undisturbed(), soak.Steps(), soak.Boxes(), soak.Windows(),
                static_cast<unsigned long long>(soak.InputDigest()),
                static_cast<unsigned long long>(soak.StateDigest()));
}

// With OBVERSO_SOAK_SEED set, the one seed it names (or draws) runs instead of the list.
std::optional<std::uint64_t> ChosenSeed(bool& bad) {
    if (qgetenv("OBVERSO_SOAK_SEED").trimmed() == "random") {
        return std::random_device{}() ^
               static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return EnvNumber("OBVERSO_SOAK_SEED", bad);
}

class SoakSeedTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SoakSeedTest, RandomInputNeverBreaksTheGame) {
    bool bad = false;
    const std::optional<std::uint64_t> chosen = ChosenSeed(bad);
    ASSERT_FALSE(bad) << "OBVERSO_SOAK_SEED takes a whole number or \"random\"";
    if (chosen && GetParam() != Seeds[0]) {
        GTEST_SKIP() << "OBVERSO_SOAK_SEED runs its one seed in the first case";
    }
    Soak(chosen.value_or(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakSeedTest, ::testing::ValuesIn(Seeds),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

// The same player in another language: the invariants compare with the texts as translated.
class SoakLanguageTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { Translation::Use(nullptr); }
};

TEST_P(SoakLanguageTest, RandomInputNeverBreaksTheGame) {
    const std::filesystem::path path =
        std::filesystem::path(OBVERSO_CATALOGUE_DIR) / (std::string(GetParam()) + ".cat");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(bytes);
    ASSERT_TRUE(catalogue) << path << " does not read";
    Translation::Use(&*catalogue);
    Soak(Seeds[0]);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakLanguageTest, ::testing::ValuesIn(Languages),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
