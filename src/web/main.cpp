// The page's entry: the main window, and the one loop that runs every handler.
#include "PageForm.h"

int main() {
    // The window lives for the page's whole life; the loop never returns.
    static TPageForm form;
    form.Run();
}
