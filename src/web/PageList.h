// The list box on the page: its lines and the selected one.
#pragma once

#include <cstdint>
#include <string>

// The list of moves on the page. The markup's list holds the lines; this keeps their count, so
// that the game reads it without asking the page, and selects only a line that is there.
class TPageList {
public:
    void Clear();
    void Add(const std::string& line);
    std::int32_t Count() const { return Lines; }
    // Selects a line; an index outside the list selects nothing.
    void Select(std::int32_t index) const;

private:
    std::int32_t Lines = 0;
};
