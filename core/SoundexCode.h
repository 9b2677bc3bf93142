#pragma once
// The four-character phonetic code under which the spell checker files its words, so that a
// look-up and the list of alternatives only touch the words that sound alike.
#include <QString>

// First character in upper case, then up to three digits for the following consonants
// (B F P V 1; C G J K Q S X Z 2; D T 3; L 4; M N 5; R 6), padded with "0". A character equal
// to the one before it is skipped; every other character only becomes the previous one.
// Always four characters: an empty word gives "000 ".
QString SoundexCode(const QString& word);
