// Runs a fuzz target over its corpus once, without libFuzzer: each file of each folder named
// (or each file named) goes to LLVMFuzzerTestOneInput, as the fuzzer would feed it, and a
// broken property stops the run. A run that finds no file fails: an empty corpus tests nothing.
#include "FuzzBytes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& place) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(place)) {
        for (const auto& entry : std::filesystem::directory_iterator(place)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(place)) {
        files.push_back(place);
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    std::size_t ran = 0;
    for (int arg = 1; arg < argc; ++arg) {
        const std::vector<std::filesystem::path> files = CorpusFiles(argv[arg]);
        if (files.empty()) {
            std::fprintf(stderr, "FAIL: no corpus file in %s\n", argv[arg]);
            return 1;
        }
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "FAIL: cannot open %s\n", file.c_str());
                return 1;
            }
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            ++ran;
        }
    }
    std::printf("ran %zu corpus files, every property held\n", ran);
    return 0;
}
