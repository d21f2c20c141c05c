// The page's entry: the main window, and the one loop that runs every handler.
#include "PageForm.h"

namespace {
// Made outside main, which Asyncify instruments.
[[gnu::noinline]] TPageForm& MainForm() {
    static TPageForm form;
    return form;
}
} // namespace

int main() {
    // The window lives for the page's whole life; the loop never returns.
    MainForm().Run();
}
