// The shared cases of the language choice (language_cases.txt), which the desktop's gettext and
// the page are checked against too.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TLanguageCase {
    // The preferences as a browser's tags, in order.
    std::vector<std::string> Tags;
    // The game's language: "" for its English sources.
    std::string Language;
};

// The cases of the file, or none where it cannot be read or a line is not a case.
inline std::vector<TLanguageCase> ReadLanguageCases(const char* path) {
    std::ifstream file(path);
    std::vector<TLanguageCase> cases;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        TLanguageCase one;
        bool arrow = false;
        for (std::string word; words >> word;) {
            if (word == "->") {
                arrow = true;
            } else if (arrow) {
                one.Language = word == "en" ? "" : word;
            } else {
                one.Tags.push_back(word);
            }
        }
        if (!arrow || one.Tags.empty()) {
            return {};
        }
        cases.push_back(one);
    }
    return cases;
}
