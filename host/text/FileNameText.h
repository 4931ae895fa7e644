// File names are bytes. Some are not valid in the user's encoding (a name copied from another
// system, say): they must still reach the filter and come back byte for byte, and show on a
// terminal as something readable rather than as garbage or control characters.
#pragma once

#include <string>

// Makes the toolkit's file-name conversion, which the filter shares with the host, carry bytes
// that are not valid UTF-8 through a wxString and back unchanged. Only where names are meant to
// be UTF-8 (a UTF-8 or plain ASCII locale); in other locales every byte decodes already.
void KeepFileNameBytes();

// The text with bytes that are not valid UTF-8, and control characters, written as \xNN.
std::string Printable(const std::string& text);
