#pragma once
// Text widgets set from a catalogue key rather than from words: each remembers its key and arguments,
// and a change of language reads every live one again at once, whatever scene it is in. Nothing is done
// per frame; a text is written when it is bound and when the catalogue changes.
#include <string>

#include "engine/text/TextCatalogue.h"

namespace engine {

class Text;

// Shows the catalogue's text for `key` with `args` in its placeholders, and keeps it bound to the key.
void SetTextKey(Text& text, std::string key, TextArgs args = {});
// Shows the form of `key` for `count` ({0}, then `more`), and keeps it bound to the key and count.
void SetTextCount(Text& text, std::string key, long long count, TextArgs more = {});
// The key `text` shows, or nullptr when its words were set some other way since (a text set directly
// with SetText leaves its binding, so that a language change cannot overwrite it).
const std::string* TextKeyOf(const Text& text);
// Reads every bound text that is still alive again from Texts(): call after the catalogue changed.
void RefreshBoundTexts();
// How many live texts are bound (tests).
size_t BoundTextCount();

}  // namespace engine
