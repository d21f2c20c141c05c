// The page in the player's language: the catalogue the page fetched for it, in use for every
// text from the window's set-up on.
#pragma once

// Reads the catalogue the page fetched, if it fetched one and it reads, puts it in use, and
// gives the markup's texts (captions, help, status line, names, the menu, the message box's OK,
// the title and the document's language) in its language. Without one the page stays in the
// English its markup holds. Called once the controls are bound, before the set-up, in the task
// that first shows the window, so that no frame shows the markup's English.
void UsePageLanguage();
