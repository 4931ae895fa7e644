// kyvcsl's words in the operator's language: gettext's "kyvcsl" domain, in the language the
// calling program chose (kyvcsl never sets the locale itself), English when there is no catalogue.
// File names, numbers and libtiff's own words are passed in as they are.
#pragma once

#include <string>

namespace csl {

// The text in the caller's language, UTF-8.
const char* Tr(const char* english) __attribute__((format_arg(1)));
// The singular or the plural form for `count`.
const char* TrCount(const char* singular, const char* plural, unsigned long count)
    __attribute__((format_arg(1))) __attribute__((format_arg(2)));
// printf into a string: for a translated format.
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the catalogues are for a library in `libraryFolder`: "locale" beside it, as the build lays
// it out, else the installed layout's share/locale (<prefix>/lib/fetchbin -> <prefix>/share/locale).
std::string CatalogueFolderFor(const std::string& libraryFolder);

}  // namespace csl
