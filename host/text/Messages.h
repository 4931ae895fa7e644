// fetchbin's own lines in the user's language: gettext's "fetchbin" domain, as a command-line
// program does it, and the filter's catalogue for the messages the plug-in words itself.
#pragma once

#include <cstddef>
#include <string>

// Reads LC_MESSAGES (LANG, LC_ALL...) and binds the catalogue, shipped in locale/ beside the
// program or in ../share/locale. Numbers and file names are not touched.
void LoadMessages();
// The filter's catalogue for the toolkit, where the filter runs: its error texts and the
// preflight's findings. Once the toolkit is initialised.
void LoadFilterMessages();

// The line in the user's language, UTF-8; the English text when there is no catalogue for it.
const char* Tr(const char* english);
// The singular or the plural form for `count`.
const char* TrCount(const char* singular, const char* plural, size_t count);
// printf into a string: for a translated format.
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
