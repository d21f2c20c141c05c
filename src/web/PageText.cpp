// A control's text on the page: a label's, or a button's caption.
#include "PageText.h"

#include "PageCalls.h"

void TPageText::SetCaption(const std::string& text) const {
    PageSetText(Control, text.c_str());
}

void TPageText::SetVisible(bool visible) const {
    PageSetVisible(Control, visible ? 1 : 0);
}
