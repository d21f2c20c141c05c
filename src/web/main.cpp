// The page's entry: the main window, and the one loop that runs every handler.
#include "PageForm.h"

namespace {
// The window, made and set up outside main: main holds the loop, which Asyncify instruments,
// and reaches this through a pointer that no optimiser folds into main.
TPageForm& CreateMainForm() {
    static TPageForm form;
    form.Create();
    return form;
}
TPageForm& (*volatile const MakeForm)() = CreateMainForm;
} // namespace

int main() {
    // The window lives for the page's whole life; the loop never returns.
    MakeForm().Run();
}
