// The list box on the page: its lines and the selected one.
#include "PageList.h"

#include "PageCalls.h"

void TPageList::Clear() {
    PageListClear();
    Lines = 0;
}

void TPageList::Add(const std::string& line) {
    PageListAdd(line.c_str());
    ++Lines;
}

void TPageList::Select(std::int32_t index) const {
    if (index >= 0 && index < Lines) {
        PageListSelect(index);
    }
}
