// The application's title, which message boxes carry as their caption.
#pragma once

#include <string>
#include <string_view>

// The title made from the program's file (a path or a bare name): the file name without its
// extension (from its last dot on), its first letter kept and the rest in lower case. Letters
// outside ASCII are kept as they are.
std::string ApplicationTitle(std::string_view path);
