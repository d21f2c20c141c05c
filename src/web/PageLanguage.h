// The page in the player's language: the catalogue the page fetched for it, in use for every
// text from the window's set-up on.
#pragma once

// Reads the catalogue the page fetched, if it fetched one and it reads, and puts it in use for
// every text the module gives from then on: the set-up's, the messages, the move list and the
// cells' names. The markup's own texts the page's script has given in the language already,
// from the same catalogue. Without one the page stays in the English its markup holds.
void UsePageLanguage();
